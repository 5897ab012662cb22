/*
 * Paints a text too wide for its line edit cut at the end while the user is not working in it, and
 * otherwise leaves painting to QLineEdit. Input handlers run through UserInput, which marks the
 * field touched and flags text changes made meanwhile as the user's. Under kUntilTouched, a change
 * outside them makes the field untouched again.
 */
#include "ui/controls/ui_cut_line_edit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "ui/drawing/ui_elide.h"

namespace ui {
namespace {

// The margin the toolkit's line edit keeps on each side of its text.
constexpr int kLineTextMargin = 2;

}  // namespace

UiCutLineEdit::UiCutLineEdit(QWidget* parent, Cut cut) : QLineEdit(parent), cut_(cut) {
  if (cut_ != Cut::kUntilTouched) return;
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (in_user_input_) return;
    touched_ = false;  // the program's text (a pick from the list too)
    setCursorPosition(0);
  });
}

bool UiCutLineEdit::ShowsCut() const {
  // The cut drawing uses the real text, so masked echo modes must stay with QLineEdit.
  if (echoMode() != QLineEdit::Normal) return false;
  if (cut_ == Cut::kReadOnlyWithoutFocus) return isReadOnly() && !hasFocus();
  return !hasFocus() || !touched_;
}

void UiCutLineEdit::paintEvent(QPaintEvent* event) {
  if (!ShowsCut()) return QLineEdit::paintEvent(event);
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect box = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  box.adjust(kLineTextMargin, 0, -kLineTextMargin, 0);
  const QString all = text();
  // With a contents rectangle 100 pixels wide and no text margins, the box is 96 wide: a text of
  // 96 is left to QLineEdit, one of 97 is cut.
  if (fontMetrics().horizontalAdvance(all) <= box.width()) return QLineEdit::paintEvent(event);
  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  painter.setClipRect(box);
  int align = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
  style()->drawItemText(&painter, box, align | Qt::AlignVCenter, palette(), isEnabled(),
                        UiElideEnd(fontMetrics(), all, box.width()), QPalette::Text);
}

template <class Handle>
void UiCutLineEdit::UserInput(Handle handle) {
  touched_ = true;
  // Restoring the earlier value, not false, keeps the flag set when one handler runs inside
  // another.
  const bool outer = in_user_input_;
  in_user_input_ = true;
  handle();
  in_user_input_ = outer;
  // Even a key that changes no text can alter what ShowsCut answers, so a repaint is requested.
  update();
}

void UiCutLineEdit::keyPressEvent(QKeyEvent* event) {
  UserInput([&] { QLineEdit::keyPressEvent(event); });
}

void UiCutLineEdit::mousePressEvent(QMouseEvent* event) {
  UserInput([&] { QLineEdit::mousePressEvent(event); });
}

void UiCutLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  UserInput([&] { QLineEdit::inputMethodEvent(event); });
}

void UiCutLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  UserInput([&] { QLineEdit::contextMenuEvent(event); });
}

void UiCutLineEdit::dropEvent(QDropEvent* event) {
  UserInput([&] { QLineEdit::dropEvent(event); });
}

}  // namespace ui
