// The tree's widget: painting, the scroll bar and the tool-window form.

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
#include "ui/lists/ui_scrolled_widget.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_sys.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

constexpr int kButtonSize = 9;
constexpr COLORREF kInactive = RGB(217, 217, 217);

class UiTreeWidget : public UiScrolledWidget {
 public:
  using UiScrolledWidget::UiScrolledWidget;

 protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace

// Draws the tree's rows; a friend of CUiTreeView.
struct UiTreePainter {
  static void Button(QPainter& p, int slot_left, int top, int height, bool expanded) {
    // The rectangle is 8 by 8 because drawRect with a one-pixel pen covers one pixel more than the
    // size each way, which makes the outline kButtonSize wide.
    QRect box(slot_left + (CUiTreeView::kIndent - kButtonSize) / 2, top + (height - kButtonSize) / 2, kButtonSize - 1,
              kButtonSize - 1);
    p.setPen(ToQColor(RGB(128, 128, 128)));
    p.fillRect(box, Qt::white);
    p.drawRect(box);
    p.setPen(Qt::black);
    int cy = box.center().y();
    int cx = box.center().x();
    p.drawLine(box.left() + 2, cy, box.right() - 2, cy);
    if (!expanded) p.drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
  }

  static bool OwnerPaintsStandardLook(const CUiTreeView& tree) { return tree.PaintsStandardLook(); }

  static void Paint(CUiTreeView& tree, QPainter& p) {
    UiRect client = tree.GetClientRect();
    // 0xFFFFFFFF means that no background was set, and paints white.
    COLORREF bk = tree.background_ == 0xFFFFFFFF ? RGB(255, 255, 255) : tree.background_;
    p.fillRect(QRect(0, 0, client.Width(), client.Height()), ToQColor(bk));
    // Without the focus or TVS_SHOWSELALWAYS a marked row turns grey and keeps black text.
    bool active = tree.HasFocus() || (tree.style_ & TVS_SHOWSELALWAYS);
    QScrollBar* bar = ScrollBarOf(tree);
    int view_right = client.Width() - (bar != nullptr && bar->isVisibleTo(bar->parentWidget()) ? kScrolledBarWidth : 0);
    HTREEITEM item = tree.GetFirstVisibleItem();
    // The test is <= because GetVisibleCount counts whole rows: in a view 100 high with rows of 18
    // it is 5, and the sixth pass paints the row cut by the bottom edge.
    for (int row = 0; item != 0 && row <= tree.GetVisibleCount(); ++row, item = tree.GetNextVisibleItem(item)) {
      const CUiTreeView::Node& node = *tree.Find(item);
      UiRect label;
      tree.GetItemRect(item, &label, true);
      int level = tree.Level(item);
      // The button takes the indent slot just left of the label: at level 2 the slot starts at
      // kIndent. Level 0 has no such slot, so the item gets no button.
      if (level > 0 && (tree.style_ & TVS_HASBUTTONS) && node.first_child != 0)
        Button(p, (level - 1) * CUiTreeView::kIndent, label.top, label.Height(), node.state & TVIS_EXPANDED);
      QRect text_box(label.left, label.top, label.Width(), label.Height());
      bool marked = item == tree.selected_ || (node.state & TVIS_DROPHILITED);
      if (marked) p.fillRect(text_box, ToQColor(active ? UiSys::GetSysColor(COLOR_HIGHLIGHT) : kInactive));
      p.setPen(marked && active ? Qt::white : Qt::black);
      // A label wider than the view is cut at the view's right edge.
      QRect shown = text_box.adjusted(2, 0, 0, 0);
      // QRect::right() is the last column inside the rectangle, hence the - 1: a view_right of 184
      // ends the text at column 183.
      shown.setRight(std::min(shown.right(), view_right - 1));
      if (shown.width() > 0)
        p.drawText(shown, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   UiElideEnd(p.fontMetrics(), UiText::ToQt(node.text.c_str()), shown.width()));
    }
  }
};

namespace {

void UiTreeWidget::paintEvent(QPaintEvent*) {
  auto* tree = dynamic_cast<CUiTreeView*>(UiWindowImpl::FromWidget(this));
  if (tree == nullptr) return;
  QPainter painter(this);
  painter.setFont(font());
  // The standard look first; a subclass's OnPaint draws over it.
  if (!UiTreePainter::OwnerPaintsStandardLook(*tree)) UiTreePainter::Paint(*tree, painter);
  // An owner that paints the standard look itself can reach Paint through DefaultPaint, so the
  // call above is skipped for it; otherwise the rows would be painted twice, the second time over
  // its own drawing.
  UiWindowImpl::PaintOwner(*tree, painter);
}

}  // namespace

void CUiTreeView::DefaultPaint(CUiDC& dc) {
  if (dc.Impl()->painter != nullptr) UiTreePainter::Paint(*this, *dc.Impl()->painter);
}

// Before the window exists this measures with DialogFont, the font both creation paths give the
// widget, so widths agree before and after.
int CUiTreeView::TextWidth(const std::string& text) const {
  QFontMetrics metrics(IsWindow() ? Impl()->widget->font() : DialogFont());
  return metrics.horizontalAdvance(UiText::ToQt(text.c_str()));
}

bool CUiTreeView::Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style) {
  return CreateAsItem(parent, id, rect, style);
}

