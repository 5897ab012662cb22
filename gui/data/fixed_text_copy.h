#pragma once
// Copies into the fixed text fields of the pool's records.

#include <cstddef>
#include <cstring>

namespace gui_data {

// Copies `text` (null: "") into `to`, keeping at most `limit` bytes and
// never more than N - 1, zero-filling the rest.
template <size_t N>
void CopyFixed(char (&to)[N], const char* text, size_t limit = N - 1) {
  const size_t room = limit < N - 1 ? limit : N - 1;
  std::memset(to, 0, N);
  if (text != nullptr) std::memcpy(to, text, strnlen(text, room));
}

}  // namespace gui_data
