#pragma once
// Mouse input the test driver lacks, sent to a window's widget as the user
// makes it: right clicks, double clicks of either button, and the mouse
// leaving the window, a click on a link of an HTML view. Each answers false
// when the window has no widget.

#include "ui/windows/ui_window.h"

namespace ui {

// A press and a release of `button` (MK_LBUTTON or MK_RBUTTON) at `p`.
bool TestClick(CUiWindow& window, uint32_t button, UiPoint p);
// A double click of `button` at `p`: press, release, double click, release.
bool TestDoubleClick(CUiWindow& window, uint32_t button, UiPoint p);
// The mouse leaves the window.
bool TestLeave(CUiWindow& window);
// A left click on the middle of the first link to `href` (as the document
// writes it) of an HTML view; false when the view shows no such link.
bool TestClickLink(CUiWindow& view, const char* href);

}  // namespace ui
