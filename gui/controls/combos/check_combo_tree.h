#pragma once
// The drop-down tree of a CCheckComboBox: a top-level tool window without
// parent that stays above the others. Its selected item shows as cyan text
// on red; a release of the mouse button with a caret item hands that
// item's text to the owner and closes the drop-down.

#include "ui/lists/ui_tree_view.h"

class CCheckComboBox;

class CCheckComboTree : public ui::CUiTreeView {
 public:
  // The window class the tree stands for.
  static constexpr const char* kClassName = "SysTreeView32";
  static constexpr int kControlId = 1000;

  void SetOwner(CCheckComboBox* owner) { owner_ = owner; }
  CCheckComboBox* GetOwner() const { return owner_; }

 protected:
  // Double-buffered: the standard look, then the marked items over it.
  void OnPaint(ui::CUiDC& dc) override;
  void OnLButtonUp(uint32_t flags, ui::UiPoint p) override;

 private:
  CCheckComboBox* owner_ = nullptr;  // not owned
};
