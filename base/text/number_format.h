#pragma once
// Number texts, formatted independent of the user's locale.

#include <cstddef>
#include <cstdint>
#include <string>

namespace base {

// `number` with `decimals` digits after the point when `decimals` > 0, else
// the number cut toward zero; at most 31 characters.
std::string FormatNumber(double number, int decimals);

// Writes `number` with `decimals` digits after the point into `buffer`
// (`size` bytes, always terminated, cut when longer), its integer digits
// grouped by `group_size` with `separator` ("1,234,567.5"); a text without a
// point (decimals <= 0) and a group size below 1 give no separators. Returns
// `buffer`; a null buffer or a size of 0 is left alone.
char* FormatGroupedNumber(double number, char* buffer, size_t size, int decimals, int group_size, char separator);

// True when `text` is not empty, does not begin with '.', and holds only
// digits and points (several points pass). Null gives false.
bool IsDecimalText(const char* text);

// `value` rounded half away from zero; values beyond the 64-bit range give
// its nearest end, NaN gives 0.
int64_t RoundToInt64(double value);

}  // namespace base
