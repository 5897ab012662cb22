/*
 * Finds byte patterns with memmem and, on top of that, copies out what stands between two markers.
 */
#include "base/text/byte_search.h"

#include <string.h>

#include <algorithm>

namespace base {

const char* FindBytes(const char* buffer, int64_t length, const char* pattern, int64_t pattern_length) {
  // Checked before the casts below, which would turn a negative length into a huge size.
  if (buffer == nullptr || pattern == nullptr || length <= 0 || pattern_length <= 0) return nullptr;
  return static_cast<const char*>(
      memmem(buffer, static_cast<size_t>(length), pattern, static_cast<size_t>(pattern_length)));
}

int32_t ExtractBytesBetween(const char* buffer, int64_t length, const char* first, int64_t first_length,
                            const char* second, int64_t second_length, char* out, int64_t out_size) {
  const char* start = FindBytes(buffer, length, first, first_length);
  if (start == nullptr) return -1;
  start += first_length;
  // Searches only past the first marker; with no bytes left there the length is 0 and the result
  // is -2.
  const char* stop = FindBytes(start, buffer + length - start, second, second_length);
  if (stop == nullptr) return -2;
  if (out == nullptr || out_size <= 0) return 0;
  // The INT32_MAX cap keeps the count within the return type.
  const int64_t copied = std::min<int64_t>(stop - start, std::min<int64_t>(out_size, INT32_MAX));
  memcpy(out, start, static_cast<size_t>(copied));
  return static_cast<int32_t>(copied);
}

}  // namespace base
