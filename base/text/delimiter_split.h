#pragma once
// The older splitters: cut a byte buffer into parts at delimiters, copying
// each part. Common rules: false, with `parts` untouched, for null bytes, a
// length <= 0, no delimiter or an empty one. Otherwise `parts` is emptied;
// each delimiter match closes the current part (empty parts included) and
// the rest after the last match is the final part. True when at least one
// delimiter matched; when none did, `parts` stays empty and the result is
// false, also for a non-empty input. A delimiter matches only when all its
// bytes lie inside the input.

#include <cstdint>
#include <string>
#include <vector>

namespace base {

// Delimiters taken in turn: the first closes the first part, the second the
// second, and so on, starting over after the last.
bool SplitBytesCycling(const char* bytes, int64_t length, const std::vector<std::vector<char>>& delimiters,
                       std::vector<std::vector<char>>& parts);
bool SplitTextCycling(const char* bytes, int64_t length, const std::vector<std::string>& delimiters,
                      std::vector<std::string>& parts);

// Every delimiter tested at each position in list order; the first match
// wins, so put a longer delimiter before its prefix ("\r\n" before "\r").
bool SplitBytesByAny(const char* bytes, int64_t length, const std::vector<std::vector<char>>& delimiters,
                     std::vector<std::vector<char>>& parts);
bool SplitTextByAny(const char* bytes, int64_t length, const std::vector<std::string>& delimiters,
                    std::vector<std::string>& parts);

// One delimiter (a byte string, or a NUL-terminated text; null is refused).
bool SplitBytes(const char* bytes, int64_t length, const std::vector<char>& delimiter,
                std::vector<std::vector<char>>& parts);
bool SplitBytesByText(const char* bytes, int64_t length, const char* delimiter, std::vector<std::vector<char>>& parts);
bool SplitTextByText(const char* bytes, int64_t length, const char* delimiter, std::vector<std::string>& parts);

}  // namespace base
