/*
 * Builds the three shared pens on the first call and returns the same objects afterwards, so the
 * shadow colour is read once.
 */
#include "gui/controls/palette/color_palette_pens.h"

#include "ui/windows/ui_sys.h"

namespace gui_controls {

const PalettePens& SharedPalettePens() {
  static const PalettePens pens{ui::CUiPen(ui::PS_SOLID, 1, ui::RGB(0, 0, 0)),
                                ui::CUiPen(ui::PS_SOLID, 1, ui::RGB(255, 255, 255)),
                                ui::CUiPen(ui::PS_SOLID, 1, ui::UiSys::GetSysColor(ui::COLOR_3DDKSHADOW))};
  return pens;
}

}  // namespace gui_controls
