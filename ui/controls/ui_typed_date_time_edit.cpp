#include "ui/controls/ui_typed_date_time_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// The one printable character a key types without Ctrl or Alt, or a null
// character.
QChar TypedCharacter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QChar();
  const QString text = event.text();
  return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

// A key that only changes what the next key types (Shift before the ":" of
// "09:30"): it neither types nor ends the typing.
bool IsModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return false;
  }
}

// What the note calls a field, GBK; null for one it has no name for.
const char* FieldName(QDateTimeEdit::Section section) {
  switch (section) {
    case QDateTimeEdit::YearSection: return "年";
    case QDateTimeEdit::MonthSection: return "月";
    case QDateTimeEdit::DaySection: return "日";
    case QDateTimeEdit::HourSection: return "小时";
    case QDateTimeEdit::MinuteSection: return "分钟";
    case QDateTimeEdit::SecondSection: return "秒";
    default: return nullptr;
  }
}

// The digits of `text` around position `at`.
int NumberAround(const QString& text, qsizetype at) {
  qsizetype first = at;
  while (first > 0 && text.at(first - 1).isDigit()) --first;
  qsizetype end = at;
  while (end < text.size() && text.at(end).isDigit()) ++end;
  return text.mid(first, end - first).toInt();
}

}  // namespace

