// The pixel of one of the program's own windows, rendered from the window
// itself, so it is known on every platform (the screen is read on X11 only).

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// The visible top-level window at `p`, topmost ones first, the latest shown
// first among equals.
QWidget* OwnWindowAt(const QPoint& p) {
  QWidget* found = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || !widget->frameGeometry().contains(p)) continue;
    bool topmost = widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    if (found == nullptr || topmost || !found->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) found = widget;
  }
  return found;
}

}  // namespace

bool UiSys::ReadOwnPixel(UiPoint p, COLORREF* color) {
  QWidget* window = OwnWindowAt(QPoint(p.x, p.y));
  if (window == nullptr) return false;
  QPoint local = window->mapFromGlobal(QPoint(p.x, p.y));
  if (!window->rect().contains(local)) return false;  // on a frame the toolkit draws
  QImage image = window->grab(QRect(local, QSize(1, 1))).toImage();
  if (image.isNull()) return false;
  QRgb rgb = image.pixel(0, 0);
  *color = RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  return true;
}

}  // namespace ui
