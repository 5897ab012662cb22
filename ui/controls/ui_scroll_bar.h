#pragma once
// A stand-alone scroll bar (Win32 SBS_HORZ / SBS_VERT control). The owner
// keeps the position: a user action reaches the handler with its SB_* code
// and the thumb's position, and the handler sets the position it wants.

#include <functional>

#include "ui/windows/ui_window.h"

namespace ui {

// Scroll request codes (Win32 SB_*).
enum : int {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
  SB_ENDSCROLL = 8,
};

class CUiScrollBar : public CUiWindow {
 public:
  // `code` is an SB_* request; `thumb` the thumb's position for
  // SB_THUMBTRACK and SB_THUMBPOSITION.
  using Handler = std::function<void(int code, int thumb)>;

  explicit CUiScrollBar(bool horizontal) : horizontal_(horizontal) {}
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  bool IsHorizontal() const { return horizontal_; }

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Range [min, max] and the page; the position is kept within the range.
  void SetScrollRange(int min, int max, int page);
  void GetScrollRange(int* min, int* max, int* page) const;
  void SetScrollPos(int pos);
  int GetScrollPos() const;

  // A user action, as the widget reports it.
  void OnUserAction(int code, int thumb);

 private:
  bool horizontal_;
  Handler handler_;
  int page_ = 0;
  bool in_action_ = false;
};

}  // namespace ui
