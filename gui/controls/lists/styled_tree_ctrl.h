#pragma once
// The tree of the navigation panel and of the category and project pages:
// items are painted with the attribute entries of (this tree, item handle)
// (font, text colour, background colour) over the standard look, and an
// entry's cursor shows while the mouse is over that item's label. The
// selected item of a focused tree keeps the standard highlight. Background
// RGB(234, 237, 242). Items are added and selected with the ordinary tree
// operations.

#include <cstdint>

#include "gui/kit/gui_resources.h"
#include "ui/lists/ui_tree_view.h"

class CStyledTreeCtrl : public ui::CUiTreeView {
 public:
  static constexpr ui::COLORREF kBackground = ui::RGB(234, 237, 242);

  // `resources` (not owned) gives the fonts and the attribute table.
  explicit CStyledTreeCtrl(CGuiResources* resources);

  // The cursor id shown over the tree now (IDC_ARROW until the mouse meets
  // a label whose entry has a cursor).
  int GetCursorId() const { return cursor_; }

 protected:
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  // Double-buffered: the standard look, then the attributed items over it.
  void OnPaint(ui::CUiDC& dc) override;
  bool PaintsStandardLook() const override { return true; }
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  bool OnSetCursor() override;

 private:
  const TreeItemAttr* EntryOf(ui::HTREEITEM item);
  void DrawAttributed(ui::CUiDC& dc, ui::HTREEITEM item, const TreeItemAttr& entry);

  CGuiResources* resources_;
  int cursor_ = ui::IDC_ARROW;
};
