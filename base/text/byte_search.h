#pragma once
// Searches in byte buffers that may hold NUL bytes.

#include <cstdint>

namespace base {

// The first position in `buffer` where all of `pattern` stands; null when a
// pointer is null, a length is <= 0 or there is no such position.
const char* FindBytes(const char* buffer, int64_t length, const char* pattern, int64_t pattern_length);

// Copies the bytes between the first `first` marker and the first `second`
// marker after it into `out`, at most `out_size` of them (no terminator).
// Returns the number copied, -1 when the first marker is missing, -2 when
// the second is missing after it. A null `out` takes nothing.
int32_t ExtractBytesBetween(const char* buffer, int64_t length, const char* first, int64_t first_length,
                            const char* second, int64_t second_length, char* out, int64_t out_size);

}  // namespace base
