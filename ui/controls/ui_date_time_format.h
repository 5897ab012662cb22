#pragma once
// Turns a Win32 date-time picture into the toolkit's display format; only
// this layer includes it.

#include <QString>

namespace ui {

// The toolkit format showing what the Win32 `picture` (GBK) shows.
QString QtDateTimeFormat(const char* picture);

}  // namespace ui
