#pragma once
// A static splitter window (the stand-in of CSplitterWnd): a grid of rows x
// columns of panes separated by bars that the user drags. Panes are child
// windows the caller makes inside the splitter with the id IdFromRowCol;
// RecalcLayout places them. Every column but the last gets its ideal width
// (0, hidden, when that is below its minimum) and the last the rest; rows
// likewise.
//
// A drag shows an outline of the bar over the panes and changes nothing
// until the button is released; then the column left of (or the row above)
// the bar takes the new size. Esc during a drag drops it and leaves the
// panes as they were. The full-window-drag setting of the desktop is not
// offered.
//
// States: idle -> dragging (a press on a bar; the mouse is captured and the
// splitter takes the keyboard focus) -> idle (release: the new size is
// applied; Esc: nothing changes). Either end gives the focus back to the
// window that had it.

#include <memory>
#include <vector>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiSplitterWnd : public CUiWindow {
 public:
  static constexpr int kPaneFirst = 0xE900;
  static constexpr int kMaxPanes = 16;

  CUiSplitterWnd();
  ~CUiSplitterWnd() override;

  // Makes the splitter with `rows` x `cols` panes (1 to 16 each) inside
  // `parent` at `rect`.
  bool CreateStatic(CUiWindow* parent, int rows, int cols, int id, const UiRect& rect);
  static int IdFromRowCol(int row, int col) { return kPaneFirst + row * kMaxPanes + col; }
  // The pane window at (row, col), or null.
  CUiWindow* GetPane(int row, int col) const;
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  int GetColumnCount() const { return static_cast<int>(cols_.size()); }

  void SetColumnInfo(int col, int ideal, int min);
  // The current and minimum width of a column; false for an unknown column.
  bool GetColumnInfo(int col, int* current, int* min) const;
  void SetRowInfo(int row, int ideal, int min);
  bool GetRowInfo(int row, int* current, int* min) const;
  // Places the panes from the ideal sizes.
  void RecalcLayout();
  bool IsTracking() const { return tracking_ != Track::kNone; }

 protected:
  // Layout values, in pixels: the thickness of the dragged outline, the
  // border a bar shares with the panes beside it, and the gap between panes.
  int m_cxSplitter = 7;
  int m_cySplitter = 7;
  int m_cxBorderShare = 0;
  int m_cyBorderShare = 0;
  int m_cxSplitterGap = 8;
  int m_cySplitterGap = 8;

  void OnSize(int cx, int cy) override;
  void OnPaint(CUiDC& dc) override;
  void OnLButtonDown(uint32_t flags, UiPoint p) override;
  void OnMouseMove(uint32_t flags, UiPoint p) override;
  void OnLButtonUp(uint32_t flags, UiPoint p) override;
  bool OnPreTranslate(const UiMsg& msg) override;

 private:
  struct Line {
    int ideal = 0;
    int min = 0;
    int current = 0;
    int start = 0;  // computed
  };
  enum class Track { kNone, kColumn, kRow };
  static void Share(std::vector<Line>& lines, int extent, int gap);
  // The bar under `p`: its kind and the column or row before it.
  Track HitBar(UiPoint p, int* index) const;
  UiRect OutlineAt(int pos) const;
  int ClampedPos(UiPoint p) const;
  // Ends a drag; the bar's new position is applied only when `accept`.
  void StopTracking(bool accept, UiPoint p);

  std::vector<Line> rows_;
  std::vector<Line> cols_;
  Track tracking_ = Track::kNone;
  int track_index_ = -1;
  int track_offset_ = 0;  // the press point's distance from the bar's start
  std::unique_ptr<CUiWindow> outline_;
  struct FocusKeeper;
  std::unique_ptr<FocusKeeper> old_focus_;  // the focus before the drag
};

}  // namespace ui
