/*
 * Draws rectangles, text and images, and measures text, through the painter of the CUiDC it was
 * made on. The painter is fetched anew on each call; without one, drawing does nothing and
 * measuring goes on with no device. The two antialiasing switches are kept here and applied call
 * by call, and each drawing call puts back the painter state it changed, so the DC's other users
 * see no difference.
 */
#include "ui/ui_graphics.h"

#include <QFontMetricsF>
#include <algorithm>

#include "ui/ui_dc_impl.h"
#include "ui/ui_image.h"
#include "ui/ui_image_impl.h"
#include "ui/ui_text.h"

namespace ui {
namespace {

// ARGB is laid out as QRgb (0xAARRGGBB), so no channel is checked or moved.
QColor ToQColorArgb(ARGB c) { return QColor::fromRgba(c); }

QRectF ToQRectF(const UiRectF& r) { return QRectF(r.x, r.y, r.width, r.height); }

QFont ToQFont(const UiFontFace& face) {
  QFont font(UiText::ToQt(face.family.c_str()));
  font.setStyleHint(QFont::SansSerif);
  // Qt refuses a point size of zero or less, so such a face is set at 1 point.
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
  if (painter == nullptr) return;
  // A fill changes no pen or brush: only the hint is put back, which spares
  // a page of many small fills a whole save and restore each.
  const bool was_antialiased = painter->testRenderHint(QPainter::Antialiasing);
  // The painter is touched only when its hint differs from the wanted one; the same test below
  // decides whether to put it back.
  if (was_antialiased != antialias_) painter->setRenderHint(QPainter::Antialiasing, antialias_);
  painter->fillRect(ToQRectF(rect), ToQColorArgb(color));
  if (was_antialiased != antialias_) painter->setRenderHint(QPainter::Antialiasing, was_antialiased);
}

void CUiGraphics::DrawRectangle(ARGB color, float width, const UiRectF& rect) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr) return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, antialias_);
  QPen pen(ToQColorArgb(color), width);
  // Qt's default join is bevelled, which would cut the corners of a wide outline.
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  // Keeps a brush already set on the painter from filling the inside.
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(ToQRectF(rect));
  painter->restore();
}

// Measures one unwrapped line: the width is the text's advance and the height is the font's, so
// empty or null text still has a height.
UiRectF CUiGraphics::MeasureString(const char* text, const UiFontFace& font) const {
  QFontMetricsF metrics(ToQFont(font), dc_.Impl()->painter ? dc_.Impl()->painter->device() : nullptr);
  QString shown = UiText::ToQt(text != nullptr ? text : "");
  return UiRectF{0, 0, static_cast<float>(metrics.horizontalAdvance(shown)), static_cast<float>(metrics.height())};
}

UiRectF CUiGraphics::MeasureString(const char* text, const UiFontFace& font, const UiRectF& layout) const {
  QFontMetricsF metrics(ToQFont(font), dc_.Impl()->painter ? dc_.Impl()->painter->device() : nullptr);
  QString shown = UiText::ToQt(text != nullptr ? text : "");
  QRectF used = metrics.boundingRect(QRectF(0, 0, layout.width, layout.height), Qt::TextWordWrap, shown);
  // Wrapped text can outgrow the layout, so both sides are capped: 80 by 36 used in a layout of
  // 100 by 20 answers 80 by 20.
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
  // Intersecting keeps the clip already set on the painter; text that runs past the box is cut.
  painter->setClipRect(ToQRectF(box), Qt::IntersectClip);
  painter->drawText(ToQRectF(box), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                    UiText::ToQt(text != nullptr ? text : ""));
  painter->restore();
}

bool CUiGraphics::DrawImage(const CUiImage& image, const UiRectF& dest) {
  QPainter* painter = dc_.Impl()->painter;
  if (painter == nullptr || !image.IsValid()) return false;
  painter->save();
  // The shape antialiasing switch also decides whether a scaled image is smoothed. The image is
  // stretched to fill `dest`, whatever its proportions.
  painter->setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
  painter->drawImage(ToQRectF(dest), image.Impl()->image);
  painter->restore();
  return true;
}

}  // namespace ui
