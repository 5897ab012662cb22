#pragma once
// The toolkit side of CUiDC; only this layer includes it.

#include <QColor>
#include <QFont>

#include "platform/ui/ui_dc.h"

class QPainter;

namespace ui {

struct UiDcImpl {
  QPainter* painter = nullptr;  // null: a colour query that draws nothing
  QFont font;
  COLORREF text = 0;
  COLORREF background = 0xFFFFFF;
  int bk_mode = OPAQUE;
  bool text_set = false;
};

QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

}  // namespace ui
