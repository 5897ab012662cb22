/*
 * Shows a label over the field's window and takes it away again, driven by a single-shot timer and
 * two event filters. The filter on the field stays for the note's life; the one on the application
 * is added by Show and removed by Hide, so it runs only while the label is up. The label is built
 * at need and built again when the field has moved to another window.
 */
#include "ui/controls/ui_field_note.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace ui {

UiFieldNote::UiFieldNote(QWidget* field) : field_(field) {
  timer_.setSingleShot(true);
  timer_.setInterval(kShownMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Hide(); });
  field_->installEventFilter(this);
}

UiFieldNote::~UiFieldNote() {
  qApp->removeEventFilter(this);
  // The label's parent is the window, which may have deleted it already; the pointer is then null
  // and the delete does nothing.
  delete label_.data();
}

void UiFieldNote::Show(const QString& text) {
  QWidget* window = field_->window();
  if (label_ == nullptr || label_->parentWidget() != window) {
    delete label_.data();
    label_ = new QLabel(window);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setBackgroundRole(QPalette::ToolTipBase);
    label_->setAutoFillBackground(true);
    label_->setFrameStyle(QFrame::Box | QFrame::Plain);
    label_->setMargin(3);
  }
  label_->setFont(field_->font());
  label_->setText(text);
  // Never wider than the window: a long note wraps.
  label_->setWordWrap(false);
  label_->setMaximumWidth(window->width());
  // Measured with wrapping off, so the hint is the width of the unwrapped text.
  label_->setWordWrap(label_->sizeHint().width() > window->width());
  label_->adjustSize();
  field_->setToolTip(text);
  Place();
  // Tested before show(), while a new label still counts as hidden.
  if (label_->isHidden()) qApp->installEventFilter(this);
  label_->show();
  label_->raise();
  timer_.start();
}

void UiFieldNote::Hide() {
  timer_.stop();
  if (label_ == nullptr || label_->isHidden()) return;
  qApp->removeEventFilter(this);
  label_->hide();
  field_->setToolTip(QString());
}

bool UiFieldNote::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
      if (watched == field_) Hide();
      break;
    case QEvent::MouseButtonPress:
      // A press also passes through window objects that are no widgets; those are skipped.
      if (watched->isWidgetType()) Hide();
      break;
    case QEvent::KeyPress: {
      // A key the field leaves (Shift) goes on to the field's parents; a
      // key to another control hides the note.
      const auto* widget = qobject_cast<const QWidget*>(watched);
      if (widget != nullptr && widget != field_ && !field_->isAncestorOf(widget) && !widget->isAncestorOf(field_))
        Hide();
      break;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

void UiFieldNote::Place() {
  const QWidget* window = label_->parentWidget();
  QPoint at = field_->mapTo(window, QPoint(0, field_->height()));
  // In a window 300 high, a field at 270 that is 20 high and a note 18 high give 290 + 18 = 308,
  // which does not fit, so the note goes to 270 - 18 = 252.
  if (at.y() + label_->height() > window->height()) at.setY(field_->mapTo(window, QPoint(0, 0)).y() - label_->height());
  at.setX(std::max(0, std::min(at.x(), window->width() - label_->width())));
  label_->move(at);
}

}  // namespace ui
