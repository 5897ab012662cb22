#pragma once
// Shared steps of making a control's widget for a form item.

#include <QWidget>

#include "ui/windows/ui_form.h"
#include "ui/windows/ui_window.h"

namespace ui {

// The parent's widget, or null when the parent has none.
QWidget* ParentWidget(CUiWindow* parent);

// Places `widget` at the item's rectangle with the dialog font, text state and
// visibility of the item's style.
void PlaceItemWidget(QWidget* widget, const UiFormItem& item);

}  // namespace ui
