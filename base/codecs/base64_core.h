#pragma once
// The Base64 encoding both encoders share (RFC 4648 standard alphabet, "="
// padding): the plain one (CBase64) and the one with line breaks
// (Base64EncodeLines).

#include <cstddef>
#include <cstdint>

namespace base {

// The length of the Base64 text of `count` bytes: 4 * ceil(count / 3).
constexpr size_t Base64TextLength(size_t count) { return (count + 2) / 3 * 4; }

// Writes the Base64 text of the `count` bytes at `bytes` to `out`, which has
// room for Base64TextLength(count) characters (no terminator is written); a
// final one or two bytes give a group padded with "=". Answers the end of
// what was written.
char* Base64EncodeTo(const uint8_t* bytes, size_t count, char* out);

}  // namespace base
