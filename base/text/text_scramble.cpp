/*
 * Subtracts the key from the bytes, then reverses them, within the caller's buffer.
 */
#include "base/text/text_scramble.h"

#include <algorithm>
#include <cstring>

namespace base {

char* DescrambleText(char* text) {
  if (text == nullptr) return text;
  // Taken before the loop, since a byte of 0x5A becomes zero there.
  const size_t length = strlen(text);
  for (size_t i = 0; i < length; ++i) {
    text[i] = static_cast<char>(static_cast<uint8_t>(text[i]) - kScrambleKey);
  }
  std::reverse(text, text + length);
  return text;
}

}  // namespace base
