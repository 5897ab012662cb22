/*
 * Decodes a picture once, when it is constructed, and keeps the encoded bytes beside the result;
 * null, empty or undecodable bytes leave a null image, which IsValid reports and whose width and
 * height are 0.
 */
#include "ui/ui_image.h"

#include "ui/ui_image_impl.h"

namespace ui {

CUiImage::CUiImage(std::shared_ptr<const std::vector<char>> bytes) : impl_(std::make_unique<UiImageImpl>()) {
  impl_->bytes = std::move(bytes);
  if (impl_->bytes != nullptr && !impl_->bytes->empty()) {
    const auto* data = reinterpret_cast<const uchar*>(impl_->bytes->data());
    impl_->image.loadFromData(data, static_cast<int>(impl_->bytes->size()));
  }
}

CUiImage::~CUiImage() = default;

bool CUiImage::IsValid() const { return !impl_->image.isNull(); }
int CUiImage::GetWidth() const { return impl_->image.width(); }
int CUiImage::GetHeight() const { return impl_->image.height(); }
const std::shared_ptr<const std::vector<char>>& CUiImage::Bytes() const { return impl_->bytes; }

}  // namespace ui
