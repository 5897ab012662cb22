#pragma once
// Base64 text of binary data (RFC 4648 standard alphabet, "=" padding, no
// line breaks). Stateless: make one on the stack around a call.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CBase64 {
 public:
  CBase64() = default;

  // Resizes `out` to exactly 4 * ceil(count / 3) bytes and fills it with
  // the encoded text (no terminator); always true, an empty input giving an
  // empty vector (as does a null `bytes`).
  bool Base64Encode(const void* bytes, size_t count, std::vector<uint8_t>& out);
  // The same encoding as a text.
  std::string Base64EncodeToString(const void* bytes, size_t count);
  // Decodes `length` characters of `text` into `out`, resized to the length
  // the padding announces; decoding stops at the first character outside
  // the alphabet ("=" included), leaving the rest of `out` as the resize
  // left it. False, `out` untouched, when `text` is null or `length` is not
  // a positive multiple of 4.
  bool Base64Decode(const char* text, size_t length, std::vector<uint8_t>& out);
};
