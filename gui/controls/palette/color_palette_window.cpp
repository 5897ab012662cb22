/*
 * Follows the mouse to choose a colour and reports it to the owning button. A posted kShowColor
 * sets both the current and the opening colour, and StartPress notes the press point and clears
 * moved_. Mouse moves read the pixel under the pointer: outside the window it becomes the current
 * colour directly, inside it MoveInside decides by strip or cell. Release and deactivation both
 * end in HandOver, which posts the current colour only after a real move.
 */
#include "gui/controls/palette/color_palette_window.h"

#include <cstdio>

#include "gui/controls/palette/color_palette_button.h"
#include "gui/controls/palette/color_palette_cells.h"
#include "gui/controls/palette/color_palette_more_button.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kClient = 1;  // the client area's offset in the window
const ui::UiRect kSwatch{5, 125, 40, 143};
constexpr int kTextX = 80, kTextY = 127;
constexpr int kMoreX = 167, kMoreY = 126;
const ui::UiRect kStrip{0, 120, CColorPaletteWindow::kWidth - 2, CColorPaletteWindow::kHeight - 2};

// Shifts client coordinates to window pixels by the border: the swatch {5, 125, 40, 143} becomes
// {6, 126, 41, 144}.
ui::UiRect Client(const ui::UiRect& r) {
  return {r.left + kClient, r.top + kClient, r.right + kClient, r.bottom + kClient};
}

// The 10 x 10 square of cell `index` (its cell and the grid lines right and
// below), in window pixels.
ui::UiRect CellSquare(int index) {
  using gui_controls::kPitch;
  // Cells are numbered row by row, so the remainder is the column and the quotient the row.
  const int x = index % gui_controls::kColumns * kPitch, y = index / gui_controls::kColumns * kPitch;
  return Client({x, y, x + kPitch, y + kPitch});
}

}  // namespace

CColorPaletteWindow::CColorPaletteWindow() : font_("宋体", -12) {}

// Defined here, where CColorPaletteMoreButton is a complete type, as the unique_ptr needs for
// deleting it.
CColorPaletteWindow::~CColorPaletteWindow() = default;

bool CColorPaletteWindow::Open(int left, int top) {
  if (!CreateTopmostPopup(0, "Palatte", {left, top, left + kWidth, top + kHeight})) return false;
  auto more = std::make_unique<CColorPaletteMoreButton>(owner_);
  const int x = kMoreX + kClient, y = kMoreY + kClient, size = CColorPaletteMoreButton::kSize;
  // If the button can't be created, more_ stays null and the palette still opens; OnPaint draws
  // the button's picture either way.
  if (more->Create(this, CColorPaletteMoreButton::kId, "", {x, y, x + size, y + size})) more_ = std::move(more);
  return true;
}

void CColorPaletteWindow::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  if (msg != kShowColor) return CUiWindow::OnPosted(msg, wparam, lparam);
  opening_ = static_cast<ui::COLORREF>(wparam);
  SetCurrentColor(opening_);
}

void CColorPaletteWindow::SetCurrentColor(ui::COLORREF color) {
  current_ = color;
  // Only the strip shows the current colour, in the swatch and the text, so the grid needs no
  // repaint.
  if (IsWindow()) InvalidateRect(Client(kStrip));
}

void CColorPaletteWindow::OnPaint(ui::CUiDC& dc) {
  const ui::COLORREF black = ui::RGB(0, 0, 0);
  // The cells painted over this are 9 pixels wide at a pitch of 10; the black left between them is
  // the grid.
  dc.FillSolidRect({0, 0, kWidth, kHeight}, black);  // border and grid lines
  dc.FillSolidRect(Client(kStrip), kStripColor);
  using gui_controls::kPitch;
  for (int row = 0; row < gui_controls::kRows; ++row)
    for (int column = 0; column < gui_controls::kColumns; ++column)
      dc.FillSolidRect(Client({column * kPitch, row * kPitch, column * kPitch + 9, row * kPitch + 9}),
                       gui_controls::CellColor(column, row));
  ui::UiRect frame = Client({kSwatch.left - 1, kSwatch.top - 1, kSwatch.right + 1, kSwatch.bottom + 1});
  dc.FillSolidRect(frame, black);
  dc.FillSolidRect(Client(kSwatch), current_);
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", ui::GetRValue(current_), ui::GetGValue(current_),
                ui::GetBValue(current_));
  ui::CUiFont* old = dc.SelectObject(&font_);
  dc.SetBkMode(ui::TRANSPARENT);
  dc.SetTextColor(black);
  dc.TextOut(kTextX + kClient, kTextY + kClient, text);
  // The old font goes back in so that the DC does not keep a pointer to font_.
  dc.SelectObject(old);
  CColorPaletteMoreButton::Draw(dc, kMoreX + kClient, kMoreY + kClient, false);
}

void CColorPaletteWindow::StartPress(ui::UiPoint screen) {
  press_ = screen;
  moved_ = false;
}

void CColorPaletteWindow::OnMouseMove(uint32_t, ui::UiPoint p) {
  const ui::UiPoint screen = ClientToScreen(p);
  const bool over_strip = GetWindowRect().Contains(screen) && p.y >= kStrip.top;
  SetCursor(over_strip || owner_ == nullptr ? nullptr : owner_->Pipette());  // null: the arrow
  // A move reported at the press point is no move, so a plain click leaves moved_ false and hands
  // nothing over.
  if (screen.x == press_.x && screen.y == press_.y) return;
  moved_ = true;
  ui::COLORREF pixel = current_;
  // The screen is read only when ReadOwnPixel fails; if both fail, the current colour stays.
  bool have_pixel = ui::UiSys::ReadOwnPixel(screen, &pixel) || ui::UiReadScreenPixel(screen.x, screen.y, &pixel);
  if (GetWindowRect().Contains(screen)) return MoveInside(p, have_pixel, pixel);
  if (have_pixel) SetCurrentColor(pixel);
}

void CColorPaletteWindow::MoveInside(ui::UiPoint p, bool have_pixel, ui::COLORREF pixel) {
  if (p.y >= kStrip.top) {
    // Over the strip the choice is undone: a release here after a move hands over the opening
    // colour.
    SetCurrentColor(opening_);
    SetHot(-1);
    // The capture would keep the click from the "more colours" button.
    if (more_ != nullptr && more_->GetWindowRect().Contains(ClientToScreen(p))) ui::CUiWindow::ReleaseCapture();
    return;
  }
  const int hot = gui_controls::HitCell(p.x, p.y);
  // Within one cell the colour is already set, so nothing is repeated.
  if (hot == hot_) return;
  if (hot >= 0 && have_pixel) SetCurrentColor(pixel);
  SetHot(hot);
}

// Repaints the squares of the old and the new hot cell.
void CColorPaletteWindow::SetHot(int hot) {
  if (hot == hot_) return;
  if (hot_ >= 0) InvalidateRect(CellSquare(hot_));
  if (hot >= 0) InvalidateRect(CellSquare(hot));
  hot_ = hot;
}

void CColorPaletteWindow::OnLButtonUp(uint32_t, ui::UiPoint) { HandOver(); }

void CColorPaletteWindow::OnActivate(bool active) {
  if (!active) HandOver();
}

// Without an owner, or before a move, this does nothing.
void CColorPaletteWindow::HandOver() {
  // Posted: the button closes this window, which must not go inside its own
  // handler.
  if (moved_ && owner_ != nullptr) owner_->Post(CColorPaletteButton::kTakeColor, current_, 0);
}
