#pragma once
// Drop-downs: the list, tree or picker window that a control shows next
// to itself while the user chooses; where one is placed, and which are
// open. The control says when its drop-down opens and closes. While one is open, Escape pressed in any
// window of the program closes the drop-down opened last, gives the focus
// back to its control and goes no further: the dialog under it never sees
// that key, so it stays open with what was typed. Only with no drop-down
// open does Escape reach a dialog (its OnCancel). User-interface thread
// only.

#include <functional>

#include "ui/windows/ui_defs.h"

namespace ui {

class CUiWindow;

// Where a drop-down of `width` × `height` hangs from `anchor` (its
// control's screen rectangle) inside `work` (the screen's work area,
// UiSys::WorkAreaAt): below the anchor from its left edge, moved left as
// far as the work area's right edge asks; above the anchor when only there
// is room for its height; otherwise on the roomier side, as high as that
// side allows. Never wider or higher than the work area.
UiRect UiPlaceDropDown(const UiRect& anchor, int width, int height, const UiRect& work);

// `drop_down` (shown) hangs from `control`; `close` closes it as the control
// does, leaving the window hidden or destroyed. Opening the same window
// again replaces its entry and makes it the last opened.
void UiDropDownOpened(CUiWindow* drop_down, CUiWindow* control, std::function<void()> close);
// `drop_down` is closed; nothing when it was not open.
void UiDropDownClosed(CUiWindow* drop_down);
// Closes the drop-down opened last that is still shown (one hidden or
// destroyed without UiDropDownClosed counts as closed) and puts the focus
// on its control; false when none is shown.
bool UiCloseLastDropDown();

}  // namespace ui
