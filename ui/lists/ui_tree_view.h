#pragma once
// A tree of text items. Items are named by 32-bit handles, given out in
// order from 1 per tree and never reused; 0 names no item. Rows are the
// items in expanded order (an item, then its children while it is
// expanded); the view shows whole rows from the first visible item down.
//
// Notifications go to the tree's OnReflect, then to the parent's OnNotify:
// NM_CLICK (before the click selects), NM_RCLICK (a right click never
// selects), NM_DBLCLK, and TVN_SELCHANGED for every change of the selected
// item, by the user, by code, or by deleting the selected item.
//
// Keys: up and down select the row above or below, Home and End the first
// and last row, PageUp and PageDown the row at the top or bottom of the
// view and then a page on; left collapses an expanded item or selects its
// parent, right expands a collapsed one or selects its first child
// (TVN_SELCHANGED with TVC_BYKEYBOARD).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/windows/ui_window.h"

namespace ui {

using HTREEITEM = uint32_t;

// clang-format off
constexpr HTREEITEM TVI_ROOT = 0xFFFF0000u;
constexpr HTREEITEM TVI_FIRST = 0xFFFF0001u;
constexpr HTREEITEM TVI_LAST = 0xFFFF0002u;
enum : uint32_t {
  TVS_HASBUTTONS = 0x1, TVS_HASLINES = 0x2, TVS_LINESATROOT = 0x4, TVS_DISABLEDRAGDROP = 0x10,
  TVS_SHOWSELALWAYS = 0x20, TVS_FULLROWSELECT = 0x1000,
  TVHT_NOWHERE = 0x1, TVHT_ONITEMICON = 0x2, TVHT_ONITEMLABEL = 0x4, TVHT_ONITEMINDENT = 0x8,
  TVHT_ONITEMBUTTON = 0x10, TVHT_ONITEMRIGHT = 0x20, TVHT_ONITEM = 0x46,
  TVHT_ABOVE = 0x100, TVHT_BELOW = 0x200, TVHT_TORIGHT = 0x400, TVHT_TOLEFT = 0x800,
  TVIS_SELECTED = 0x2, TVIS_DROPHILITED = 0x8, TVIS_BOLD = 0x10, TVIS_EXPANDED = 0x20,
  TVE_COLLAPSE = 0x1, TVE_EXPAND = 0x2, TVE_TOGGLE = 0x3,
  TVC_UNKNOWN = 0x0, TVC_BYMOUSE = 0x1, TVC_BYKEYBOARD = 0x2,
};
enum : int { TVN_SELCHANGED = -402 };
// clang-format on

// TVN_SELCHANGED {old, new}; NM_CLICK, NM_RCLICK and NM_DBLCLK carry the
// item under the mouse in item_new and the client point in `point`.
struct UiNmTreeView : UiNotify {
  uint32_t action = TVC_UNKNOWN;
  HTREEITEM item_old = 0;
  HTREEITEM item_new = 0;
  UiPoint point;
};

class CUiTreeView : public CUiWindow {
 public:
  CUiTreeView();
  ~CUiTreeView() override;

  // Makes the tree as a child of `parent` with TVS_* `style`.
  bool Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style);
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // Makes the tree as a hidden top-level tool window that stays above the
  // others and has no parent (a drop-down); show it with ShowWindow.
  bool CreateToolWindow(int id, uint32_t style);

  uint32_t GetTreeStyle() const { return style_; }
  void ModifyTreeStyle(uint32_t remove, uint32_t add);

