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
// keys step the field as before.
//
// A run of typing is the printable keys typed one after another. Within a
// run the field takes what its picture holds and nothing else:
// - keys typed past the last field (the "7" of "09:307" where minutes end
//   the picture, the ":30" of "09:30" where "HH:00" shows whole hours, so
//   the hour stays as typed) change nothing, and neither do the keys after
//   them in the run; the field's note names them;
// - a value that does not exist, a day its month does not have above all
//   ("2023-02-29", "2026-02-30", or "02" typed over the month of 2026-01-31
//   with no day typed after it), a month 13 or an hour 25, changes
//   nothing: the field goes back to what it held when the run began, its
//   note names the value, and the rest of the run is not taken.
// The toolkit typed such keys over the last field ("09:307" stored 09:07,
// "09:30" in whole hours 00:00), moved a missing day to the month's last,
// and typed a digit a field could not take over that field (month "13"
// gave 3).
//
// States: idle -> typing (a printable key) -> refusing (a key past the
// last field, a value that does not exist) -> idle (a key that types
// nothing, such as Tab, an arrow or Enter, but not Shift and the other
// modifiers, which a person holds to type ":"; a click; the focus leaving;
// the program setting the time or the picture). Ending a run in the typing
// state checks the day once more (the month typed without a day after it).
// Internal header of the window layer.

#include <QDateTime>
#include <QDateTimeEdit>
#include <QString>

#include "ui/controls/ui_field_note.h"

namespace ui {

class UiTypedDateTimeEdit : public QDateTimeEdit {
 public:
  explicit UiTypedDateTimeEdit(QWidget* parent) : QDateTimeEdit(parent), note_(this) {}

  // The program sets the time or the picture: the run ends unjudged and
  // the note goes.
  void ForgetTheTyping();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  enum class Refusal { kNone, kPastTheLastField, kTakenBack };

  // Back to idle; the note stays.
  void ResetTheRun();
  void BeginTheRun();
  // Ends the run: a day the run's month or year moved (the day itself not
  // typed) takes the field back as a missing day does.
  void EndTheRun();
  // Whether typed `key` is the shown text the typing has reached: the
  // separator after a move on, or the text after the last field; such a
  // key changes nothing.
  bool TypesTheShownText(QChar key);
  // `key` is the character after the cursor, which ends the last field.
  bool StartsTheTrailingText(QChar key) const;
  bool AtTheEndOfTheLastField() const;
  // Digit `key` goes on the digits the run typed into a field: refuses it
  // past a full last field, and takes the run back when the field has no
  // such value. False when the key is the toolkit's to type.
  bool RefusesTheNextDigit(QChar key);
  // Selects the first field a selection over several fields touches.
  void NarrowSelectionToOneField();
  // Whether the field takes digit `key` typed at the cursor (over the
  // selection, when there is one).
  bool TakesAtTheCursor(QChar key) const;
  // The typed `key` is the separator before the field the last key filled
  // its way into.
  bool EchoesTheMoveOn(QChar key) const;
  // Digit `key`, typed into the day, names a day its month does not have
  // (the toolkit would move it to the month's last): takes the run back.
  bool RefusesAMissingDay(QChar key);
  void RefusePastTheLastField(QChar key);
  // Takes the field back to the run's start; the note names `missing`,
  // what the typing asked for and the field does not have.
  void TakeBack(const QString& missing);
  // The note's words for `number` typed into `section`.
  QString Missing(Section section, int number) const;

  UiFieldNote note_;
  QDateTime run_start_;  // invalid while idle
  int keys_in_run_ = 0;
  bool day_typed_ = false;
  // The field the run's last digit went into, -1 after any other key, and
  // the digits the run typed into it.
  int typing_field_ = -1;
  QString field_digits_;
  Refusal refusal_ = Refusal::kNone;
  QString refused_;  // the keys typed past the last field
  bool moved_on_by_typing_ = false;
  // Where the text after the last field is being typed, -1 when not.
  int trailing_at_ = -1;
};

}  // namespace ui
