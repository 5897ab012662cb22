#pragma once
// A window base that shows a horizontal and a vertical scroll bar only while
// its content is larger than its view, and keeps the scroll positions.
// The item panel and the report grid derive from it.
//
// The bars are child windows at the bottom and the right edge; the view is
// the client area less the bars shown. A scroll position is reset to 0
// whenever its bar is hidden and is otherwise changed only by Scroll.

#include <cstdint>
#include <memory>

#include "ui/controls/ui_scroll_bar.h"
#include "ui/windows/ui_window.h"

class CScrollPanel : public ui::CUiWindow {
 public:
  enum : uint32_t { kHorzBarShown = 1, kVertBarShown = 2 };
  enum Bar : int { kHorz = 0, kVert = 1 };

  CScrollPanel();
  ~CScrollPanel() override;

  // Makes the window with both bars hidden; false when it exists already.
  bool Create(ui::CUiWindow* parent, int id, const ui::UiRect& rect, uint32_t style = ui::WS_VISIBLE);

  // False when the size is the stored one; otherwise stores it, updates the
  // bars and answers true.
  virtual bool SetContentSize(int width, int height);
  virtual int GetContentWidth() const { return content_width_; }
  virtual int GetContentHeight() const { return content_height_; }
  virtual int GetScrollX() const { return scroll_x_; }
  virtual int GetScrollY() const { return scroll_y_; }
  uint32_t GetBarFlags() const { return bar_flags_; }
  // The client area less the bars shown.
  ui::UiRect GetViewRect() const;
  ui::CUiScrollBar& GetBar(Bar bar) { return bar == kHorz ? *hbar_ : *vbar_; }

  // Shows or hides the bars for the content and the view; nothing without a
  // window or while the content width or height is 0.
  void UpdateScrollBars();
  // One scroll request (SB_* `code`, `thumb` for the thumb codes) of `bar`:
  // the new position, clamped to the bar's range, becomes the scroll
  // position; an unchanged one does nothing more, a changed one moves the
  // bar, repaints and goes on to OnScrolled.
  void Scroll(Bar bar, int code, int thumb);

 protected:
  // Runs after the window and its bars were made.
  virtual void OnCreate() {}
  // A scroll position changed (after the repaint was asked for).
  virtual void OnScrolled(Bar /*bar*/, int /*pos*/) {}
  void OnSize(int cx, int cy) override;

 private:
  void ShowBar(Bar bar, bool show);
  void PlaceBars();

  uint32_t bar_flags_ = 0;
  int content_width_ = 0;
  int content_height_ = 0;
  int scroll_x_ = 0;
  int scroll_y_ = 0;
  std::unique_ptr<ui::CUiScrollBar> hbar_;
  std::unique_ptr<ui::CUiScrollBar> vbar_;
};
