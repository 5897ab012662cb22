#pragma once
// The toolkit side of CUiImage; only this layer includes it.

#include <QImage>

#include "ui/drawing/ui_image.h"

namespace ui {

// The picture in `size` bytes, null when they do not decode. A PNG is read
// by the toolkit's own reader without probing the format plug-ins: the
// first probe loads every plug-in, which a program start would pay for its
// first picture. Other formats go through the plug-ins as before.
QImage DecodeImageBytes(const uchar* data, int size);

struct UiImageImpl {
  std::shared_ptr<const std::vector<char>> bytes;
  QImage image;
};

}  // namespace ui
