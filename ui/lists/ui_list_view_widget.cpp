// The report list's widget: painting, the scroll bar and the mouse.

#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>

#include "ui/controls/ui_controls_internal.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_elide.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_scrolled_widget.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_notify_access.h"
#include "ui/windows/ui_sys.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Paints the report list and keeps its scroll offsets and scroll bars in step with its rows,
// columns and size. A paint event wraps its QPainter in a CUiDC and hands both to UiListPainter,
// which goes from list to row to cell, asking the parent through custom draw before it draws, and
// puts the header on last. DefaultPaint enters the same painter with a caller's dc. Painting reads
// top_ and left_, which SetTop, SetLeft and SyncScrollBar clamp and copy to the bars with signals
// blocked, so that the bars do not call back.
constexpr COLORREF kHeaderFace = RGB(240, 240, 240);
constexpr COLORREF kGrid = RGB(192, 192, 192);
// The room between a cell's (or caption's) edges and its text, each side.
constexpr int kTextInset = 6;

class UiListWidget : public UiScrolledWidget {
 public:
  using UiScrolledWidget::UiScrolledWidget;

 protected:
  void paintEvent(QPaintEvent*) override;
};

int AlignOf(int format) {
  int h = format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
  return h | Qt::AlignVCenter | Qt::TextSingleLine;
}

// A cell's or caption's text in its box: cut at its end with "..." when it
// does not fit, and never painted outside the box.
void DrawCellText(QPainter& p, const QRect& box, int format, const QString& text) {
  // A column narrower than its two insets leaves no box: 10 pixels wide gives 10 - 12 = -2.
  if (box.width() <= 0) return;
  p.save();
  // Intersecting keeps the clip already set for the row area; replacing it would let text run over
  // the horizontal bar's strip.
  p.setClipRect(box, Qt::IntersectClip);
  p.drawText(box, AlignOf(format), UiElideEnd(p.fontMetrics(), text, box.width()));
  p.restore();
}

}  // namespace

// Draws a list the way the control shows it; a friend of CUiListView.
struct UiListPainter {
  static void Header(CUiListView& list, QPainter& p, int width) {
    int h = list.HeaderHeight();
    if (h == 0) return;
    p.fillRect(0, 0, width, h, ToQColor(kHeaderFace));
    p.setPen(ToQColor(kGrid));
    p.drawLine(0, h - 1, width, h - 1);
    for (int i = 0; i < list.GetColumnCount(); ++i) {
      int w = list.columns_[i].width;
      int x = list.ColumnLeft(i);
      // A hidden column would otherwise still draw its divider; x is negative for a column
      // scrolled partly away to the left.
      if (w == 0 || x + w <= 0 || x >= width) continue;
      p.setPen(ToQColor(kGrid));
      p.drawLine(x + w - 1, 0, x + w - 1, h - 1);
      p.setPen(Qt::black);
      DrawCellText(p, QRect(x + kTextInset, 0, w - 2 * kTextInset, h), list.GetColumnFormat(i),
                   UiText::ToQt(list.columns_[i].caption.c_str()));
    }
  }

  // Sends one custom draw stage. The result is reset first, so a parent that leaves it alone gets
  // default drawing and not the answer to the stage before. Colours the parent writes stay in cd
  // for the caller.
  static uint32_t Stage(CUiListView& list, UiNmLvCustomDraw& cd, uint32_t stage) {
    cd.draw_stage = stage;
    cd.result = CDRF_DODEFAULT;
    list.Send(cd, NM_CUSTOMDRAW);
    return cd.result;
  }

