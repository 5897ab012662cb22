#pragma once
// The room a field gives what the user types, in GBK bytes: an edit or an
// editable combo box whose text goes into a fixed field takes no more than
// the field holds while the user types (text the program sets is not cut).

#include <QString>
#include <cstddef>

class QLineEdit;
class QWidget;

namespace ui {

// The room of `widget`'s typed text in bytes; 0 for none (no limit).
size_t TypedLimit(const QWidget* widget);
void SetTypedLimit(QWidget* widget, size_t bytes);

// True while the program sets `widget`'s text (SetWindowText): that text is
// shown as set, whatever its length.
bool ProgramSetsText(const QWidget* widget);
// Marks `widget`'s text as set by the program while it lives.
class ProgramTextScope {
 public:
  explicit ProgramTextScope(QWidget* widget);
  ~ProgramTextScope();
  ProgramTextScope(const ProgramTextScope&) = delete;
  ProgramTextScope& operator=(const ProgramTextScope&) = delete;

 private:
  QWidget* widget_;
  bool was_;
};

// Keeps what the user types into the one-line `edit` within the room of
// `room_of` (the edit itself, or the combo box it belongs to): a validator
// cuts each change as FitTypedText does before the edit takes it, so the
// edit tells of the change already cut (a change cut to nothing is still
// told: the caller compares). Text the program sets is shown whole.
void KeepTypingToRoom(QLineEdit* edit, QWidget* room_of);

// `now`, the user's change of `before`, with what the change brought in cut
// at its end, on a whole character, so that the text takes at most `limit`
// GBK bytes; a change that brings in nothing (a deletion) stands. *cursor
// gets the position after what was kept of the insertion.
QString FitTypedText(const QString& before, const QString& now, size_t limit, int* cursor);

}  // namespace ui
