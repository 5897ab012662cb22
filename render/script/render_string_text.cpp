/*
 * Turns views of script tokens into values: quoted strings into plain bytes, digit runs into
 * int32_t. Both functions cut their bytes with LRViewText and keep no state between calls.
 */
#include "render/script/render_string_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

std::string RenderStringText(const char* script, LRTextView view) {
  std::string_view quoted = LRViewText(script, view);
  std::string text;
  // Anything shorter than two bytes cannot hold both quotes, and size() - 2 below would wrap
  // round.
  if (quoted.size() < 2) return text;
  std::string_view body = quoted.substr(1, quoted.size() - 2);
  text.reserve(std::min(body.size(), kRenderStringTextMax));
  for (size_t i = 0; i < body.size() && text.size() < kRenderStringTextMax; ++i) {
    auto c = static_cast<unsigned char>(body[i]);
    // Tested before the backslash: in the bytes 81 5C 6E, the pair 81 5C is copied and 6E follows
    // as itself.
    if (c >= 0x81 && c <= 0xFE && i + 1 < body.size()) {
      if (text.size() + 2 > kRenderStringTextMax) break;
      text += body[i];
      text += body[++i];
    } else if (c == '\\' && i + 1 < body.size()) {
      text += body[++i];
    } else {
      text += body[i];
    }
  }
  return text;
}

int32_t RenderIntValue(const char* script, LRTextView view) {
  std::string_view digits = LRViewText(script, view);
  uint64_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  // from_chars leaves value at 0 when the digits overflow 64 bits, so the error is tested as well
  // as the size. A token without leading digits gives 0.
  if (error == std::errc::result_out_of_range || value > kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}
