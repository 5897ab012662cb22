/*
 * Offers GDI's drawing calls for text and pixels on top of a QPainter. The setters and
 * SelectObject store their value in the UiDcImpl and return the former one, so a caller can
 * restore it. Text calls convert to QString, measure with the current font and paint through
 * PaintText, which applies the stored colours and mode. Measuring needs no painter, and painting
 * without one does nothing. Copying and reading pixels need a context that has an image.
 */
#include "ui/drawing/ui_dc.h"

#include <QFontMetrics>
#include <QStringList>

#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_elide.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_text.h"

namespace ui {
namespace {

// Where two alignments are given, centre wins over right and over bottom; with neither the text
// goes left and top.
int QtTextFlags(uint32_t format) {
  int flags = (format & DT_SINGLELINE) ? Qt::TextSingleLine : 0;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
  if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  // Layer-1 callers centre without DT_SINGLELINE; the vertical alignments
  // are therefore honoured for any text.
  flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
  return flags;
}

// The size of `text` as DrawText lays it out: one line is as high as the
// font's ascent + descent, as GDI measures it.
UiPoint TextSize(const QFontMetrics& metrics, const QString& text, uint32_t format, int width) {
  if ((format & DT_SINGLELINE) || (!(format & DT_WORDBREAK) && !text.contains(QLatin1Char('\n'))))
    return UiPoint{metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()};
  // Without wrapping the width is 1 << 20, about a million pixels, so that only the line breaks in
  // the text end a line.
  int wrap = (format & DT_WORDBREAK) ? width : 1 << 20;
  QRect need = metrics.boundingRect(QRect(0, 0, wrap, 1 << 20), QtTextFlags(format), text);
  return UiPoint{need.width(), need.height()};
}

// `text` with each of its lines cut at its end to `width` ("..." on a whole
// character). Text that wraps (DT_WORDBREAK) keeps its lines as they are:
// the wrapping decides where they end.
QString CutAtLineEnds(const QFontMetrics& metrics, const QString& text, uint32_t format, int width) {
  if (format & DT_WORDBREAK) return text;
  // Under DT_SINGLELINE a line break does not start a new line, so such a text is cut once, as a
  // whole.
  if ((format & DT_SINGLELINE) || !text.contains(QLatin1Char('\n'))) return UiElideEnd(metrics, text, width);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) line = UiElideEnd(metrics, line, width);
  return lines.join(QLatin1Char('\n'));
}

// The painter's font comes first, so that text is measured with the font that will paint it.
QFont CurrentFont(const UiDcImpl& impl) { return impl.painter ? impl.painter->font() : impl.font; }

// Paints `shown` into `box` with the context's colours and mode.
void PaintText(UiDcImpl& impl, const QString& shown, const QRect& box, uint32_t format) {
  QPainter* painter = impl.painter;
  if (painter == nullptr) return;
  painter->save();
  // The text blends over what is there, whatever mode the painter was in; restore brings that mode
  // and the clip back.
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Intersecting keeps a clip already in force, so the box can narrow the painted area but never
  // widen it.
  if (!(format & DT_NOCLIP)) painter->setClipRect(box, Qt::IntersectClip);
  // The fill covers the whole box, not just the part behind the characters.
  if (impl.bk_mode == OPAQUE) painter->fillRect(box, ToQColor(impl.background));
  painter->setPen(ToQColor(impl.text));
  painter->drawText(box, QtTextFlags(format), shown);
  painter->restore();
}

}  // namespace

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

CUiDC::CUiDC(std::unique_ptr<UiDcImpl> impl) : impl_(std::move(impl)) {
  // Fills in only what the creator left empty, with the pen and brush a new GDI context has, so
  // both pointers are set from here on.
  if (impl_->pen == nullptr) impl_->pen = CUiPen::Stock(BLACK_PEN);
  if (impl_->brush == nullptr) impl_->brush = CUiBrush::Stock(WHITE_BRUSH);
}
CUiDC::~CUiDC() {
  if (!impl_->on_release) return;
  // The painter ends before the overlay it drew on is shown.
  impl_->painter = nullptr;
  impl_->own_painter.reset();
  impl_->on_release();
}

COLORREF CUiDC::SetTextColor(COLORREF color) {
  COLORREF old = impl_->text;
  impl_->text = color;
  // Records that a colour was chosen, which the value alone cannot tell when it equals the former
  // one.
  impl_->text_set = true;
  return old;
}

COLORREF CUiDC::SetBkColor(COLORREF color) {
  COLORREF old = impl_->background;
  impl_->background = color;
  return old;
}

int CUiDC::SetBkMode(int mode) {
  int old = impl_->bk_mode;
  impl_->bk_mode = mode;
  return old;
}

int CUiDC::SetROP2(int mode) {
  int old = impl_->rop2;
  impl_->rop2 = mode;
  return old;
}

