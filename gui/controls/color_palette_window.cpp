/*
 * Draws a palette pop-up and follows the mouse over it, keeping one current colour that the
 * swatch, the hex text and the final result share. Open stores the starting colour before the
 * window is created, and StartPress records the screen point against which later moves are judged.
 * OnMouseMove then takes the colour from the pixel under the mouse, and each change repaints only
 * the strip. A release after a real move posts the colour to the owning button.
 */
#include "gui/controls/color_palette_window.h"

#include <cstdio>

#include "gui/controls/color_palette_button.h"
#include "gui/controls/color_palette_cells.h"
#include "ui/ui_dc.h"
#include "ui/ui_modal_hook.h"
#include "ui/ui_sys.h"

namespace {

constexpr int kClient = 1;  // the client area's offset in the window
// This and the positions below are in client coordinates; painting covers the whole window, so
// they are shifted by kClient when drawn.
const ui::UiRect kSwatch{5, 125, 40, 143};
constexpr int kTextX = 80, kTextY = 127;
constexpr int kMoreX = 167, kMoreY = 126, kMoreSize = 16;

ui::UiRect Client(const ui::UiRect& r) {
  return {r.left + kClient, r.top + kClient, r.right + kClient, r.bottom + kClient};
}

}  // namespace

CColorPaletteWindow::CColorPaletteWindow() : font_("宋体", -12) {}

bool CColorPaletteWindow::Open(int left, int top, ui::COLORREF color) {
  // The opening colour is kept apart from the current one so that moving onto the strip can bring
  // it back.
  current_ = opening_ = color;
  return CreateTopmostPopup(0, "Palatte", {left, top, left + kWidth, top + kHeight});
}

void CColorPaletteWindow::SetCurrentColor(ui::COLORREF color) {
  current_ = color;
  // The grid does not depend on the current colour, so only the strip is repainted. Without a
  // window the colour is just stored.
  if (IsWindow()) InvalidateRect(Client({0, 120, kWidth - 2, kHeight - 2}));
}

void CColorPaletteWindow::OnPaint(ui::CUiDC& dc) {
  const ui::COLORREF black = ui::RGB(0, 0, 0);
  // Must come first: the cells cover 9 pixels of each 10-pixel step, and the black left between
  // them forms the grid lines.
  dc.FillSolidRect({0, 0, kWidth, kHeight}, black);  // border and grid lines
  dc.FillSolidRect(Client({0, 120, kWidth - 2, kHeight - 2}), kStripColor);
  using gui_controls::kPitch;
  for (int row = 0; row < gui_controls::kRows; ++row)
    for (int column = 0; column < gui_controls::kColumns; ++column)
      dc.FillSolidRect(Client({column * kPitch, row * kPitch, column * kPitch + 9, row * kPitch + 9}),
                       gui_controls::CellColor(column, row));
  ui::UiRect frame = Client({kSwatch.left - 1, kSwatch.top - 1, kSwatch.right + 1, kSwatch.bottom + 1});
  dc.FillSolidRect(frame, black);
  dc.FillSolidRect(Client(kSwatch), current_);
  // The text takes seven characters and the terminator, for example #FF0000 for red.
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", ui::GetRValue(current_), ui::GetGValue(current_),
                ui::GetBValue(current_));
  ui::CUiFont* old = dc.SelectObject(&font_);
  dc.SetBkMode(ui::TRANSPARENT);
  dc.SetTextColor(black);
  dc.TextOut(kTextX + kClient, kTextY + kClient, text);
  dc.SelectObject(old);
  DrawMoreButton(dc, kMoreX + kClient, kMoreY + kClient);
}

// Light-grey face, white top-left and black bottom-right edges, and three
// overlapping 5 x 5 squares (red, green, yellow) framed in the dark shadow.
void CColorPaletteWindow::DrawMoreButton(ui::CUiDC& dc, int x, int y) const {
  dc.FillSolidRect({x, y, x + kMoreSize, y + kMoreSize}, kStripColor);
  dc.FillSolidRect({x, y, x + kMoreSize, y + 1}, ui::RGB(255, 255, 255));
  dc.FillSolidRect({x, y, x + 1, y + kMoreSize}, ui::RGB(255, 255, 255));
  // Drawn after the white edges, so the two corners that the edges share come out black.
  dc.FillSolidRect({x, y + kMoreSize - 1, x + kMoreSize, y + kMoreSize}, ui::RGB(0, 0, 0));
  dc.FillSolidRect({x + kMoreSize - 1, y, x + kMoreSize, y + kMoreSize}, ui::RGB(0, 0, 0));
  const ui::COLORREF fills[] = {ui::RGB(255, 0, 0), ui::RGB(0, 255, 0), ui::RGB(255, 255, 0)};
  const ui::COLORREF dark = ui::UiSys::GetSysColor(ui::COLOR_3DDKSHADOW);
  for (int i = 0; i < 3; ++i) {
    // Each square lies 2 pixels further right and down than the one before and covers part of it;
    // the last ends 12 pixels in, inside the 16-pixel button.
    int sx = x + 3 + 2 * i, sy = y + 3 + 2 * i;
    dc.FillSolidRect({sx, sy, sx + 5, sy + 5}, dark);
    dc.FillSolidRect({sx + 1, sy + 1, sx + 4, sy + 4}, fills[i]);
  }
}

void CColorPaletteWindow::StartPress(ui::UiPoint screen) {
  press_ = screen;
  moved_ = false;
}

void CColorPaletteWindow::OnMouseMove(uint32_t, ui::UiPoint p) {
  const ui::UiPoint screen = ClientToScreen(p);
  // A move reported at the very point of the press does not count, so a plain click leaves moved_
  // false and its release picks nothing.
  if (screen.x == press_.x && screen.y == press_.y) return;
  moved_ = true;
  ui::COLORREF pixel = current_;
  // The colour is read from what is on the screen, first from the program's own pixels and then
  // from the screen at large, which is how a point outside the palette can be picked too.
  bool have_pixel = ui::UiSys::ReadOwnPixel(screen, &pixel) || ui::UiReadScreenPixel(screen.x, screen.y, &pixel);
  if (!GetWindowRect().Contains(screen)) {
    if (have_pixel) SetCurrentColor(pixel);
    return;
  }
  int hot = p.y < 120 ? gui_controls::HitCell(p.x, p.y) : -1;
  // The strip begins at y = 120, below the 12 rows of cells; moving onto it goes back to the
  // colour the palette opened with.
  if (p.y >= 120) SetCurrentColor(opening_);
  // Moving within one cell changes nothing, so it ends here without another repaint.
  if (hot == hot_) return;
  // On a grid line hot is -1, so the colour of the last cell is kept.
  if (hot >= 0 && have_pixel) SetCurrentColor(pixel);
  hot_ = hot;
}

void CColorPaletteWindow::OnLButtonUp(uint32_t, ui::UiPoint) {
  // Posted: the button closes this window, which must not go inside its own
  // handler.
  if (moved_ && owner_ != nullptr) owner_->Post(CColorPaletteButton::kTakeColor, current_, 0);
}
