#pragma once
// Cutting texts of the owner-drawn controls to the width of their buffers.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/gbk.h"

namespace gui_controls {

// The longest start of `text` of at most `max_bytes` bytes that ends on a
// whole GBK character (a cut never leaves half of one).
inline std::string CutGbk(std::string_view text, size_t max_bytes) {
  size_t end = 0;
  while (end < text.size()) {
    const bool pair = base::IsGbkLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size();
    const size_t next = end + (pair ? 2 : 1);
    if (next > max_bytes) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

// Copies `text` (read as a C string: up to its first NUL) into the fixed
// field `field`, cut to at most `max_bytes` bytes on a whole GBK character
// and terminated.
template <size_t N>
void CopyCutGbk(char (&field)[N], std::string_view text, size_t max_bytes = N - 1) {
  const std::string cut = CutGbk(text.substr(0, text.find('\0')), std::min(max_bytes, N - 1));
  std::memcpy(field, cut.c_str(), cut.size() + 1);
}

}  // namespace gui_controls
