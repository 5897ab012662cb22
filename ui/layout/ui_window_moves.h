#pragma once
// Moving many children of a window at once.

#include <functional>

namespace ui {

class CUiWindow;

// Runs `moves`, which moves and sizes the children of `window` right after
// the window's own resize. A resized child window is repainted whole, so
// while it is shown and repaints, the children's own repaints are held
// during `moves` and the window repaints once after (the picture is the
// same); otherwise `moves` just runs.
void MoveChildrenAfterResize(CUiWindow& window, const std::function<void()>& moves);

}  // namespace ui
