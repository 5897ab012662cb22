/*
 * Shows a colour as an owner-drawn swatch and runs the palette that changes it. A press reaches
 * OpenPalette, which creates the palette window and hands it the mouse capture. The choice comes
 * back as a posted message, which OnPosted passes to TakeColor or ChooseMoreColors. Both close the
 * palette before SetColor stores a value and posts a command to the parent. A file-level owner
 * pointer stops a second button from opening while one palette is up, so ClosePalette has to clear
 * it.
 */
#include "gui/controls/palette/color_palette_button.h"

#include "gui/controls/palette/color_palette_cells.h"
#include "gui/controls/palette/color_palette_pens.h"
#include "gui/controls/palette/color_palette_pipette.h"
#include "gui/controls/palette/color_palette_window.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_drop_down.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::UiRect;

// Lines in one of the shared pens, the end pixel left out.
void Line(ui::CUiDC& dc, int x0, int y0, int x1, int y1, const ui::CUiPen& pen) {
  // SelectObject takes a non-const pen, hence the cast. The old pen goes back before returning so
  // that the shared pen does not stay selected in the dc.
  ui::CUiPen* old = dc.SelectObject(const_cast<ui::CUiPen*>(&pen));
  dc.MoveTo(x0, y0);
  dc.LineTo(x1, y1);
  dc.SelectObject(old);
}
void HLine(ui::CUiDC& dc, int x0, int x1, int y, const ui::CUiPen& pen) { Line(dc, x0, y, x1, y, pen); }
void VLine(ui::CUiDC& dc, int x, int y0, int y1, const ui::CUiPen& pen) { Line(dc, x, y0, x, y1, pen); }

// The swatch of `color` inside (3,3)-(w-3,h-3), framed one pixel outside,
// with the drop-down corner (5 x 3) cut out of its bottom right.
void DrawSwatch(ui::CUiDC& dc, int w, int h, ui::COLORREF color) {
  const ui::COLORREF face = ui::UiSys::GetSysColor(ui::COLOR_BTNFACE);
  const gui_controls::PalettePens& pens = gui_controls::SharedPalettePens();
  const ui::CUiPen &dark = pens.dark_shadow, &white = pens.white;
  dc.FillSolidRect({3, 3, w - 3, h - 3}, color);
  HLine(dc, 2, w - 2, 2, dark);
  VLine(dc, 2, 2, h - 2, dark);
  // For a 60 x 24 button the step is at (52, 18) and the corner below covers (53, 19)-(58, 22).
  const int step_x = w - 8, step_y = h - 6;  // where the bottom edge steps up
  HLine(dc, 3, step_x + 1, h - 3, white);
  VLine(dc, step_x, step_y, h - 2, white);
  HLine(dc, step_x, w - 2, step_y, white);
  VLine(dc, w - 3, 2, step_y, white);
  const UiRect corner{step_x + 1, step_y + 1, step_x + 6, step_y + 4};
  dc.FillSolidRect(corner, face);
  // Each row loses a pixel at both ends, so widths of 5, 3 and 1 form an arrow pointing down.
  for (int row = 0; row < 3; ++row) HLine(dc, corner.left + row, corner.right - row, corner.top + row, pens.black);
}

// The button whose palette is open, process-wide.
CColorPaletteButton* g_open_owner = nullptr;

}  // namespace

CColorPaletteButton::CColorPaletteButton()
    : color_(ui::UiSys::GetSysColor(ui::COLOR_BTNFACE)), pipette_(gui_controls::MakePipetteCursor()) {}

CColorPaletteButton::~CColorPaletteButton() {
  // Otherwise the process-wide pointer would keep naming a destroyed button, and OpenPalette would
  // refuse for every other one.
  if (g_open_owner == this) ClosePalette();
}

void CColorPaletteButton::OnLButtonDown(uint32_t, ui::UiPoint p) { OpenPalette(ClientToScreen(p)); }

