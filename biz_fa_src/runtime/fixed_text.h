#pragma once
// Copies between fixed text fields of records: a destination field of N
// bytes keeps at most N-1 bytes and is zero-filled after them. A source
// field ends at its zero or at its own end, so a record whose field lacks
// a zero is never read past.

#include <cstddef>
#include <cstring>

#include "platform/gbk.h"

namespace fixed_text {

// The length of the longest start of the `length` bytes of `text` that fits
// in `room` bytes and ends at a whole GBK character.
inline size_t WholeGbkLength(const char* text, size_t length, size_t room) {
  size_t kept = 0;
  while (kept < length) {
    const bool lead = platform::IsGbkLeadByte(static_cast<unsigned char>(text[kept])) && kept + 1 < length;
    const size_t step = lead ? 2 : 1;
    if (kept + step > room) break;
    kept += step;
  }
  return kept;
}

// Copies the first `length` bytes of `text` into `to` (N bytes), cut to N-1.
template <size_t N>
void CopyBytes(char (&to)[N], const char* text, size_t length) {
  const size_t kept = length < N - 1 ? length : N - 1;
  std::memcpy(to, text, kept);
  std::memset(to + kept, 0, N - kept);
}

// Copies the text of field `from` into field `to`.
template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M]) {
  CopyBytes(to, from, strnlen(from, M));
}

// Copies the `name` of `record` into `to`; leaves `to` as it is when there
// is no record.
template <size_t N, class Record>
void CopyNameOf(char (&to)[N], const Record* record) {
  if (record != nullptr) CopyText(to, record->name);
}

// Writes `prefix` followed by the text of field `from` into `to`, cut to
// the width of `to` before a double-byte character that does not fit whole.
template <size_t N, size_t M>
void CopyPrefixed(char (&to)[N], const char* prefix, const char (&from)[M]) {
  char joined[N + M] = {};
  const size_t prefix_length = strnlen(prefix, N);
  std::memcpy(joined, prefix, prefix_length);
  const size_t text_length = strnlen(from, M);
  std::memcpy(joined + prefix_length, from, text_length);
  CopyBytes(to, joined, WholeGbkLength(joined, prefix_length + text_length, N - 1));
}

}  // namespace fixed_text
