/*
 * Turns a Win32-style font description into a toolkit font and its metrics. The pixel size is
 * worked out on first use and cached in the font object, and both drawing and measuring build on
 * it. The search for a cell height builds its trial fonts from explicit sizes, because going
 * through ToQFont would ask for the pixel size again and never end.
 */
#include "ui/drawing/ui_font.h"

#include <QFontMetrics>

#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_font_family.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

QFont MakeQFont(const CUiFont& font, int pixel_size) {
  QFont result = UiFaceFont(font.Face().c_str());
  result.setPixelSize(pixel_size < 1 ? 1 : pixel_size);
  // Only two weights come out: 599 is still normal, 600 is bold.
  result.setWeight(font.Weight() >= 600 ? QFont::Bold : QFont::Normal);
  result.setItalic(font.Italic());
  if (!font.Antialias()) result.setStyleStrategy(QFont::NoAntialias);
  return result;
}

int LineHeight(const CUiFont& font, int pixel_size) {
  QFontMetrics metrics(MakeQFont(font, pixel_size));
  return metrics.ascent() + metrics.descent();
}

}  // namespace

CUiFont::CUiFont(const char* face, int height, int weight, bool italic, bool antialias)
    : face_(face != nullptr ? face : ""), height_(height), weight_(weight), italic_(italic), antialias_(antialias) {}

CUiFont CUiFont::FromPoints(const char* face, int points, int weight, bool italic) {
  // Adding 36, half the divisor, rounds to the nearest pixel: 11 points give (1056 + 36) / 72 =
  // 15, so the height is -15.
  return CUiFont(face, -((points * 96 + 36) / 72), weight, italic);
}

int CUiFont::PixelSize() const {
  // Zero means not resolved yet.
  if (pixel_size_ > 0) return pixel_size_;
  if (height_ < 0) {
    pixel_size_ = -height_;
  } else if (height_ == 0) {
    pixel_size_ = 12;  // the system's default height
  } else {
    // The cell height bounds ascent + descent; step down from it.
    int size = height_;
    while (size > 1 && LineHeight(*this, size) > height_) --size;
    pixel_size_ = size;
  }
  return pixel_size_;
}

UiTextMetric CUiFont::Metrics() const { return TextMetricOf(ToQFont(*this)); }

CUiFont* CUiFont::Stock(int id) {
  static CUiFont gui_font("宋体", -12);
  return id == DEFAULT_GUI_FONT ? &gui_font : nullptr;
}

QFont ToQFont(const CUiFont& font) { return MakeQFont(font, font.PixelSize()); }

UiTextMetric TextMetricOf(const QFont& font) {
  QFontMetrics metrics(font);
  UiTextMetric result;
  result.ascent = metrics.ascent();
  result.descent = metrics.descent();
  result.height = result.ascent + result.descent;
  result.ave_char_width = metrics.averageCharWidth();
  return result;
}

}  // namespace ui