  // A row's check box: a white square in a dark frame, with a tick when
  // checked. Answers how far the cell's text moves right for it.
  static int CheckBox(CUiListView& list, QPainter& p, int row, const QRect& cell) {
    const UiRect r = list.CheckBoxRect(row);
    if (r.Width() <= 0) return 0;
    const QRect box(r.left, r.top, r.Width(), r.Height());
    p.save();
    p.setClipRect(cell, Qt::IntersectClip);
    p.fillRect(box, Qt::white);
    p.setPen(ToQColor(RGB(51, 51, 51)));
    // A one pixel pen draws a rectangle one pixel wider and higher than its size, so the frame is
    // shrunk to stay on the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (list.GetCheck(row)) {
      p.setPen(QPen(Qt::black, 2));
      const QPoint tick[] = {
          {box.left() + 3, box.top() + 6}, {box.left() + 5, box.top() + 9}, {box.left() + 10, box.top() + 3}};
      p.drawPolyline(tick, 3);
    }
    p.restore();
    // Measured from the cell's edge, so the gap before the box counts too: a box ending 16 pixels
    // into the cell puts the text at 16 + 6 = 22.
    return r.right - cell.left();
  }

  static void Cell(CUiListView& list, QPainter& p, int row, int column, const UiNmLvCustomDraw& cd, bool selected) {
    UiRect r;
    list.GetSubItemRect(row, column, LVIR_LABEL, &r);
    QRect box(r.left, r.top, r.Width(), r.Height());
    // The selection's colours win over whatever custom draw chose for the cell.
    p.fillRect(box, ToQColor(selected ? UiSys::GetSysColor(COLOR_HIGHLIGHT) : cd.text_bk));
    const int check_room = column == 0 ? CheckBox(list, p, row, box) : 0;
    char buffer[260];
    const char* text = list.CellText(row, column, buffer, sizeof buffer);
    if (text[0] != '\0') {
      p.setPen(ToQColor(selected ? UiSys::GetSysColor(COLOR_HIGHLIGHTTEXT) : cd.text_color));
      DrawCellText(p, box.adjusted(check_room + kTextInset, 0, -kTextInset, 0), list.GetColumnFormat(column),
                   UiText::ToQt(text));
    }
    // The lines go on after the fill, inside the cell on its last pixels: a cell at 100 that is
    // 100 wide gets its right line at 199.
    if (list.ex_style_ & LVS_EX_GRIDLINES) {
      p.setPen(ToQColor(kGrid));
      p.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
      p.drawLine(box.right(), box.top(), box.right(), box.bottom());
    }
  }

  static void OwnerDrawRow(CUiListView& list, CUiDC& dc, int row) {
    UiLvDrawItem item;
    item.id = list.GetDlgCtrlID();
    item.control = &list;
    item.dc = &dc;
    list.GetSubItemRect(row, 0, LVIR_BOUNDS, &item.rect);
    item.row = row;
    // This is the row's raw state: unlike in Row, a selected row is reported as selected even when
    // the list has no focus.
    item.state = list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    item.selected = (item.state & LVIS_SELECTED) != 0;
    item.focused = (item.state & LVIS_FOCUSED) != 0;
    UiNotifyAccess::DrawItem(list, item);
  }

  static void Row(CUiListView& list, QPainter& p, CUiDC& dc, int row, bool item_stages, int width) {
    UiNmLvCustomDraw cd;
    cd.dc = &dc;
    cd.item = row;
    cd.item_state = list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    cd.item_param = list.GetItemData(row);
    list.GetSubItemRect(row, 0, LVIR_BOUNDS, &cd.rect);
    cd.text_color = 0;
    cd.text_bk = RGB(255, 255, 255);
    uint32_t item_result = item_stages ? Stage(list, cd, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
    if (item_result & CDRF_SKIPDEFAULT) return;
    // Read after the item stage, so a change the parent makes to item_state there counts. Without
    // LVS_SHOWSELALWAYS the highlight shows only while the list has the focus.
    bool selected = (cd.item_state & LVIS_SELECTED) != 0 && (list.HasFocus() || (list.style_ & LVS_SHOWSELALWAYS));
    // The row's colours are kept so that each cell starts from them; otherwise a colour set for
    // column 1 would run on into column 2.
    COLORREF text = cd.text_color;
    COLORREF bk = cd.text_bk;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
      // Only the cells in view: hidden and scrolled-away columns ask nothing.
      int left = list.ColumnLeft(column);
      if (list.columns_[column].width == 0 || left + list.columns_[column].width <= 0 || left >= width) continue;
      cd.text_color = text;
      cd.text_bk = bk;
      cd.sub_item = column;
      list.GetSubItemRect(row, column, LVIR_LABEL, &cd.rect);
      // The cell stage is sent only if the item stage asked for it. A skipped cell gets no fill,
      // text, check box or grid.
      if ((item_result & CDRF_NOTIFYSUBITEMDRAW) &&
          (Stage(list, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM) & CDRF_SKIPDEFAULT))
        continue;
      Cell(list, p, row, column, cd, selected);
    }
  }

  static void Paint(CUiListView& list, QPainter& p, CUiDC& dc) {
    int width = list.ViewWidth();
    // The widget was filled white already; the list may paint its own background.
    UiNotifyAccess::Erase(list, dc);
    int h = list.HeaderHeight();
    int bottom = list.GetClientRect().Height() - (list.h_bar_ ? kScrolledBarWidth : 0);
    // Rows are kept off the header and the horizontal bar, which also cuts the partly shown last
    // row.
    p.setClipRect(0, h, width, bottom - h);
    bool owner_draw = (list.style_ & LVS_OWNERDRAWFIXED) != 0;
    UiNmLvCustomDraw cd;
    cd.dc = &dc;
    cd.rect = list.GetClientRect();
    // Owner-drawn lists send no custom draw at any stage.
    uint32_t paint_result = owner_draw ? CDRF_DODEFAULT : Stage(list, cd, CDDS_PREPAINT);
    // One row more than a full page, for the partly shown one: top 10 with 20 per page ends at 31,
    // so rows 10 to 30 are drawn.
    int last = std::min(list.GetItemCount(), list.top_ + list.GetCountPerPage() + 1);
    for (int row = list.top_; row < last; ++row) {
      if (owner_draw) {
        OwnerDrawRow(list, dc, row);
      } else {
        Row(list, p, dc, row, (paint_result & CDRF_NOTIFYITEMDRAW) != 0, width);
      }
    }
    // The header lies outside the row clip and would not show with it on.
    p.setClipping(false);
    Header(list, p, width);
  }
};

