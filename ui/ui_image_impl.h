#pragma once
// The toolkit side of CUiImage; only this layer includes it.

#include <QImage>

#include "ui/ui_image.h"

namespace ui {

struct UiImageImpl {
  std::shared_ptr<const std::vector<char>> bytes;
  QImage image;
};

}  // namespace ui
