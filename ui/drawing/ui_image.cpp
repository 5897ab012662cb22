/*
 * Decodes a picture's encoded bytes once, in the CUiImage constructor, and answers validity and
 * size from that stored result. The constructor keeps the shared buffer whether or not decoding
 * succeeds, so Bytes returns it even for a picture that is not valid.
 */
#include "ui/drawing/ui_image.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

#include "ui/drawing/ui_image_impl.h"

namespace ui {

QImage DecodeImageBytes(const uchar* data, int size) {
  static constexpr uchar kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  QImage image;
  if (data == nullptr || size <= 0) return image;
  // The length test comes first so that memcmp stays inside the buffer; seven bytes go straight to
  // loadFromData.
  if (size >= static_cast<int>(sizeof kPngSignature) && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0) {
    // fromRawData does not copy, so data must stay alive while the reader uses it.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The same reader loadFromData ends in, named rather than probed for.
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    if (reader.read(&image)) return image;
    image = QImage();
  }
  image.loadFromData(data, size);
  return image;
}

CUiImage::CUiImage(std::shared_ptr<const std::vector<char>> bytes) : impl_(std::make_unique<UiImageImpl>()) {
  impl_->bytes = std::move(bytes);
  if (impl_->bytes != nullptr && !impl_->bytes->empty()) {
    const auto* data = reinterpret_cast<const uchar*>(impl_->bytes->data());
    impl_->image = DecodeImageBytes(data, static_cast<int>(impl_->bytes->size()));
  }
}

CUiImage::~CUiImage() = default;

bool CUiImage::IsValid() const { return !impl_->image.isNull(); }
int CUiImage::GetWidth() const { return impl_->image.width(); }
int CUiImage::GetHeight() const { return impl_->image.height(); }
const std::shared_ptr<const std::vector<char>>& CUiImage::Bytes() const { return impl_->bytes; }

}  // namespace ui
