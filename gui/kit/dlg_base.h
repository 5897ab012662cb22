#pragma once
// The base of every dialog, page, panel and tab of the client. It adds an
// anchored layout (children move and grow by fixed percentages of the
// change of the dialog's size, see anchor_layout.h), the dialog's colours
// from the item attribute table, and the dialog's identity.
//
// A laid-out page smaller than its children need keeps them reachable: it
// is laid out at the smallest size at which every child lies inside it,
// every date field that shrinks with it shows its whole date and every
// label that shrinks with it its whole text (a name, an amount, a time),
// and scroll bars at its right and bottom edges move that content under
// the view. A page that changes such a label's text lays itself out again
// (RelayoutControls).
//
// States: built (no layout) -> laid out (InitLayout ran; every resize
// relayouts from the rectangles recorded then, so rounding never adds up).

#include <memory>
#include <vector>

#include "gui/kit/anchor_layout.h"
#include "ui/dialogs/ui_dialog.h"

namespace ui {
class CUiScrollBar;
}

// The dialog background where no attribute entry gives one.
constexpr ui::COLORREF kDlgBackground = ui::RGB(195, 218, 249);

class CDlgBase : public ui::CUiDialog {
 public:
  CDlgBase(int form_id, ui::CUiWindow* parent);
  ~CDlgBase() override;

  // The dialog's class name and numeric id (dlg_ids.h).
  virtual const char* GetDlgClassName() const = 0;
  virtual int GetDlgId() const = 0;

  // Called by a page's OnInitDialog in place of the base's: runs the
  // dialog's initialisation (data exchange included), sorts both tables in
  // place (they are the dialog class's static data and stay sorted), then
  // records the children's rectangles. The tables must outlive the dialog.
  bool InitLayout(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count);
  // Moves every recorded child for the dialog's current size and the texts
  // its labels show now; false (and nothing moves) before InitLayout or
  // when no child was recorded.
  bool RelayoutControls();

  // For a pop-up (a dialog of its own window) that lays itself out: grows
  // it to the size at which its children show what they must show whole
  // (see above) without scroll bars, no smaller than its form, centred on
  // its owner again when it grew, and keeps the user from making it
  // smaller than that. Run it again after a label's text changed. False
  // (and nothing changes) before InitLayout.
  bool FitPopupToContent();

  // The rectangles recorded by InitLayout, sorted by id.
  const std::vector<ControlRect>& GetControlRects() const { return rects_; }

  // How far the content of a page smaller than its children need is
  // scrolled; (0, 0) while it fits.
  ui::UiPoint GetScrollPos() const { return scroll_; }
  // Scrolls the content to `pos`, kept within what lies outside the view.
  void ScrollTo(ui::UiPoint pos);

 protected:
  // Stores the tables and the dialog's size and records the rectangle of
  // every child the form declares, in creation order, sorted by id (equal
  // ids keep creation order).
  void RecordControlRects(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count);
  void OnSize(int cx, int cy) override;
  // Colours of the dialog and each child: the attribute entry of (control,
  // item 0) gives the text colour (ATTR_TEXT_COLOR) and background
  // (ATTR_BK_COLOR); without a background entry the dialog and its static
  // kinds get kDlgBackground, other kinds their own.
  bool OnCtlColor(ui::CUiDC& dc, ui::CUiWindow& control, int kind, ui::COLORREF* background) override;

 private:
  // Clears every recorded child that is `window` (a destroyed object).
  static void ForgetWindow(const ui::CUiWindow* window);
  // The whole width of every shrinking date field and label, beside rects_.
  void MeasureLeastWidths();
  // The smallest change of the width (`across`) or the height from the
  // recorded size at which every child recorded inside the dialog stays
  // inside it and no shrinking date field or label gets narrower than its
  // date or text.
  int SmallestChange(bool across) const;
  bool FitsAt(int change, bool across) const;
  // Shows `bar` (made on first use) over `rect` for content `content`
  // pixels long in a view `view` long, or hides it when `rect` is empty.
  void PlaceBar(std::unique_ptr<ui::CUiScrollBar>* bar, bool across, const ui::UiRect& rect, int content, int view);
  void OnBarAction(bool across, int code, int thumb);

  LayoutRow* rows_ = nullptr;
  int row_count_ = 0;
  LayoutControl* controls_ = nullptr;
  int control_count_ = 0;
  ui::UiRect initial_;  // the client rectangle when the layout was built
  std::vector<ControlRect> rects_;
  std::vector<ui::CUiWindow*> children_;  // beside rects_; null once destroyed
  std::vector<AnchorRates> rates_;        // beside rects_, found when recorded
  std::vector<int> least_widths_;         // beside rects_: a shrinking date field's or label's whole width
  // Beside rects_, found when recorded: how a shrinking date field or label
  // gives its whole width, null for every other child.
  using WholeWidthOf = int (*)(const ui::CUiWindow& child);
  std::vector<WholeWidthOf> whole_width_of_;
  std::vector<ui::CUiWindow*> unnamed_;  // children without an id: they keep their place
  std::vector<ui::UiRect> unnamed_rects_;
  std::unique_ptr<ui::CUiScrollBar> hbar_;
  std::unique_ptr<ui::CUiScrollBar> vbar_;
  ui::UiPoint scroll_;
};
