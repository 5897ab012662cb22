#pragma once
// The pipette cursor shown while the colour palette is open: a 16 x 16
// eyedropper, white inside a black outline, from the top-right corner down to
// its tip at (0,15), the hot spot, in a cursor of the system cursor size.

#include <memory>

#include "ui/windows/ui_cursor.h"

namespace gui_controls {

// Null unless the system cursor width and height are both 16 to 99 pixels.
std::unique_ptr<ui::CUiCursor> MakePipetteCursor();

}  // namespace gui_controls
