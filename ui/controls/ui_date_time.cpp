#include "ui/controls/ui_date_time.h"

#include <QDateTimeEdit>

#include "base/time/time_zone.h"
#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_date_time_format.h"
#include "ui/controls/ui_typed_date_time_edit.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

// The widget holds the local standard fields as a UTC time, so neither the
// toolkit's zone nor daylight saving moves them. Its range is the whole
// days the records' 32-bit time fields hold of those fields (DateCtrlToTime's
// shifted value runs from 1901-12-13 20:45:52 to 2038-01-19 03:14:07): whole
// days, so that a picture of the time alone can still show every hour.
const QDateTime kFirst(QDate(1901, 12, 14), QTime(0, 0), Qt::UTC);
const QDateTime kLast(QDate(2038, 1, 18), QTime(23, 59, 59), Qt::UTC);

QDateTimeEdit* Picker(const CUiWindow& w) {
  return w.IsWindow() ? qobject_cast<QDateTimeEdit*>(w.Impl()->widget.data()) : nullptr;
}

// The program sets what the picker shows: the person's typing run ends.
void ForgetTheTyping(QDateTimeEdit* picker) {
  if (auto* typed = dynamic_cast<UiTypedDateTimeEdit*>(picker)) typed->ForgetTheTyping();
}

}  // namespace

bool CUiDateTime::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  auto* picker = new UiTypedDateTimeEdit(ParentWidget(parent));
  picker->setTimeSpec(Qt::UTC);
  picker->setDisplayFormat(QtDateTimeFormat("yyy/M/d"));
  picker->setDateTimeRange(kFirst, kLast);
  AttachWidget(picker, parent, item.id, item.style);
  SetTime(QDateTime::currentSecsSinceEpoch());
  CUiWindow* self = this;
  QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, [self] { self->SendNotify(DTN_DATETIMECHANGE); });
  PlaceItemWidget(picker, item);
  return true;
}

bool CUiDateTime::SetFormat(const char* picture) {
  QDateTimeEdit* picker = Picker(*this);
  if (picker == nullptr) return false;
  const QString format = QtDateTimeFormat(picture);
  // The picture it shows already: the range and the moment are as a new
  // picture would leave them, and parsing it again costs a page refresh.
  if (picker->displayFormat() == format) return true;
  QSignalBlocker quiet(picker);
  ForgetTheTyping(picker);
  QDateTime held = picker->dateTime();
  picker->setDisplayFormat(format);
  picker->setDateTimeRange(kFirst, kLast);  // a picture without a date would pin the date
  picker->setDateTime(held);                // a new picture may drop fields; the moment stays
  return true;
}

bool CUiDateTime::SetTime(int64_t seconds) {
  QDateTimeEdit* picker = Picker(*this);
  if (picker == nullptr) return false;
  QDateTime shown = QDateTime::fromSecsSinceEpoch(seconds - base::TimeZoneBiasSeconds(), Qt::UTC);
  if (shown < kFirst || shown > kLast) return false;
  // The moment held already: a refill in the middle of the person's typing
  // leaves the typing alone.
  if (picker->dateTime() == shown) return true;
  QSignalBlocker quiet(picker);
  ForgetTheTyping(picker);
  picker->setDateTime(shown);
  return true;
}

bool CUiDateTime::GetTime(int64_t* seconds) const {
  QDateTimeEdit* picker = Picker(*this);
  if (picker == nullptr || seconds == nullptr) return false;
  *seconds = picker->dateTime().toSecsSinceEpoch() + base::TimeZoneBiasSeconds();
  return true;
}

int CUiDateTime::GetWholeWidth() const {
  QDateTimeEdit* picker = Picker(*this);
  if (picker == nullptr) return 0;
  // The toolkit sizes a picker for the texts of its first and last moments
  // in the picture it shows.
  return picker->minimumSizeHint().width();
}

int32_t DateCtrlToTime(const CUiDateTime& ctrl, bool raw) {
  int64_t seconds = 0;
  if (!ctrl.GetTime(&seconds)) return 0;
  if (!raw) seconds -= base::TimeZoneBiasSeconds();
  if (seconds < INT32_MIN || seconds > INT32_MAX) return 0;  // never a wrapped time
  return static_cast<int32_t>(seconds);
}

}  // namespace ui