void CColorPaletteButton::OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) {
  // A hand-over posted while the palette closed (its deactivation) comes
  // too late to count.
  if (msg == kTakeColor) {
    if (palette_open_) TakeColor(static_cast<ui::COLORREF>(wparam));
    return;
  }
  if (msg == kMoreColors) return ChooseMoreColors();
  CUiButton::OnPosted(msg, wparam, lparam);
}

void CColorPaletteButton::OpenPalette(ui::UiPoint press_screen) {
  if (palette_open_ || g_open_owner != nullptr) return;
  auto palette = std::make_unique<CColorPaletteWindow>(this);
  ui::UiPoint at = gui_controls::PlacePalette(GetWindowRect(), ui::UiSys::GetSystemMetrics(ui::SM_CXSCREEN),
                                              ui::UiSys::GetSystemMetrics(ui::SM_CYSCREEN));
  // On failure the local pointer frees the palette, and no member or global has changed yet.
  if (!palette->Open(at.x, at.y)) return;
  palette->Post(CColorPaletteWindow::kShowColor, color_, 0);
  palette->StartPress(press_screen);
  // The mouse button is still down from the press on this control. Capture sends the following
  // moves and the release to the palette.
  palette->SetCapture();
  palette->SetCursor(pipette_.get());
  // Closing destroys the window but keeps the object, so a palette from an earlier opening is
  // freed here.
  palette_ = std::move(palette);
  palette_open_ = true;
  g_open_owner = this;
  ui::UiDropDownOpened(palette_.get(), this, [this] { ClosePalette(); });
  Invalidate();
}

void CColorPaletteButton::ClosePalette() {
  if (palette_ != nullptr) {
    ui::UiDropDownClosed(palette_.get());
    palette_->DestroyWindow();
  }
  if (palette_open_) ui::CUiWindow::ReleaseCapture();
  palette_open_ = false;
  if (g_open_owner == this) g_open_owner = nullptr;
  if (IsWindow()) Invalidate();
}

void CColorPaletteButton::TakeColor(ui::COLORREF color) {
  ClosePalette();
  if (color != color_) SetColor(color);
}

void CColorPaletteButton::ChooseMoreColors() {
  ClosePalette();
  ui::COLORREF chosen = ui::RGB(0, 0, 0);
  // Unlike TakeColor, this posts a command even when the chosen colour equals the current one.
  if (ui::UiChooseColor(this, &chosen)) SetColor(chosen);
}

int32_t CColorPaletteButton::GetColor() const {
  return color_ == ui::RGB(255, 255, 255) ? -1 : static_cast<int32_t>(color_);
}

void CColorPaletteButton::SetColor(ui::COLORREF color) {
  color_ = color;
  if (GetParent() != nullptr)
    GetParent()->Post(ui::WM_COMMAND, static_cast<uintptr_t>(GetDlgCtrlID() & 0xFFFF),
                      reinterpret_cast<intptr_t>(this));
  if (IsWindow()) Invalidate();
}

bool CColorPaletteButton::CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) {
  ui::UiFormItem own = item;
  // The button type is a value within the mask, not a separate flag, so the old type is cleared
  // before the new one is set.
  own.style = (own.style & ~ui::BS_TYPEMASK) | ui::BS_OWNERDRAW;
  return CUiButton::CreateFromItem(parent, own);
}

bool CColorPaletteButton::OnReflectDrawItem(ui::UiDrawItem& item) {
  ui::CUiDC& dc = *item.dc;
  const int w = item.rect.Width(), h = item.rect.Height();
  const ui::COLORREF face = ui::UiSys::GetSysColor(ui::COLOR_BTNFACE);
  dc.FillSolidRect(item.rect, face);
  // While the palette is open the frame is left out, which is why opening and closing both
  // invalidate the button.
  if (!palette_open_) {  // raised: white top-left, dark shadow bottom-right
    const gui_controls::PalettePens& pens = gui_controls::SharedPalettePens();
    HLine(dc, 0, w, 0, pens.white);
    VLine(dc, 0, 0, h, pens.white);
    HLine(dc, 0, w, h - 1, pens.dark_shadow);
    VLine(dc, w - 1, 0, h, pens.dark_shadow);
  }
  DrawSwatch(dc, w, h, color_);
  return true;
}