void UiTypedDateTimeEdit::keyPressEvent(QKeyEvent* event) {
  if (IsModifierKey(event->key())) {
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  const QChar key = TypedCharacter(*event);
  if (key.isNull()) {
    EndTheRun();
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (!run_start_.isValid()) BeginTheRun();
  // The first key of a run types where the person put the cursor.
  const bool first = keys_in_run_++ == 0;
  if (refusal_ == Refusal::kNone && TypesTheShownText(key)) {
    typing_field_ = -1;
    return;
  }
  if (refusal_ != Refusal::kNone || trailing_at_ >= 0 || (!first && !key.isDigit() && AtTheEndOfTheLastField())) {
    RefusePastTheLastField(key);
    return;
  }
  if (key.isDigit() && !first && RefusesTheNextDigit(key)) return;
  NarrowSelectionToOneField();
  if (key.isDigit() && !TakesAtTheCursor(key)) setSelectedSection(currentSection());
  if (key.isDigit() && currentSection() == DaySection) {
    if (RefusesAMissingDay(key)) return;
    day_typed_ = true;
  }
  const int field = currentSectionIndex();
  QDateTimeEdit::keyPressEvent(event);
  moved_on_by_typing_ = currentSectionIndex() != field;
  if (!key.isDigit()) {
    typing_field_ = -1;
    return;
  }
  if (field != typing_field_) field_digits_.clear();
  typing_field_ = field;
  field_digits_ += key;
}

void UiTypedDateTimeEdit::focusOutEvent(QFocusEvent* event) {
  EndTheRun();
  QDateTimeEdit::focusOutEvent(event);
}

void UiTypedDateTimeEdit::mousePressEvent(QMouseEvent* event) {
  EndTheRun();
  QDateTimeEdit::mousePressEvent(event);
}

void UiTypedDateTimeEdit::ForgetTheTyping() {
  ResetTheRun();
  note_.Hide();
}

void UiTypedDateTimeEdit::ResetTheRun() {
  run_start_ = QDateTime();
  keys_in_run_ = 0;
  day_typed_ = false;
  typing_field_ = -1;
  field_digits_.clear();
  refusal_ = Refusal::kNone;
  refused_.clear();
  moved_on_by_typing_ = false;
  trailing_at_ = -1;
}

void UiTypedDateTimeEdit::BeginTheRun() {
  ForgetTheTyping();
  run_start_ = dateTime();
}

void UiTypedDateTimeEdit::EndTheRun() {
  if (!run_start_.isValid()) return;
  const QDate start = run_start_.date();
  const QDate now = dateTime().date();
  // The toolkit moves a day the typed month or year does not have to the
  // month's last (2026-01-31, "02" over the month: 02-28).
  const bool day_moved = refusal_ == Refusal::kNone && !day_typed_ && (displayedSections() & DaySection) &&
                         now.day() != start.day() && start.day() > now.daysInMonth();
  if (day_moved) TakeBack(UiText::ToQt("%1年%2月没有%3日").arg(now.year()).arg(now.month()).arg(start.day()));
  ResetTheRun();
}

bool UiTypedDateTimeEdit::TypesTheShownText(QChar key) {
  const QString shown = text();
  if (trailing_at_ >= 0) {
    if (trailing_at_ >= shown.size() || shown.at(trailing_at_) != key) return false;
    ++trailing_at_;
    return true;
  }
  const bool echo = EchoesTheMoveOn(key);
  moved_on_by_typing_ = false;
  if (echo) return true;
  if (!StartsTheTrailingText(key)) return false;
  trailing_at_ = lineEdit()->cursorPosition() + 1;
  return true;
}

bool UiTypedDateTimeEdit::StartsTheTrailingText(QChar key) const {
  const QLineEdit* edit = lineEdit();
  const QString shown = text();
  const int cursor = edit->cursorPosition();
  // Before a field the toolkit moves on by its separator itself.
  if (edit->hasSelectedText() || key.isDigit() || currentSectionIndex() + 1 < sectionCount()) return false;
  return cursor < shown.size() && shown.at(cursor) == key;
}

bool UiTypedDateTimeEdit::RefusesTheNextDigit(QChar key) {
  if (typing_field_ < 0) return false;
  const Section section = sectionAt(typing_field_);
  const bool moved_on = currentSectionIndex() != typing_field_;
  const qsizetype width = section == YearSection && displayFormat().contains(QStringLiteral("yyyy")) ? 4 : 2;
  if (field_digits_.size() >= width) {
    // A full field: the key is the next field's, or past the last one.
    if (moved_on || typing_field_ + 1 < sectionCount()) return false;
    RefusePastTheLastField(key);
    return true;
  }
  // The toolkit moves on from a field that no digit more would make a
  // value of (the day after "3" in February), and refuses such a digit.
  if (!moved_on && TakesAtTheCursor(key)) return false;
  TakeBack(Missing(section, (field_digits_ + key).toInt()));
  return true;
}

bool UiTypedDateTimeEdit::AtTheEndOfTheLastField() const {
  const QLineEdit* edit = lineEdit();
  if (edit->hasSelectedText() || currentSectionIndex() + 1 < sectionCount()) return false;
  const QString shown = text();
  const int cursor = edit->cursorPosition();
  return cursor >= shown.size() || !shown.at(cursor).isDigit();
}

void UiTypedDateTimeEdit::NarrowSelectionToOneField() {
  QLineEdit* edit = lineEdit();
  if (edit->selectedText().size() <= sectionText(currentSection()).size()) return;
  // The cursor's place picks the field; the toolkit follows it at once.
  edit->setCursorPosition(edit->selectionStart());
  setSelectedSection(currentSection());
}

bool UiTypedDateTimeEdit::TakesAtTheCursor(QChar key) const {
  const QLineEdit* edit = lineEdit();
  if (edit->hasSelectedText()) return true;  // typed over the selection, as the toolkit does
  QString typed = text();
  int cursor = edit->cursorPosition();
  typed.insert(cursor++, key);
  return validate(typed, cursor) != QValidator::Invalid;
}

bool UiTypedDateTimeEdit::EchoesTheMoveOn(QChar key) const {
  if (!moved_on_by_typing_) return false;
  const QLineEdit* edit = lineEdit();
  const int field_start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  return field_start > 0 && text().at(field_start - 1) == key;
}

bool UiTypedDateTimeEdit::RefusesAMissingDay(QChar key) {
  const QLineEdit* edit = lineEdit();
  QString typed = text();
  int cursor = edit->cursorPosition();
  if (edit->hasSelectedText()) {
    cursor = edit->selectionStart();
    typed.remove(cursor, edit->selectedText().size());
  }
  typed.insert(cursor++, key);
  // The toolkit's check writes the month's last day over a day the month
  // does not have; nothing else of a typed day does it change.
  QString checked = typed;
  if (validate(checked, cursor) == QValidator::Invalid || checked == typed) return false;
  qsizetype at = 0;
  while (at < typed.size() && at < checked.size() && typed.at(at) == checked.at(at)) ++at;
  if (!dateTimeFromText(checked).isValid()) return false;
  TakeBack(Missing(DaySection, NumberAround(typed, at)));
  return true;
}

void UiTypedDateTimeEdit::RefusePastTheLastField(QChar key) {
  if (refusal_ == Refusal::kTakenBack) return;  // the note names what the field has not
  refusal_ = Refusal::kPastTheLastField;
  refused_ += key;
  const char* last = FieldName(sectionAt(sectionCount() - 1));
  const QString head = last != nullptr ? UiText::ToQt("本栏只记到") + UiText::ToQt(last) : UiText::ToQt("本栏已填完");
  note_.Show(head + UiText::ToQt(", 多输入的“") + refused_ + UiText::ToQt("”未取"));
}

void UiTypedDateTimeEdit::TakeBack(const QString& missing) {
  refusal_ = Refusal::kTakenBack;
  setDateTime(run_start_);
  note_.Show(missing + UiText::ToQt(", 本栏未改"));
}

QString UiTypedDateTimeEdit::Missing(Section section, int number) const {
  const QDate shown = dateTime().date();
  switch (section) {
    case DaySection: return UiText::ToQt("%1年%2月没有%3日").arg(shown.year()).arg(shown.month()).arg(number);
    case MonthSection: return UiText::ToQt("没有%1月").arg(number);
    case HourSection: return UiText::ToQt("没有%1点").arg(number);
    case MinuteSection: return UiText::ToQt("没有%1分").arg(number);
    case SecondSection: return UiText::ToQt("没有%1秒").arg(number);
    default: return UiText::ToQt("年份须在%1至%2之间").arg(minimumDate().year()).arg(maximumDate().year());
  }
}

}  // namespace ui
