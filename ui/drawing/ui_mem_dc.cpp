#include "ui/drawing/ui_mem_dc.h"

#include <cstddef>

#include "base/system/huge_pages.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_internal.h"

namespace ui {

namespace {

// Bitmaps from this size on take their pixels in huge pages: on a machine
// where each first touch of a 4 KiB page faults, the white fill of a fresh
// bitmap of a megabyte or more costs far more in faults than in writing
// (the face page's is 1.6 MB). Below it the rounding up to 2 MiB would waste
// too much.
constexpr size_t kHugePageBitmapMin = size_t{1} << 20;
// Beyond this the toolkit's own allocation decides (and refuses) as before.
constexpr size_t kHugePageBitmapMax = size_t{1} << 30;

struct PixelRoom {
  void* pixels;
  size_t bytes;
};

void UnmapPixels(void* info) {
  auto* room = static_cast<PixelRoom*>(info);
  base::UnmapHugePageRoom(room->pixels, room->bytes);
  delete room;
}

// An RGB32 bitmap of `width` × `height` (both at least 1) whose pixels are
// not yet set; the same bitmap as the toolkit makes, whatever holds it.
QImage NewRgb32Image(int width, int height) {
  const size_t line = static_cast<size_t>(width) * 4;  // RGB32 lines are whole words
  const size_t bytes = line * static_cast<size_t>(height);
  if (bytes < kHugePageBitmapMin || bytes > kHugePageBitmapMax) return QImage(width, height, QImage::Format_RGB32);
  void* pixels = base::MapHugePageRoom(bytes);
  if (pixels == nullptr) return QImage(width, height, QImage::Format_RGB32);
  auto* room = new PixelRoom{pixels, bytes};
  QImage image(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(line), QImage::Format_RGB32,
               UnmapPixels, room);
  if (!image.isNull()) return image;
  UnmapPixels(room);  // an image that was not made never calls it
  return QImage(width, height, QImage::Format_RGB32);
}

}  // namespace

CUiMemDC::CUiMemDC(int width, int height) : CUiDC(std::make_unique<UiDcImpl>()) {
  Impl()->font = DialogFont();
  Resize(width, height);
}

void CUiMemDC::Resize(int width, int height) {
  UiDcImpl& impl = *Impl();
  impl.own_painter.reset();
  impl.image = std::make_unique<QImage>(NewRgb32Image(std::max(width, 1), std::max(height, 1)));
  impl.image->fill(Qt::white);
  impl.own_painter = std::make_unique<QPainter>(impl.image.get());
  impl.own_painter->setFont(impl.font);
  impl.painter = impl.own_painter.get();
}

int CUiMemDC::Width() const { return Impl()->image->width(); }
int CUiMemDC::Height() const { return Impl()->image->height(); }

}  // namespace ui