COLORREF CUiDC::GetTextColor() const { return impl_->text; }
COLORREF CUiDC::GetBkColor() const { return impl_->background; }
int CUiDC::GetROP2() const { return impl_->rop2; }
bool CUiDC::CanDraw() const { return impl_->painter != nullptr; }

// Null selects nothing and just returns the current pen. Only the pointer is kept, so the pen must
// outlive its selection; the same holds for brushes.
CUiPen* CUiDC::SelectObject(CUiPen* pen) {
  CUiPen* old = impl_->pen;
  if (pen != nullptr) impl_->pen = pen;
  return old;
}

CUiBrush* CUiDC::SelectObject(CUiBrush* brush) {
  CUiBrush* old = impl_->brush;
  if (brush != nullptr) impl_->brush = brush;
  return old;
}

CUiFont* CUiDC::SelectObject(CUiFont* font) {
  CUiFont* old = impl_->selected_font;
  if (font == nullptr) return old;
  impl_->selected_font = font;
  // The font is converted at selection and handed to the painter at once, so that measuring and
  // painting agree.
  impl_->font = ToQFont(*font);
  if (impl_->painter != nullptr) impl_->painter->setFont(impl_->font);
  return old;
}

// Tries the id as a pen, a brush and a font; a kind that does not know the id answers null and
// keeps its selection.
void CUiDC::SelectStockObject(int id) {
  if (CUiPen* pen = CUiPen::Stock(id)) SelectObject(pen);
  if (CUiBrush* brush = CUiBrush::Stock(id)) SelectObject(brush);
  if (CUiFont* font = CUiFont::Stock(id)) SelectObject(font);
}

void CUiDC::DrawText(const char* text, const UiRect& r, uint32_t format) {
  UiRect box = r;
  // Works on a copy of the box, where a measured size would be lost, so the measuring flag is
  // removed and the text is painted.
  DrawText(text, &box, format & ~DT_CALCRECT);
}

int CUiDC::DrawText(const char* text, UiRect* r, uint32_t format) {
  QString shown = UiText::ToQt(text != nullptr ? text : "");
  QFontMetrics metrics(CurrentFont(*impl_));
  // Measures without painting: left and top stay, right and bottom move. A need of 50 by 12 at
  // (10, 5) gives right 60 and bottom 17. For wrapped text the incoming width is the limit.
  if (format & DT_CALCRECT) {
    UiPoint need = TextSize(metrics, shown, format, r->Width());
    r->right = r->left + need.x;
    r->bottom = r->top + need.y;
    return need.y;
  }
  QRect box(r->left, r->top, r->Width(), r->Height());
  // Cut before measuring and painting, so both use the same text. The measuring branch above
  // returns earlier and reports the uncut size.
  if (format & DT_END_ELLIPSIS) shown = CutAtLineEnds(metrics, shown, format, box.width());
  int height = TextSize(metrics, shown, format, box.width()).y;
  PaintText(*impl_, shown, box, format);
  return height;
}

void CUiDC::TextOut(int x, int y, const char* text) {
  // Converted and measured once: the box is the text's own extent.
  const QString shown = UiText::ToQt(text != nullptr ? text : "");
  const QFontMetrics metrics(CurrentFont(*impl_));
  const QRect box(x, y, metrics.horizontalAdvance(shown), metrics.ascent() + metrics.descent());
  // DT_NOCLIP keeps strokes that reach beyond the measured width, such as slanted ones, from being
  // cut off.
  PaintText(*impl_, shown, box, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
}

UiPoint CUiDC::GetTextExtent(const char* text) const {
  QFontMetrics metrics(CurrentFont(*impl_));
  return UiPoint{metrics.horizontalAdvance(UiText::ToQt(text)), metrics.ascent() + metrics.descent()};
}

UiTextMetric CUiDC::GetTextMetrics() const { return TextMetricOf(CurrentFont(*impl_)); }

void CUiDC::BitBlt(int x, int y, int width, int height, const CUiDC& source, int sx, int sy, uint32_t rop) {
  const QImage* image = source.impl_->image.get();
  // Only a plain copy from a context with an image is carried out; anything else returns without
  // drawing.
  if (impl_->painter == nullptr || image == nullptr || rop != SRCCOPY) return;
  impl_->painter->save();
  // Source mode replaces the target's pixels, transparency included, instead of blending over
  // them.
  impl_->painter->setCompositionMode(QPainter::CompositionMode_Source);
  impl_->painter->drawImage(QPoint(x, y), *image, QRect(sx, sy, width, height));
  impl_->painter->restore();
}

COLORREF CUiDC::GetPixel(int x, int y) const {
  const QImage* image = impl_->image.get();
  // A context without an image, or a point outside it, answers CLR_INVALID; on a width of 10 the
  // last valid x is 9.
  if (image == nullptr || !image->rect().contains(x, y)) return CLR_INVALID;
  return FromQColor(QColor(image->pixel(x, y)));
}

}  // namespace ui
