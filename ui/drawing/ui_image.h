#pragma once
// A picture decoded from bytes (PNG, JPEG, BMP, GIF). The bytes are shared:
// several pictures may be made over one buffer. A picture that cannot be
// decoded still exists; its size is 0 and drawing it fails.

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {

struct UiImageImpl;

class CUiImage {
 public:
  // A picture over `bytes`, decoded now.
  explicit CUiImage(std::shared_ptr<const std::vector<char>> bytes);
  ~CUiImage();
  CUiImage(const CUiImage&) = delete;
  CUiImage& operator=(const CUiImage&) = delete;

  // True when the bytes decoded to a picture.
  bool IsValid() const;
  int GetWidth() const;
  int GetHeight() const;
  // The buffer the picture was made from.
  const std::shared_ptr<const std::vector<char>>& Bytes() const;

  UiImageImpl* Impl() const { return impl_.get(); }

 private:
  std::unique_ptr<UiImageImpl> impl_;
};

}  // namespace ui
