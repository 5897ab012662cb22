#include "ui/controls/ui_typed_date_time_edit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace ui {
namespace {

// The one printable character a key types without Ctrl or Alt, or a null
// character.
QChar TypedCharacter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return QChar();
  const QString text = event.text();
  return text.size() == 1 && text[0].isPrint() ? text[0] : QChar();
}

}  // namespace

void UiTypedDateTimeEdit::keyPressEvent(QKeyEvent* event) {
  const QChar key = TypedCharacter(*event);
  if (key.isNull()) {
    ForgetTheTyping();
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  if (TypesTheShownText(key)) {
    event->accept();
    return;
  }
  NarrowSelectionToOneField();
  if (key.isDigit() && !TakesAtTheCursor(key)) setSelectedSection(currentSection());
  const int field = currentSectionIndex();
  QDateTimeEdit::keyPressEvent(event);
  moved_on_by_typing_ = currentSectionIndex() != field;
}

void UiTypedDateTimeEdit::focusOutEvent(QFocusEvent* event) {
  ForgetTheTyping();
  QDateTimeEdit::focusOutEvent(event);
}

void UiTypedDateTimeEdit::mousePressEvent(QMouseEvent* event) {
  ForgetTheTyping();
  QDateTimeEdit::mousePressEvent(event);
}

void UiTypedDateTimeEdit::ForgetTheTyping() {
  moved_on_by_typing_ = false;
  trailing_at_ = -1;
}

bool UiTypedDateTimeEdit::TypesTheShownText(QChar key) {
  const int trailing = TrailingTextAfter(key);
  const bool echo = trailing < 0 && EchoesTheMoveOn(key);
  ForgetTheTyping();
  trailing_at_ = trailing;
  return trailing >= 0 || echo;
}

int UiTypedDateTimeEdit::TrailingTextAfter(QChar key) const {
  const QString shown = text();
  if (trailing_at_ >= 0 && trailing_at_ < shown.size() && shown.at(trailing_at_) == key) return trailing_at_ + 1;
  return StartsTheTrailingText(key) ? lineEdit()->cursorPosition() + 1 : -1;
}

bool UiTypedDateTimeEdit::StartsTheTrailingText(QChar key) const {
  const QLineEdit* edit = lineEdit();
  const QString shown = text();
  const int cursor = edit->cursorPosition();
  // Before a field the toolkit moves on by its separator itself.
  if (edit->hasSelectedText() || key.isDigit() || currentSectionIndex() + 1 < sectionCount()) return false;
  return cursor < shown.size() && shown.at(cursor) == key;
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

}  // namespace ui
