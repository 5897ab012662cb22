/*
 * A drawing surface in memory: an image of at least 1 by 1 pixel with its own painter, made anew
 * and white by each Resize.
 */
#include "ui/ui_mem_dc.h"

#include "ui/ui_dc_impl.h"
#include "ui/ui_internal.h"

namespace ui {

CUiMemDC::CUiMemDC(int width, int height) : CUiDC(std::make_unique<UiDcImpl>()) {
  Impl()->font = DialogFont();
  Resize(width, height);
}

void CUiMemDC::Resize(int width, int height) {
  UiDcImpl& impl = *Impl();
  // The painter must end before the image it paints on is replaced.
  impl.own_painter.reset();
  impl.image = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  impl.image->fill(Qt::white);
  impl.own_painter = std::make_unique<QPainter>(impl.image.get());
  impl.own_painter->setFont(impl.font);
  impl.painter = impl.own_painter.get();
}

int CUiMemDC::Width() const { return Impl()->image->width(); }
int CUiMemDC::Height() const { return Impl()->image->height(); }

}  // namespace ui
