#pragma once
// The process-wide fonts, one per face name (its first 31 bytes) and Win32
// height, made on first request. User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/drawing/ui_font.h"

class CFontCache {
 public:
  // The cache, made by the first call.
  static CFontCache& Instance();
  // The normal-weight font of GBK `face` and Win32 `height`; faces equal in
  // their first 31 bytes share the font made for the first request.
  ui::CUiFont* GetFont(const char* face, int height);
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string face;  // at most 31 bytes
    int32_t height;
    ui::CUiFont* font;
  };
  std::vector<Entry> entries_;  // sorted by face byte by byte, then height
};
