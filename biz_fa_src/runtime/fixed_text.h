#pragma once
// Copies between fixed text fields of records, on the one copy into a fixed
// field (base/text/fixed_field.h): a destination field of N bytes keeps at most
// N-1 bytes, cut on a whole GBK character, and is zero-filled after them.

#include <cstddef>
#include <cstring>
#include <string_view>

#include "base/text/fixed_field.h"

namespace fixed_text {

// Copies the `name` of `record` into `to`; leaves `to` as it is when there
// is no record.
template <size_t N, class Record>
void CopyNameOf(char (&to)[N], const Record* record) {
  if (record != nullptr) base::CopyToField(to, record->name);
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
  base::CopyToField(to, std::string_view(joined, prefix_length + text_length));
}

}  // namespace fixed_text
