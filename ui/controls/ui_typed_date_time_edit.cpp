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
    moved_on_by_typing_ = false;
    QDateTimeEdit::keyPressEvent(event);
    return;
  }
  if (EchoesTheMoveOn(key)) {
    moved_on_by_typing_ = false;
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
  moved_on_by_typing_ = false;
  QDateTimeEdit::focusOutEvent(event);
}

void UiTypedDateTimeEdit::mousePressEvent(QMouseEvent* event) {
  moved_on_by_typing_ = false;
  QDateTimeEdit::mousePressEvent(event);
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
