#include "ui/drawing/ui_elide.h"

#include <QFontMetrics>

namespace ui {
namespace {

// The length of the longest leading part of `text` that is at most `length`
// units long and does not end inside a surrogate pair.
qsizetype WholeLength(const QString& text, qsizetype length) {
  if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate()) --length;
  return length;
}

}  // namespace

QString UiEllipsis() { return QStringLiteral("..."); }

QString UiElideEnd(const QFontMetrics& metrics, const QString& text, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  const QString dots = UiEllipsis();
  const int room = width - metrics.horizontalAdvance(dots);
  if (room < 0) {
    QString some;
    while (some.size() < dots.size() && metrics.horizontalAdvance(some + QLatin1Char('.')) <= width)
      some += QLatin1Char('.');
    return some;
  }
  // Binary search for the longest fitting leading part; a part's width grows
  // with its length.
  qsizetype low = 0;
  qsizetype high = text.size() - 1;
  while (low < high) {
    qsizetype mid = (low + high + 1) / 2;
    if (metrics.horizontalAdvance(text.left(WholeLength(text, mid)) + dots) <= width) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return text.left(WholeLength(text, low)) + dots;
}

}  // namespace ui
