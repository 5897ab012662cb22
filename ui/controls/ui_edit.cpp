#include "ui/controls/ui_edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/controls/ui_controls_internal.h"
#include "ui/controls/ui_cut_line_edit.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"
#include "ui/windows/ui_typed_limit.h"

namespace ui {
namespace {

// Takes back a change that brought in a character GBK cannot hold; answers
// false then, so no EN_CHANGE goes out. U+FFFD passes: it stands for a byte
// of the program's own text that is not GBK, and that text must show as set.
template <typename Edit, typename Get, typename Set>
bool KeepGbkOnly(Edit* edit, QString& last_good, Get get, Set set) {
  QString now = (edit->*get)();
  if (UiText::IsGbkEncodable(QString(now).remove(QChar::ReplacementCharacter))) {
    last_good = now;
    return true;
  }
  QSignalBlocker quiet(edit);
  (edit->*set)(last_good);
  return false;
}

// Cuts what the user just typed into `edit` to the edit's room (the text
// before the change is `before`); the program's own texts stay as set.
// Answers false when nothing of the change is left, so nobody is told.
// (A one-line edit's room is kept by its validator, KeepTypingToRoom.)
bool KeepToRoom(QPlainTextEdit* edit, const QString& before) {
  const size_t room = TypedLimit(edit);
  if (room == 0 || ProgramSetsText(edit)) return true;
  int cursor = -1;
  const QString fitted = FitTypedText(before, edit->toPlainText(), room, &cursor);
  if (cursor < 0) return true;
  QSignalBlocker quiet(edit);
  edit->setPlainText(fitted);
  QTextCursor at = edit->textCursor();
  at.setPosition(cursor);
  edit->setTextCursor(at);
  return fitted != before;
}

}  // namespace

bool CUiEdit::CreateFromItem(CUiWindow* parent, const UiFormItem& item) {
  if (IsWindow()) return false;
  QWidget* owner = ParentWidget(parent);
  auto last_good = std::make_shared<QString>();
  CUiWindow* self = this;
  QWidget* widget = nullptr;
  if (item.style & ES_MULTILINE) {
    auto* edit = new QPlainTextEdit(owner);
    edit->setReadOnly((item.style & ES_READONLY) != 0);
    if (item.style & ES_NOFRAME) edit->setFrameShape(QFrame::NoFrame);
    QObject::connect(edit, &QPlainTextEdit::textChanged, [self, edit, last_good] {
      const bool changed = KeepToRoom(edit, *last_good);
      if (KeepGbkOnly(edit, *last_good, &QPlainTextEdit::toPlainText, &QPlainTextEdit::setPlainText) && changed)
        self->NotifyParent(EN_CHANGE);
    });
    widget = edit;
  } else {
    auto* edit = new UiCutLineEdit(owner, UiCutLineEdit::Cut::kReadOnlyWithoutFocus);
    edit->setReadOnly((item.style & ES_READONLY) != 0);
    if (item.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
    if (item.style & ES_NOFRAME) edit->setFrame(false);
    KeepTypingToRoom(edit, edit);
    QObject::connect(edit, &QLineEdit::textChanged, [self, edit, last_good] {
      // A key the room refused leaves the text as it was: nobody is told.
      if (edit->text() == *last_good) return;
      if (KeepGbkOnly(edit, *last_good, &QLineEdit::text, &QLineEdit::setText)) self->NotifyParent(EN_CHANGE);
    });
    widget = edit;
  }
  AttachWidget(widget, parent, item.id, item.style);
  Impl()->ctl_kind = (item.style & ES_READONLY) ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
  SetWindowText(item.caption.c_str());
  PlaceItemWidget(widget, item);
  return true;
}

void CUiEdit::SetReadOnly(bool read_only) {
  if (!IsWindow()) return;
  if (auto* line = qobject_cast<QLineEdit*>(Impl()->widget)) line->setReadOnly(read_only);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(Impl()->widget)) plain->setReadOnly(read_only);
  Impl()->ctl_kind = read_only ? CTLCOLOR_STATIC : CTLCOLOR_EDIT;
}

void CUiEdit::CaretToEnd() {
  if (!IsWindow()) return;
  if (auto* line = qobject_cast<QLineEdit*>(Impl()->widget)) line->end(false);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(Impl()->widget)) {
    plain->moveCursor(QTextCursor::End);
    plain->ensureCursorVisible();
    plain->verticalScrollBar()->setValue(plain->verticalScrollBar()->maximum());
  }
}

void CUiEdit::SetCueBanner(const char* text) {
  if (!IsWindow()) return;
  if (auto* line = qobject_cast<QLineEdit*>(Impl()->widget)) line->setPlaceholderText(UiText::ToQt(text));
}

void CUiEdit::SetLimitText(size_t bytes) {
  if (IsWindow()) SetTypedLimit(Impl()->widget, bytes);
}

size_t CUiEdit::GetLimitText() const { return IsWindow() ? TypedLimit(Impl()->widget) : 0; }

std::string CUiEdit::GetCueBanner() const {
  if (!IsWindow()) return "";
  auto* line = qobject_cast<QLineEdit*>(Impl()->widget);
  return line != nullptr ? UiText::FromQt(line->placeholderText()) : "";
}

}  // namespace ui
