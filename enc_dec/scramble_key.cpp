/*
 * Turns the two hex texts of a setting entry into a usable key. Everything is built in a local
 * value and stored only after the last check, so a refusal leaves the caller's key alone.
 */
#include "enc_dec/scramble_key.h"

#include <cstring>

namespace enc_dec {
namespace {

// The value of one hex digit, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `count` bytes of two hex digits each from exactly 2 * count digits.
bool ParseHexBytes(const char* text, uint8_t* out, size_t count) {
  if (text == nullptr || std::strlen(text) != 2 * count) return false;
  for (size_t i = 0; i < count; ++i) {
    const int high = HexDigit(text[2 * i]);
    const int low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    out[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return true;
}

}  // namespace

bool ParseScrambleKey(const char* key_text, const char* substitution_text, ScrambleKey* out) {
  uint8_t key_bytes[4];
  ScrambleKey parsed;
  if (!ParseHexBytes(key_text, key_bytes, 4)) return false;
  if (!ParseHexBytes(substitution_text, parsed.forward, 256)) return false;
  bool seen[256] = {};
  for (int n = 0; n < 256; ++n) {
    const uint8_t to = parsed.forward[n];
    // 256 entries without a repeat must cover all 256 values, so this check alone proves a
    // permutation and leaves no inverse entry unset.
    if (seen[to]) return false;
    seen[to] = true;
    parsed.inverse[to] = static_cast<uint8_t>(n);
  }
  // "01020304" becomes 0x01020304, so byte 0 of a buffer meets 0x04.
  parsed.key = static_cast<uint32_t>(key_bytes[0]) << 24 | static_cast<uint32_t>(key_bytes[1]) << 16 |
               static_cast<uint32_t>(key_bytes[2]) << 8 | key_bytes[3];
  *out = parsed;
  return true;
}

}  // namespace enc_dec
