/*
 * Turns the toolkit scroll bar's actions into SB_* requests for a handler. An action brings the
 * position the widget is about to take; OnUserAction first puts the thumb back to the current
 * value and then calls the handler, so the bar moves only when the handler calls SetScrollPos.
 * SetScrollPos itself raises no request.
 */
#include "ui/controls/ui_scroll_bar.h"

#include <QScrollBar>

#include "ui/controls/ui_controls_internal.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

QScrollBar* Bar(const CUiWindow& w) {
  return w.IsWindow() ? qobject_cast<QScrollBar*>(w.Impl()->widget.data()) : nullptr;
}

int CodeOfAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

bool CUiScrollBar::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* bar = new QScrollBar(horizontal_ ? Qt::Horizontal : Qt::Vertical, ParentWidget(parent));
  bar->setRange(0, 0);
  // The owner sets the position: the widget only reports what the user asked.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar,
                   [this, bar](int action) { OnUserAction(CodeOfAction(action), bar->sliderPosition()); });
  AttachWidget(bar, parent, item.id, item.style);
  PlaceItemWidget(bar, item);
  return true;
}

void CUiScrollBar::SetScrollRange(int min, int max, int page) {
  page_ = page;
  if (QScrollBar* bar = Bar(*this)) {
    bar->setRange(min, max);
    // The widget gets a step of at least 1, while page_ keeps what was given: a page of 0 reads
    // back as 0.
    bar->setPageStep(page > 0 ? page : 1);
  }
}

void CUiScrollBar::GetScrollRange(int* min, int* max, int* page) const {
  QScrollBar* bar = Bar(*this);
  *min = bar ? bar->minimum() : 0;
  *max = bar ? bar->maximum() : 0;
  *page = page_;
}

void CUiScrollBar::SetScrollPos(int pos) {
  // setValue moves the thumb too, without reporting an action.
  if (QScrollBar* bar = Bar(*this)) bar->setValue(pos);
}

int CUiScrollBar::GetScrollPos() const {
  QScrollBar* bar = Bar(*this);
  return bar ? bar->value() : 0;
}

void CUiScrollBar::OnUserAction(int code, int thumb) {
  // Actions raised while one is being handled are dropped, so moving the thumb here cannot start
  // another round.
  if (in_action_) return;
  in_action_ = true;
  // The owner decides where the thumb goes.
  if (QScrollBar* bar = Bar(*this)) bar->setSliderPosition(bar->value());
  // With value 0 and page 30, a click below the thumb gives SB_PAGEDOWN and 30: the position was
  // read before the thumb was put back.
  if (handler_) handler_(code, thumb);
  in_action_ = false;
}

}  // namespace ui
