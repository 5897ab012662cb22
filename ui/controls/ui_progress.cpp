/*
 * Maps the control's range and position straight onto a toolkit progress bar, which holds the
 * values.
 */
#include "ui/controls/ui_progress.h"

#include <QProgressBar>

#include "ui/controls/ui_controls_internal.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

QProgressBar* Bar(const CUiWindow& w) {
  return w.IsWindow() ? qobject_cast<QProgressBar*>(w.Impl()->widget.data()) : nullptr;
}

}  // namespace

bool CUiProgress::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* bar = new QProgressBar(ParentWidget(parent));
  bar->setTextVisible(false);
  // Creation sets 0 to 100, and a range set before the widget exists is lost.
  bar->setRange(0, 100);
  bar->setValue(0);
  AttachWidget(bar, parent, item.id, item.style);
  PlaceItemWidget(bar, item);
  return true;
}

void CUiProgress::SetRange(int low, int high) {
  if (QProgressBar* bar = Bar(*this)) bar->setRange(low, high);
}

void CUiProgress::SetPos(int pos) {
  // The toolkit ignores a value outside the range: 120 in 0 to 100 leaves the bar where it was.
  if (QProgressBar* bar = Bar(*this)) bar->setValue(pos);
}

int CUiProgress::GetPos() const {
  QProgressBar* bar = Bar(*this);
  return bar ? bar->value() : 0;
}

}  // namespace ui