bool CUiTreeView::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* widget = new UiTreeWidget(ParentWidget(parent));
  widget->setFont(DialogFont());
  AttachWidget(widget, parent, item.id, item.style);
  // Only the low sixteen bits are kept: the TVS_ styles live there, the general WS_ styles above
  // them.
  style_ = item.style & 0xFFFF;
  // The widget must be attached by now, as the bar is looked up through the tree. From here on a
  // drag of the bar reaches top_ through SetTop.
  QObject::connect(ScrollBarOf(*this), &QScrollBar::valueChanged, [this](int value) { SetTop(value); });
  PlaceItemWidget(widget, item);
  // This comes after placing, since the page size depends on the widget's height.
  SyncScrollBar();
  return true;
}

bool CUiTreeView::CreateToolWindow(int id, uint32_t style) {
  if (IsWindow()) return false;
  auto* widget = new UiTreeWidget(nullptr);
  widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  widget->setFont(DialogFont());
  // WS_VISIBLE is masked out so that the window stays hidden until ShowWindow; the caller can size
  // it first.
  AttachWidget(widget, nullptr, id, style & ~WS_VISIBLE);
  style_ = style & 0xFFFF;
  QObject::connect(ScrollBarOf(*this), &QScrollBar::valueChanged, [this](int value) { SetTop(value); });
  return true;
}

void CUiTreeView::SetTop(int row) {
  // The last page stays full: with 20 rows and 5 in view the top row ends at 15, so a request for
  // 18 gives 15. With fewer rows than the view holds the limit is 0.
  row = std::clamp(row, 0, std::max(0, RowCount() - std::max(1, GetVisibleCount())));
  if (row == top_) return;
  top_ = row;
  Changed();
}

void CUiTreeView::SyncScrollBar() {
  QScrollBar* bar = ScrollBarOf(*this);
  if (bar == nullptr) return;
  UiRect client = GetClientRect();
  int page = std::max(1, GetVisibleCount());
  int rows = RowCount();
  // setRange can pull the bar's old value into the new range and emit valueChanged, which would
  // call SetTop in the middle of the update. top_ is the master here, so the bar is kept quiet.
  QSignalBlocker quiet(bar);
  bar->setGeometry(client.right - kScrolledBarWidth, 0, kScrolledBarWidth, client.Height());
  bar->setRange(0, std::max(0, rows - page));
  bar->setPageStep(page);
  // The range has to be set first, because setValue clamps to it.
  bar->setValue(top_);
  bar->setVisible(rows > page);
}

void CUiTreeView::Changed() {
  SyncScrollBar();
  Invalidate();
}

void CUiTreeView::OnSize(int, int) {
  // A taller view lowers the limit for top_: with 20 rows and top_ at 15, growing from 5 to 8 rows
  // in view moves it to 12. SetTop returns early when top_ stays, so the bar is synced separately
  // below.
  SetTop(top_);
  SyncScrollBar();
}

}  // namespace ui
