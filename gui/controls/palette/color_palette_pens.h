#pragma once
// The three solid one-pixel pens the colour button and its palette share
// for their edges, made once for the process: black, white and the system
// dark shadow.

#include "ui/drawing/ui_pen.h"

namespace gui_controls {

struct PalettePens {
  ui::CUiPen black, white, dark_shadow;
};

const PalettePens& SharedPalettePens();

}  // namespace gui_controls
