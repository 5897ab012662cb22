#pragma once
// The toolkit side of CUiDC; only this layer includes it.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "ui/drawing/ui_dc.h"

namespace ui {

class CUiFont;

struct UiDcImpl {
  QPainter* painter = nullptr;  // null: a colour query that draws nothing
  QFont font;
  COLORREF text = 0;
  COLORREF background = 0xFFFFFF;
  int bk_mode = OPAQUE;
  bool text_set = false;
  // Selected objects (never owned) and the drawing state.
  CUiPen* pen = nullptr;
  CUiBrush* brush = nullptr;
  CUiFont* selected_font = nullptr;
  int rop2 = 13;  // R2_COPYPEN
  UiPoint position;
  // A memory context owns its bitmap and the painter on it; the painter is
  // declared last so that it ends before the bitmap goes.
  std::unique_ptr<QImage> image;
  // A window's context outside painting draws on the window's overlay
  // (shared with it) and shows it when released.
  std::shared_ptr<QImage> overlay;
  std::function<void()> on_release;
  std::unique_ptr<QPainter> own_painter;
};

QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);
QFont ToQFont(const CUiFont& font);
// The text metrics of `font` as GetTextMetrics gives them.
UiTextMetric TextMetricOf(const QFont& font);

}  // namespace ui
