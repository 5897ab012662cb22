#include "ui/drawing/ui_graphics.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_image.h"
#include "ui/drawing/ui_image_impl.h"
#include "ui/windows/ui_font_family.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// ARGB is laid out as QRgb (0xAARRGGBB), so no channel is checked or moved.
QColor ToQColorArgb(ARGB c) { return QColor::fromRgba(c); }

QRectF ToQRectF(const UiRectF& r) { return QRectF(r.x, r.y, r.width, r.height); }

// Four pixels a store where it can: cells are often only a few pixels wide,
// too few for the compiler to widen the loop by itself.
void FillPixels(QRgb* pixels, int count, QRgb color) {
  const QRgb four[4] = {color, color, color, color};
  for (; count >= 4; count -= 4, pixels += 4) std::memcpy(pixels, four, sizeof four);
  for (; count > 0; --count) *pixels++ = color;
}

// Within the range where every whole number is a float, so the casts below
// are exact.
bool IsWhole(float v) { return v >= -16777216.0f && v <= 16777216.0f && v == std::floor(v); }

// True when an opaque fill of whole pixels may be written straight into a
// memory context's own bitmap: what the painter would write, without its
// per-call set-up, which dominates on pages of many small cells. False when
// anything about the painter could change the result.
bool PlainOwnBitmap(UiDcImpl& impl, ARGB color) {
  QPainter* painter = impl.painter;
  QImage* image = impl.image.get();
  if (image == nullptr || painter != impl.own_painter.get() || (color >> 24) != 0xFF) return false;
  if (image->format() != QImage::Format_RGB32 || painter->hasClipping() || painter->opacity() != 1.0) return false;
  return painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
         painter->transform().type() == QTransform::TxNone;
}

// Writes `color` over the whole pixels from (`x`, `y`) on, `width` ×
// `height` of them (both positive), cut to the bitmap.
void FillWholePixels(QImage& image, ARGB color, int64_t x, int64_t y, int64_t width, int64_t height) {
  const int left = static_cast<int>(std::max<int64_t>(0, x));
  const int top = static_cast<int>(std::max<int64_t>(0, y));
  const int right = static_cast<int>(std::min<int64_t>(image.width(), x + width));
  const int bottom = static_cast<int>(std::min<int64_t>(image.height(), y + height));
  if (right <= left) return;
  // The painter already holds the bitmap unshared, so this takes no copy.
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int row = top; row < bottom; ++row)
    FillPixels(reinterpret_cast<QRgb*>(bits + row * stride) + left, right - left, color);
}

bool FillOpaqueWholePixels(UiDcImpl& impl, ARGB color, const UiRectF& rect) {
  if (!PlainOwnBitmap(impl, color)) return false;
  if (!IsWhole(rect.x) || !IsWhole(rect.y) || !IsWhole(rect.width) || !IsWhole(rect.height)) return false;
  if (rect.width <= 0 || rect.height <= 0) return false;
  FillWholePixels(*impl.image, color, static_cast<int64_t>(rect.x), static_cast<int64_t>(rect.y),
                  static_cast<int64_t>(rect.width), static_cast<int64_t>(rect.height));
  return true;
}

QFont ToQFont(const UiFontFace& face) {
  QFont font = UiFaceFont(face.family.c_str());
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(face.points > 0 ? face.points : 1);
  return font;
}

}  // namespace

CUiGraphics::CUiGraphics(CUiDC& dc) : dc_(dc) {}
CUiGraphics::~CUiGraphics() = default;

void CUiGraphics::SetSmoothingMode(int mode) { antialias_ = mode == SmoothingModeAntiAlias; }
void CUiGraphics::SetTextRenderingHint(int hint) { text_antialias_ = hint != 0; }

void CUiGraphics::FillRectangle(ARGB color, const UiRectF& rect) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr || FillOpaqueWholePixels(*dc_.Impl(), color, rect)) return;
  // A fill changes no pen or brush: only the hint is put back, which spares
  // a page of many small fills a whole save and restore each.
  const bool was_antialiased = painter->testRenderHint(QPainter::Antialiasing);
  if (was_antialiased != antialias_) painter->setRenderHint(QPainter::Antialiasing, antialias_);
  painter->fillRect(ToQRectF(rect), ToQColorArgb(color));
  if (was_antialiased != antialias_) painter->setRenderHint(QPainter::Antialiasing, was_antialiased);
}

void CUiGraphics::FillRectangle(ARGB color, int32_t x, int32_t y, int32_t width, int32_t height) {
  UiDcImpl& impl = *dc_.Impl();
  // Each number within the range where a float holds it exactly takes the
  // float fill's own straight path; anything else goes through that fill.
  constexpr int32_t kExact = 16777216;
  const auto exact = [](int32_t v) { return v >= -kExact && v <= kExact; };
  if (impl.painter != nullptr && exact(x) && exact(y) && exact(width) && exact(height) && width > 0 && height > 0 &&
      PlainOwnBitmap(impl, color)) {
    FillWholePixels(*impl.image, color, x, y, width, height);
    return;
  }
  FillRectangle(color, UiRectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                               static_cast<float>(height)});
}

void CUiGraphics::DrawRectangle(ARGB color, float width, const UiRectF& rect) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, antialias_);
  QPen pen(ToQColorArgb(color), width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(ToQRectF(rect));
  painter->restore();
}

UiRectF CUiGraphics::MeasureString(const char* text, const UiFontFace& font) const {
  QFontMetricsF metrics(ToQFont(font), dc_.Impl()->painter ? dc_.Impl()->painter->device() : nullptr);
  QString shown = UiText::ToQt(text != nullptr ? text : "");
  return UiRectF{0, 0, static_cast<float>(metrics.horizontalAdvance(shown)), static_cast<float>(metrics.height())};
}

UiRectF CUiGraphics::MeasureString(const char* text, const UiFontFace& font, const UiRectF& layout) const {
  QFontMetricsF metrics(ToQFont(font), dc_.Impl()->painter ? dc_.Impl()->painter->device() : nullptr);
  QString shown = UiText::ToQt(text != nullptr ? text : "");
  QRectF used = metrics.boundingRect(QRectF(0, 0, layout.width, layout.height), Qt::TextWordWrap, shown);
  return UiRectF{0, 0, static_cast<float>(std::min<qreal>(used.width(), layout.width)),
                 static_cast<float>(std::min<qreal>(used.height(), layout.height))};
}

void CUiGraphics::DrawString(const char* text, const UiFontFace& font, const UiRectF& box, ARGB color) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr) return;
  painter->save();
  QFont qfont = ToQFont(font);
  if (!text_antialias_) qfont.setStyleStrategy(QFont::NoAntialias);
  painter->setFont(qfont);
  painter->setPen(ToQColorArgb(color));
  painter->setClipRect(ToQRectF(box), Qt::IntersectClip);
  painter->drawText(ToQRectF(box), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                    UiText::ToQt(text != nullptr ? text : ""));
  painter->restore();
}

bool CUiGraphics::DrawImage(const CUiImage& image, const UiRectF& dest) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr || !image.IsValid()) return false;
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
  painter->drawImage(ToQRectF(dest), image.Impl()->image);
  painter->restore();
  return true;
}

}  // namespace ui
