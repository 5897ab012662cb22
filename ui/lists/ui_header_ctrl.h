#pragma once
// A header control: a row of items (the columns of a grid or list), each
// with a caption, a width and an alignment, laid out left to right.
//
// With HDS_BUTTONS every item is a push button: a press and release on it
// sends HDN_ITEMCLICK. Dragging the divider at an item's right edge changes
// the item's width: HDN_BEGINTRACK first (a handler may refuse the drag),
// then at each move HDN_TRACK and, with HDS_FULLDRAG, HDN_ITEMCHANGING (may be
// refused) and HDN_ITEMCHANGED, so the owner lays itself out while the
// divider moves; without HDS_FULLDRAG the width changes once, on release.
// HDN_ENDTRACK ends the drag. A double click sends HDN_ITEMDBLCLICK on an
// item and HDN_DIVIDERDBLCLICK on a divider. Notifications reach the
// control's OnReflect first, then the parent's OnNotify, as UiNmHeader.
// InsertItem, SetItem and DeleteItem tell nobody.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiFont;

// clang-format off
inline constexpr uint32_t HDS_BUTTONS = 0x2, HDS_FULLDRAG = 0x80;  // combined with WS_ styles
enum : int { HDF_LEFT = 0, HDF_RIGHT = 1, HDF_CENTER = 2, HDF_STRING = 0x4000 };
enum : int {
  HDN_ITEMCHANGING = -300, HDN_ITEMCHANGED = -301, HDN_ITEMCLICK = -302, HDN_ITEMDBLCLICK = -303,
  HDN_DIVIDERDBLCLICK = -305, HDN_BEGINTRACK = -306, HDN_ENDTRACK = -307, HDN_TRACK = -308,
};
// clang-format on

// A header notification: the item and its width (for a drag, the width the
// divider gives). A handler sets `result` to 1 to refuse a begin-track, an
// item change or a divider double click.
struct UiNmHeader : UiNotify {
  int item = 0;
  int width = 0;
  intptr_t result = 0;
};

// An item: caption, width in pixels (0 hides it) and HDF_* format.
struct UiHdItem {
  std::string text;
  int width = 0;
  int format = HDF_STRING | HDF_LEFT;
};

class CUiHeaderCtrl : public CUiWindow {
 public:
  // Makes the header as a child of `parent` with HDS_* and WS_* `style`.
  bool Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style);

  // Inserts `item` before `index` (past the end appends); answers its index.
  int InsertItem(int index, const UiHdItem& item);
  bool DeleteItem(int index);
  bool SetItem(int index, const UiHdItem& item);
  bool GetItem(int index, UiHdItem* item) const;
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  // The item's rectangle in client coordinates; false when there is none.
  bool GetItemRect(int index, UiRect* rect) const;
  // Draws the captions in `font` (null: the dialog font).
  void SetFont(CUiFont* font);

 protected:
  void OnPaint(CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, UiPoint p) override;
  void OnLButtonDown(uint32_t flags, UiPoint p) override;
  void OnLButtonUp(uint32_t flags, UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, UiPoint p) override;

 private:
  int Left(int index) const;
  int DividerAt(UiPoint p) const;
  int ItemAt(UiPoint p) const;
  // Sends `code` for `item` with `width`; answers false when it was refused.
  bool Send(int code, int item, int width);
  // Moves the tracked divider to `x`: HDN_TRACK while dragging, and the
  // width changes at once with HDS_FULLDRAG, else only when `final`.
  void Track(int x, bool final);

  std::vector<UiHdItem> items_;
  CUiFont* font_ = nullptr;
  int tracking_ = -1;  // the item whose divider is dragged
  int track_start_x_ = 0;
  int track_start_width_ = 0;
  int pressed_ = -1;  // the button held down
};

}  // namespace ui
