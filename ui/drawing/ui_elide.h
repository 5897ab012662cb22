#pragma once
// Text that does not fit its box is cut at its end and ends with "...", as
// the platform's lists, labels and edits show it: the first characters stay
// whole, so an amount never reads as another number. Internal header of the
// window layer (toolkit types).

#include <QString>

class QFontMetrics;

namespace ui {

// The three dots that end a cut text.
QString UiEllipsis();

// `text` as it fits `width` pixels in `metrics`: unchanged when it fits,
// else its longest leading part (whole characters: one GBK character is one
// UTF-16 unit, and a surrogate pair is never split) followed by "...". When
// even the dots do not fit, as many dots as fit (none for a width below one).
QString UiElideEnd(const QFontMetrics& metrics, const QString& text, int width);

}  // namespace ui
