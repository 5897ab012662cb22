/*
 * Holds the text a user types to a number of GBK bytes while the program's own text passes
 * untouched. The limit and the mark for program text are dynamic properties of the widget, so they
 * live and die with it. On each change the validator reads both: under a ProgramTextScope it
 * accepts the text as it is, otherwise FitTypedText cuts what was inserted down to the room left.
 */
#include "ui/windows/ui_typed_limit.h"

#include <QLineEdit>
#include <QValidator>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "ui/windows/ui_text.h"

namespace ui {
namespace {

constexpr char kLimitProperty[] = "zel_typed_limit";
constexpr char kProgramProperty[] = "zel_program_text";

size_t GbkBytes(const QString& text) { return UiText::FromQt(text).size(); }

// Fits each change the user makes to the edit's text to the room; the text
// before the change is the edit's last text, the program's own included.
class TypedRoomValidator : public QValidator {
 public:
  TypedRoomValidator(QLineEdit* edit, QWidget* room_of) : QValidator(edit), room_of_(room_of) {
    QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
  }
  // Never refuses a change; it rewrites `input` in place instead, so a paste that is too long
  // still enters as far as it fits.
  State validate(QString& input, int& pos) const override {
    // The line edit checks the program's text too: that shows as set.
    if (ProgramSetsText(room_of_) || ProgramSetsText(static_cast<const QWidget*>(parent()))) return Acceptable;
    int cursor = -1;
    const QString fitted = FitTypedText(shown_, input, TypedLimit(room_of_), &cursor);
    if (cursor >= 0) {
      input = fitted;
      pos = cursor;
    }
    return Acceptable;
  }

 private:
  // Not owned, and read at each validation, so it must live as long as the edit is in use.
  QWidget* room_of_;
  QString shown_;
};

}  // namespace

// setValidator does not take ownership; the validator is deleted as the edit's child.
void KeepTypingToRoom(QLineEdit* edit, QWidget* room_of) { edit->setValidator(new TypedRoomValidator(edit, room_of)); }

// A widget whose limit was never set answers 0, which FitTypedText takes as no limit.
size_t TypedLimit(const QWidget* widget) {
  return widget != nullptr ? static_cast<size_t>(widget->property(kLimitProperty).toULongLong()) : 0;
}

void SetTypedLimit(QWidget* widget, size_t bytes) {
  if (widget != nullptr) widget->setProperty(kLimitProperty, QVariant::fromValue<qulonglong>(bytes));
}

bool ProgramSetsText(const QWidget* widget) { return widget != nullptr && widget->property(kProgramProperty).toBool(); }

// Scopes may nest: each restores the value it found, so an inner one does not end the outer.
ProgramTextScope::ProgramTextScope(QWidget* widget) : widget_(widget), was_(ProgramSetsText(widget)) {
  if (widget_ != nullptr) widget_->setProperty(kProgramProperty, true);
}

ProgramTextScope::~ProgramTextScope() {
  if (widget_ != nullptr) widget_->setProperty(kProgramProperty, was_);
}

// With before "ab", now "aXYZb" and limit 4, prefix and suffix are 1 each, "XYZ" was inserted and
// 2 bytes are kept. "XY" fits, giving "aXYb" with the cursor at 3.
QString FitTypedText(const QString& before, const QString& now, size_t limit, int* cursor) {
  *cursor = -1;
  if (limit == 0 || GbkBytes(now) <= limit) return now;
  // The change replaced before[prefix, before.size() - suffix) by
  // now[prefix, now.size() - suffix).
  const qsizetype shorter = std::min(before.size(), now.size());
  qsizetype prefix = 0;
  while (prefix < shorter && before[prefix] == now[prefix]) ++prefix;
  // The suffix stops where the prefix ended, so a repeated letter is not counted twice: "aa" to
  // "aaa" gives prefix 2, suffix 0.
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix]) ++suffix;
  const QString head = now.left(prefix);
  const QString tail = now.right(suffix);
  const QString inserted = now.mid(prefix, now.size() - prefix - suffix);
  // A pure deletion stands even when the rest is still over the limit.
  if (inserted.isEmpty()) return now;
  const size_t kept = GbkBytes(head) + GbkBytes(tail);
  QString fitted;
  for (QChar c : inserted) {
    // Stops at the first character that does not fit: a double-byte one with a single byte left
    // ends the insertion, even if a shorter one follows.
    if (kept + GbkBytes(fitted + c) > limit) break;
    fitted += c;
  }
  *cursor = static_cast<int>(head.size() + fitted.size());
  return head + fitted + tail;
}

}  // namespace ui
