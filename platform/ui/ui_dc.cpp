/*
 * Carries out Win32-style drawing calls with a QPainter. The setters only record colours and mode
 * in UiDcImpl, and DrawText applies them when it draws; TextOut measures the text and passes it on
 * to DrawText. Without a painter, fills and text do nothing, while colours and measuring still
 * work.
 */
#include "platform/ui/ui_dc.h"

#include <QFontMetrics>
#include <QPainter>

#include "platform/ui/ui_dc_impl.h"
#include "platform/ui/ui_text.h"

namespace ui {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

CUiDC::CUiDC(std::unique_ptr<UiDcImpl> impl) : impl_(std::move(impl)) {}
CUiDC::~CUiDC() = default;

COLORREF CUiDC::SetTextColor(COLORREF color) {
  COLORREF old = impl_->text;
  impl_->text = color;
  // Set even if the colour is unchanged, so a deliberate choice of the default can be told from
  // none.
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

COLORREF CUiDC::GetTextColor() const { return impl_->text; }
COLORREF CUiDC::GetBkColor() const { return impl_->background; }
bool CUiDC::CanDraw() const { return impl_->painter != nullptr; }

void CUiDC::FillSolidRect(const UiRect& r, COLORREF color) {
  if (impl_->painter == nullptr) return;
  impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(color));
}

void CUiDC::DrawText(const char* text, const UiRect& r, uint32_t format) {
  if (impl_->painter == nullptr) return;
  QRect box(r.left, r.top, r.Width(), r.Height());
  // Opaque mode fills the whole rectangle, not just the area behind the glyphs.
  if (impl_->bk_mode == OPAQUE) impl_->painter->fillRect(box, ToQColor(impl_->background));
  int flags = Qt::TextSingleLine;
  // DT_CENTER wins if DT_RIGHT is given too.
  flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
  impl_->painter->setPen(ToQColor(impl_->text));
  impl_->painter->drawText(box, flags, UiText::ToQt(text));
}

void CUiDC::TextOut(int x, int y, const char* text) {
  UiPoint size = GetTextExtent(text);
  DrawText(text, UiRect{x, y, x + size.x, y + size.y}, DT_LEFT);
}

UiPoint CUiDC::GetTextExtent(const char* text) const {
  // A colour query has no painter, so its stored font is measured instead.
  QFontMetrics metrics(impl_->painter ? impl_->painter->font() : impl_->font);
  return UiPoint{metrics.horizontalAdvance(UiText::ToQt(text)), metrics.height()};
}

}  // namespace ui
