#pragma once
// Copies a text into a fixed text field of a record or buffer: a field of N
// bytes keeps at most N - 1 bytes of the text, cut before a double-byte GBK
// character that does not fit whole, and is zero-filled after them. A text is
// read up to its first NUL; a null text copies as "", and a text that is
// itself a fixed field ends at its zero or at its own end, so a record whose
// field lacks a zero is never read past.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace base {

// The length of the longest start of `text` of at most `room` bytes that
// ends on a whole GBK character (a lead byte that ends the text counts as a
// character of its own).
size_t WholeGbkLength(std::string_view text, size_t room);

// The longest start of `text` of at most `max_bytes` bytes that ends on a
// whole GBK character.
std::string CutGbk(std::string_view text, size_t max_bytes);

// Copies `text` into the `size` bytes at `field` (nothing when `size` is 0),
// keeping at most `limit` bytes of it, and answers the bytes kept.
size_t CopyToField(char* field, size_t size, std::string_view text, size_t limit = SIZE_MAX);
size_t CopyToField(char* field, size_t size, const char* text, size_t limit = SIZE_MAX);

// The same into a field of N bytes. `text` is a C string, a fixed field
// (char array), or anything that converts to std::string_view.
template <size_t N, class Text>
size_t CopyToField(char (&field)[N], const Text& text, size_t limit = N - 1) {
  if constexpr (std::is_array_v<Text>) {
    return CopyToField(field, N, std::string_view(text, strnlen(text, std::extent_v<Text>)), limit);
  } else if constexpr (std::is_convertible_v<const Text&, const char*>) {
    return CopyToField(field, N, static_cast<const char*>(text), limit);
  } else {
    return CopyToField(field, N, std::string_view(text), limit);
  }
}

// The text of a fixed text field: up to its terminator, never past its end
// (a field may fill its array without one).
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

// Whether two fixed text fields of N bytes hold the same text: compared up
// to their terminators, never past their end.
template <size_t N>
bool SameText(const char (&a)[N], const char (&b)[N]) {
  return std::strncmp(a, b, N) == 0;
}

}  // namespace base
