#pragma once
// A short note a field gives about keys it did not take: a small tool-tip
// coloured label laid over the field's window just below the field (above
// it where the window has no room below), that takes neither the mouse nor
// the focus: a click on it reaches the control under it. Unlike the
// toolkit's tool tip it stays while the person types on in the field, so a
// note about the middle of a typed date is still there at its end, and
// after the focus leaves the field with Tab. While the note is shown the
// field's tool tip says the same, so pointing at the field tells it again.
//
// States: hidden -> shown (Show) -> hidden (Hide, kShownMs after the last
// Show, a mouse press anywhere, a key typed into another control, the field
// hidden or destroyed). Internal header of the window layer.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QWidget;

namespace ui {

class UiFieldNote : public QObject {
 public:
  static constexpr int kShownMs = 8000;

  // The note of `field`, which must outlive it.
  explicit UiFieldNote(QWidget* field);
  ~UiFieldNote() override;
  UiFieldNote(const UiFieldNote&) = delete;
  UiFieldNote& operator=(const UiFieldNote&) = delete;

  // Shows `text` (or shows it instead of the note shown) for kShownMs.
  void Show(const QString& text);
  void Hide();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Place();

  QWidget* field_;
  // A child of the field's window, made at the first Show.
  QPointer<QLabel> label_;
  QTimer timer_;
};

}  // namespace ui
