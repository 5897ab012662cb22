#pragma once
// A button by its BS_ style: push (BS_DEFPUSHBUTTON marks the default),
// check box, radio button (a group starts at WS_GROUP), group box, or
// owner-drawn. Clicks reach the parent as BN_CLICKED; SetCheck tells nobody.

#include "ui/windows/ui_window.h"

namespace ui {

class CUiButton : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // BST_CHECKED or BST_UNCHECKED.
  void SetCheck(int state);
  int GetCheck() const;
  // Presses the button as the user would (BN_CLICKED to the parent).
  void Click();
};

}  // namespace ui