namespace {

void UiListWidget::paintEvent(QPaintEvent*) {
  auto* list = dynamic_cast<CUiListView*>(UiWindowImpl::FromWidget(this));
  if (list == nullptr) return;
  QPainter painter(this);
  COLORREF background = list->Impl()->applied_background;
  // 0xFFFFFFFF stands for no background colour, which gives white.
  painter.fillRect(rect(), background != 0xFFFFFFFF ? ToQColor(background) : QColor(Qt::white));
  auto impl = std::make_unique<UiDcImpl>();
  // The dc only borrows the painter, which is declared earlier and so outlives it.
  impl->painter = &painter;
  impl->font = font();
  CUiDC dc(std::move(impl));
  UiListPainter::Paint(*list, painter, dc);
}

}  // namespace

int CUiListView::ColumnWidthFor(const char* text) const {
  if (text == nullptr || text[0] == '\0') return 0;
  const QFontMetrics metrics(IsWindow() ? Impl()->widget->font() : DialogFont());
  // Adds the same insets that Cell takes off: text 50 wide asks for 62, and 62 - 12 leaves it just
  // enough room not to be cut.
  return metrics.horizontalAdvance(UiText::ToQt(text)) + 2 * kTextInset;
}

void CUiListView::DefaultPaint(CUiDC& dc) {
  if (dc.Impl()->painter != nullptr) UiListPainter::Paint(*this, *dc.Impl()->painter, dc);
}

bool CUiListView::Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style) {
  return CreateAsItem(parent, id, rect, style);
}

bool CUiListView::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* widget = new UiListWidget(ParentWidget(parent));
  widget->setFont(DialogFont());
  AttachWidget(widget, parent, item.id, item.style);
  Impl()->ctl_kind = CTLCOLOR_LISTBOX;
  // Only the low 16 bits, the control's own styles, are kept, and report view is always switched
  // on.
  style_ = (item.style & 0xFFFF) | LVS_REPORT;
  QObject::connect(ScrollBarOf(*this), &QScrollBar::valueChanged, [this](int value) { SetTop(value); });
  QObject::connect(HScrollBarOf(*this), &QScrollBar::valueChanged, [this](int value) { SetLeft(value); });
  HScrollBarOf(*this)->setSingleStep(kScrolledStep);
  PlaceItemWidget(widget, item);
  // Comes after placing, because the bars are laid out from the client size.
  SyncScrollBar();
  return true;
}

void CUiListView::SetTop(int top) {
  top = std::clamp(top, 0, MaxTop());
  // Stopping here spares a repaint when the offset, once clamped, is unchanged.
  if (top == top_) return;
  top_ = top;
  if (QScrollBar* bar = ScrollBarOf(*this)) {
    QSignalBlocker quiet(bar);
    bar->setValue(top_);
  }
  Invalidate();
}

void CUiListView::SetLeft(int left) {
  left = std::clamp(left, 0, MaxLeft());
  if (left == left_) return;
  left_ = left;
  if (QScrollBar* bar = HScrollBarOf(*this)) {
    QSignalBlocker quiet(bar);
    bar->setValue(left_);
  }
  Invalidate();
}

void CUiListView::SyncScrollBar() {
  UiRect client = GetClientRect();
  // Each bar takes room from the other's direction: settle twice.
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass may use an outdated v_bar_. With 590 pixels of columns in 600, no bar is
    // needed until the rows bring a vertical one; if that takes 16, only 584 remain and the second
    // pass turns h_bar_ on.
    h_bar_ = ColumnsWidth() > client.Width() - (v_bar_ ? kScrolledBarWidth : 0);
    v_bar_ = GetItemCount() > std::max(1, GetCountPerPage());
  }
  // Fewer rows or narrower columns can leave the offsets past the new end; they are clamped even
  // if there are no bars yet.
  top_ = std::clamp(top_, 0, MaxTop());
  left_ = std::clamp(left_, 0, MaxLeft());
  QScrollBar* bar = ScrollBarOf(*this);
  QScrollBar* across = HScrollBarOf(*this);
  if (bar == nullptr || across == nullptr) return;
  int across_height = h_bar_ ? kScrolledBarWidth : 0;
  // setRange can move the bar's value by itself, which would call SetTop halfway through the
  // update.
  QSignalBlocker quiet(bar);
  bar->setGeometry(client.right - kScrolledBarWidth, HeaderHeight(), kScrolledBarWidth,
                   client.Height() - HeaderHeight() - across_height);
  bar->setRange(0, MaxTop());
  bar->setPageStep(std::max(1, GetCountPerPage()));
  bar->setValue(top_);
  bar->setVisible(v_bar_);
  // A bar still showing must go on to setVisible below, or it would never be hidden.
  if (!h_bar_ && across->isHidden()) return;  // stays hidden: nothing to place
  QSignalBlocker quiet_across(across);
  across->setGeometry(0, client.bottom - kScrolledBarWidth, ViewWidth(), kScrolledBarWidth);
  across->setRange(0, MaxLeft());
  across->setPageStep(std::max(1, ViewWidth()));
  across->setValue(left_);
  across->setVisible(h_bar_);
}

void CUiListView::OnSize(int, int) { SyncScrollBar(); }

}  // namespace ui
