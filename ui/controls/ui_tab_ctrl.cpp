/*
 * Builds a tab control from two widgets: an area that is the control's window, and a tab bar laid
 * across its top as a direct child. The methods look the bar up through Bar on each call, and
 * without a widget they do nothing to it or answer a failure value. Insertions, deletions and
 * selections made by code set the bar's quiet flag meanwhile, so TCN_SELCHANGE is kept for the
 * user's changes. WS_EX_CLIENTEDGE both draws a sunken edge and moves the bar inwards.
 */
#include "ui/controls/ui_tab_ctrl.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTabBar>
#include <memory>

#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_owner_draw.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_font_family.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

constexpr int kTabRowHeight = 24;
constexpr int kEdgeWidth = 2;  // of WS_EX_CLIENTEDGE

// How far the control's edge insets the tab row.
int EdgeInset(const CUiWindow* owner) {
  auto* tab = dynamic_cast<const CUiTabCtrl*>(owner);
  // A window that is null or not a tab control counts as having no edge.
  return tab != nullptr && (tab->GetExStyle() & WS_EX_CLIENTEDGE) ? kEdgeWidth : 0;
}

// The control's area: painted as a window of ours, then its edge on top.
class UiTabArea : public UiHostWidget {
 public:
  using UiHostWidget::UiHostWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    UiHostWidget::paintEvent(event);
    CUiWindow* owner = UiWindowImpl::FromWidget(this);
    if (EdgeInset(owner) == 0) return;
    QPainter painter(this);
    auto impl = std::make_unique<UiDcImpl>();
    impl->painter = &painter;
    CUiDC dc(std::move(impl));
    UiRect r{0, 0, width(), height()};
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
  }
};

// The row of tabs across the top of the control; when owner-drawn the
// parent draws each tab.
class UiTabBar : public QTabBar {
 public:
  UiTabBar(CUiWindow* owner, QWidget* parent, bool owner_draw)
      : QTabBar(parent), owner_(owner), owner_draw_(owner_draw) {
    // No layout holds the bar: the area's resize, seen through this filter, is what sizes it.
    parent->installEventFilter(this);
  }
  bool quiet = false;  // a change made by code, not by the user
  // Across the top of the control, inside its edge.
  void Place() {
    // An area 200 wide with an edge puts the bar at 2, 2 with width 196; without one it is at 0, 0
    // with width 200.
    const int inset = EdgeInset(owner_);
    setGeometry(inset, inset, parentWidget()->width() - 2 * inset, kTabRowHeight);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parentWidget() && event->type() == QEvent::Resize) Place();
    // False lets the area handle its own resize too.
    return false;
  }
  void paintEvent(QPaintEvent* event) override {
    if (!owner_draw_) return QTabBar::paintEvent(event);
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
      QRect r = tabRect(i);
      UiDrawItem item;
      // QRect's right and bottom are inclusive, hence the + 1: a tab at 0 that is 50 wide has
      // right() 49 and becomes 0 to 50.
      item.rect = UiRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      item.item = i;
      if (i == currentIndex()) item.state = ODS_SELECTED;
      DrawOwnerItem(*owner_, painter, item);
    }
  }

 private:
  CUiWindow* owner_;
  bool owner_draw_;
};

UiTabBar* Bar(const CUiWindow& w) {
  // UiTabBar has no Q_OBJECT, so the search matches on QTabBar; the area must hold no other one as
  // a direct child.
  return w.IsWindow() ? w.Impl()->widget->findChild<UiTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The font of Win32 `height` in `face`.
QFont FontOf(const char* face, int height) {
  QFont font = UiFaceFont(face);
  // A negative height is the pixel size itself: -12 gives 12. A positive one limits the whole
  // line, so the size steps down until ascent and descent fit: if 16 measures 19, 15 measures 18
  // and 14 measures 16, height 16 gives 14.
  if (height < 0) {
    font.setPixelSize(-height);
    return font;
  }
  int px = std::max(height, 1);
  for (; px > 1; --px) {
    font.setPixelSize(px);
    QFontMetrics metrics(font);
    if (metrics.ascent() + metrics.descent() <= height) break;
  }
  // Needed when the loop runs down to 1, a size it does not set itself.
  font.setPixelSize(px);
  return font;
}

}  // namespace

bool CUiTabCtrl::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* area = new UiTabArea(ParentWidget(parent));
  // Made before the area is placed, so that its filter is there for the resize.
  auto* bar = new UiTabBar(this, area, (item.style & TCS_OWNERDRAWFIXED) != 0);
  bar->setDrawBase(false);
  bar->setExpanding(false);
  AttachWidget(area, parent, item.id, item.style);
  CUiWindow* self = this;
  QObject::connect(bar, &QTabBar::currentChanged, [self, bar] {
    if (!bar->quiet) self->SendNotify(TCN_SELCHANGE);
  });
  PlaceItemWidget(area, item);
  return true;
}

int CUiTabCtrl::InsertItem(int index, const char* text) {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr) return -1;
  // The first tab put into an empty bar becomes current, which raises currentChanged.
  bar->quiet = true;
  int at = bar->insertTab(index < 0 ? bar->count() : index, UiText::ToQt(text));
  bar->quiet = false;
  return at;
}

bool CUiTabCtrl::SetItemText(int index, const char* text) {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr || index < 0 || index >= bar->count()) return false;
  bar->setTabText(index, UiText::ToQt(text));
  return true;
}

bool CUiTabCtrl::DeleteItem(int index) {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr || index < 0 || index >= bar->count()) return false;
  // Removing the current tab makes the bar select another, which would look like a user's change.
  bar->quiet = true;
  bar->removeTab(index);
  bar->quiet = false;
  return true;
}

std::string CUiTabCtrl::GetItemText(int index) const {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr || index < 0 || index >= bar->count()) return std::string();
  return UiText::FromQt(bar->tabText(index));
}

int CUiTabCtrl::GetItemCount() const {
  UiTabBar* bar = Bar(*this);
  return bar ? bar->count() : 0;
}

int CUiTabCtrl::GetCurSel() const {
  UiTabBar* bar = Bar(*this);
  return bar ? bar->currentIndex() : -1;
}

int CUiTabCtrl::SetCurSel(int index) {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr || index < 0 || index >= bar->count()) return -1;
  int before = bar->currentIndex();
  bar->quiet = true;
  bar->setCurrentIndex(index);
  bar->quiet = false;
  return before;
}

bool CUiTabCtrl::GetItemRect(int index, UiRect* rect) const {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr || rect == nullptr || index < 0 || index >= bar->count()) return false;
  // Moves the rectangle from the bar's coordinates to the control's: with an edge, x 0 becomes 2.
  QRect r = bar->tabRect(index).translated(bar->pos());
  *rect = UiRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
  return true;
}

void CUiTabCtrl::SetFont(const char* face, int height) {
  UiTabBar* bar = Bar(*this);
  if (bar == nullptr) return;
  bar->setFont(FontOf(face, height));
}

void CUiTabCtrl::ModifyStyleEx(uint32_t remove, uint32_t add) {
  // Removal comes first, so a bit in both masks ends up set. The bar is placed after this because
  // its inset depends on the new style.
  ex_style_ = (ex_style_ & ~remove) | add;
  if (UiTabBar* bar = Bar(*this)) bar->Place();
  if (IsWindow()) Invalidate();
}

}  // namespace ui
