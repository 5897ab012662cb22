#pragma once
// A push button dressed as a drop-down list whose list is a tree (the
// category and project pickers). Pressing it (or F4, Alt+Up, Alt+Down)
// drops the tree below it; a click on a node puts the node's text on the
// button (its window text is the selection) and calls the notify callback.
// Attached to a template push button, which it turns owner-drawn.
//
// States of the drop-down: hidden -> shown (a press or key on the button,
// with the matching node selected) -> hidden (a node clicked, the toggle
// again, Escape (the focus back on the button, the dialog left open), the
// button losing the focus to anything but its own tree, another check
// combo box dropping, the button destroyed). At most one drop-down
// of the process is shown at a time; the tree losing the focus does not
// hide it.

#include <cstdint>
#include <memory>

#include "gui/controls/combos/check_combo_tree.h"
#include "ui/controls/ui_button.h"

class CCheckComboBox;
// Called with the combo box after the user picked a node.
using CheckComboNotifyFn = void (*)(CCheckComboBox* combo);

class CCheckComboBox : public ui::CUiButton {
 public:
  static constexpr const char* kClassName = "CCheckComboBox";
  static constexpr int kDropHeight = 220;
  static constexpr int kExtraDropWidth = 100;  // beyond the button's width

  // Makes the (hidden) drop-down at once; needs the window-layer application.
  CCheckComboBox();
  ~CCheckComboBox() override;

  // The drop-down tree, for filling and reading.
  ui::CUiTreeView* GetTreeCtrl();
  void SetNotify(CheckComboNotifyFn notify) { notify_ = notify; }
  void SetUserValue(int32_t value) { user_value_ = value; }
  int32_t GetUserValue() const { return user_value_; }
  void SetDropDownWidth(int32_t width) { drop_width_ = width; }
  // The set width; else the button's width + 100, fixed from the first call
  // that finds a window; -1 without one.
  int32_t GetDropDownWidth();

  // Sets the button text and tells the notify callback.
  void SelectText(const char* text);
  // Hides the shown drop-down of the process, if any.
  static void HideActiveDropDown();
  // The shown drop-down of the process; null when none.
  static CCheckComboTree* ActiveDropDown();

  // Paints the whole button: sunken field, text, drop button and arrow.
  void DrawItem(ui::UiDrawItem& item);

 protected:
  void PreSubclassWindow(ui::UiFormItem& item) override;
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  void OnLButtonDown(uint32_t flags, ui::UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, ui::UiPoint p) override;
  bool OnPreTranslate(const ui::UiMsg& msg) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  void OnDestroy() override;

 private:
  bool CreateDropDown();
  void ToggleDropDown();
  void PlaceDropDown();
  void ShowDropDown(bool show);

  std::unique_ptr<CCheckComboTree> tree_;
  int32_t drop_width_ = -1;
  CheckComboNotifyFn notify_ = nullptr;
  int32_t user_value_ = 0;
  // The focus went from the button to its shown tree, and came back by the
  // dialog's window turning active again (on its way to the control that
  // was clicked): that loss is the tree's, which keeps the drop-down.
  bool lost_to_tree_ = false;
  bool back_from_tree_ = false;
};