  // Inserts `text` as the last child of `parent` (TVI_ROOT: a root item);
  // answers the new handle, 0 when `parent` is unknown.
  HTREEITEM InsertItem(const char* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  // Deletes `item` with its children (TVI_ROOT: every item).
  bool DeleteItem(HTREEITEM item);
  bool DeleteAllItems() { return DeleteItem(TVI_ROOT); }
  int GetCount() const { return static_cast<int>(nodes_.size()); }

  bool SetItemText(HTREEITEM item, const char* text);
  std::string GetItemText(HTREEITEM item) const;
  bool SetItemData(HTREEITEM item, intptr_t data);
  intptr_t GetItemData(HTREEITEM item) const;
  bool ItemHasChildren(HTREEITEM item) const;
  // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE; false for an unknown item.
  bool Expand(HTREEITEM item, uint32_t code);
  // TVIS_* bits of `mask`.
  uint32_t GetItemState(HTREEITEM item, uint32_t mask) const;
  bool SetItemState(HTREEITEM item, uint32_t state, uint32_t mask);

  // Makes `item` the selected (caret) item, 0 none; TVN_SELCHANGED when it
  // changes.
  bool SelectItem(HTREEITEM item);
  HTREEITEM GetSelectedItem() const { return selected_; }
  // Expands the item's ancestors and scrolls it into view.
  bool EnsureVisible(HTREEITEM item);

  HTREEITEM GetRootItem() const { return first_root_; }
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  // The item of the top row.
  HTREEITEM GetFirstVisibleItem() const;
  // The next item in expanded order, also below the view; 0 after the last.
  HTREEITEM GetNextVisibleItem(HTREEITEM item) const;
  HTREEITEM GetPrevVisibleItem(HTREEITEM item) const;
  // Whole rows that fit in the view.
  int GetVisibleCount() const;
  int GetItemHeight() const { return item_height_; }
  int GetIndent() const { return kIndent; }

  // The item at client point `p` (0 none), with TVHT_* in *flags.
  HTREEITEM HitTest(UiPoint p, uint32_t* flags = nullptr) const;
  // The item's text rectangle (`text_only`) or its whole row, in client
  // coordinates; false when the item is not in expanded order.
  bool GetItemRect(HTREEITEM item, UiRect* rect, bool text_only) const;
  // The top left corner of the item's text rectangle, found without
  // measuring the text; false as GetItemRect.
  bool GetItemTextOrigin(HTREEITEM item, UiPoint* origin) const;

  // Background colour; answers the previous one (0xFFFFFFFF: the default).
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return background_; }

  // Draws the rows as the tree shows them.
  void DefaultPaint(CUiDC& dc) override;

 protected:
  void OnLButtonDown(uint32_t flags, UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, UiPoint p) override;
  void OnRButtonDown(uint32_t flags, UiPoint p) override;
  void OnSize(int cx, int cy) override;
  void OnKeyDown(int vk) override;
  // True when OnPaint covers the whole view with a look that includes the
  // standard one (DefaultPaint into its own buffer): the widget then leaves
  // out its own pass of the standard look, which would be painted over.
  virtual bool PaintsStandardLook() const { return false; }

 private:
  static constexpr int kIndent = 19;
  struct Node {
    HTREEITEM parent = 0;  // 0 for a root item
    HTREEITEM first_child = 0;
    HTREEITEM last_child = 0;
    HTREEITEM next = 0;
    HTREEITEM prev = 0;
    std::string text;
    intptr_t data = 0;
    uint32_t state = 0;    // TVIS_EXPANDED, TVIS_DROPHILITED, TVIS_BOLD
    mutable int row = -1;  // index in rows_ while rows_valid_, -1 when hidden
  };
  friend struct UiTreePainter;

  const Node* Find(HTREEITEM item) const;
  Node* Find(HTREEITEM item);
  // The row of `item` in expanded order, -1 when an ancestor is collapsed.
  int RowOf(HTREEITEM item) const;
  // The row index: rows_ lists the items in expanded order, rebuilt on the
  // first use after a change of the order (an expanded bit, a deletion), so
  // painting the last rows of a long tree costs what the first rows cost.
  void BuildRows() const;
  void RowsChanged() { rows_valid_ = false; }
  // Keeps a valid index valid when `item` was just appended under `parent`.
  void AddRow(HTREEITEM item, const Node* parent);
  // Sets the expanded bit of `node`; the index follows when it changed.
  void SetExpanded(Node& node, bool open);
  int RowCount() const;
  HTREEITEM ItemAtRow(int row) const;
  // Indent slots left of the item's label.
  int Level(HTREEITEM item) const;
  int TextWidth(const std::string& text) const;
  void Unlink(HTREEITEM item);
  void Erase(HTREEITEM item);
  bool ChangeSelection(HTREEITEM item, uint32_t action);
  // The item key `vk` selects (after expanding or collapsing for the left
  // and right keys); 0 for none.
  HTREEITEM KeyTarget(int vk);
  void SendMouse(int code, UiPoint p, HTREEITEM item);
  void SetTop(int row);
  void SyncScrollBar();
  void Changed();

  std::unordered_map<HTREEITEM, Node> nodes_;
  mutable std::vector<HTREEITEM> rows_;
  mutable bool rows_valid_ = false;
  HTREEITEM first_root_ = 0;
  HTREEITEM last_root_ = 0;
  HTREEITEM next_handle_ = 1;
  HTREEITEM selected_ = 0;
  int top_ = 0;  // row shown at the top
  int item_height_ = 18;
  uint32_t style_ = 0;
  COLORREF background_ = 0xFFFFFFFF;
};

}  // namespace ui
