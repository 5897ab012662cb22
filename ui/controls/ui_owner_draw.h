#pragma once
// Hands one item of an owner-drawn control to its parent's OnDrawItem with a
// drawing context on the toolkit's painter; only this layer includes it.

#include <QPainter>

#include "ui/windows/ui_window.h"

namespace ui {

// Offers `item` to the control's OnReflectDrawItem, then to the parent's
// OnDrawItem, for `item` (its id and control filled in
// here) on `painter`, whose state is put back afterwards. Nothing happens
// without a parent.
void DrawOwnerItem(CUiWindow& control, QPainter& painter, UiDrawItem item);

}  // namespace ui
