#pragma once
// The picker's widget: the toolkit's date-time edit, taking a date and time
// typed as it is shown. The toolkit checks every key against the whole
// text, so typing over a selection of several fields refused the first
// digits (select all, "2024-03-05 09:30" kept the shown year), and a digit
// typed into a full field was refused; and after a field fills up it moves
// on by itself, so the separator typed next moved one field further (the
// year selected, "2024-03-05" put 03 into the day). Here a key typed over
// several fields goes to the first of them, a digit the field cannot take
// where the cursor is types over that field, a separator typed right after
// such a move is taken as that move, and the text after the last field
// (":00" of "HH:00") is taken as typed when it is typed as shown. The arrow
// keys step the field as before. Internal header of the window layer.

#include <QDateTimeEdit>

namespace ui {

class UiTypedDateTimeEdit : public QDateTimeEdit {
 public:
  explicit UiTypedDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Forgets where the typing was: after a key that types nothing, a click
  // or the focus leaving.
  void ForgetTheTyping();
  // Whether typed `key` is the shown text the typing has reached: the
  // separator after a move on, or the text after the last field; such a
  // key changes nothing.
  bool TypesTheShownText(QChar key);
  // Where the typing of the text after the last field goes on when `key`
  // is its next character; -1 when it is not.
  int TrailingTextAfter(QChar key) const;
  // `key` is the character after the cursor, which ends the last field.
  bool StartsTheTrailingText(QChar key) const;
  // Selects the first field a selection over several fields touches.
  void NarrowSelectionToOneField();
  // Whether the field takes digit `key` typed at the cursor (over the
  // selection, when there is one).
  bool TakesAtTheCursor(QChar key) const;
  // The typed `key` is the separator before the field the last key filled
  // its way into.
  bool EchoesTheMoveOn(QChar key) const;

  bool moved_on_by_typing_ = false;
  // Where the text after the last field is being typed, -1 when not.
  int trailing_at_ = -1;
};

}  // namespace ui
