/*
 * Cuts a buffer into the parts between delimiters, copied out as strings or byte vectors. Each
 * public function turns its delimiters into views and hands them to Split with a mode; Split walks
 * the bytes from left to right and asks MatchAt at each position.
 */
#include "base/text/delimiter_split.h"

#include <string_view>

namespace base {
namespace {

// With "," and ";" in turn, "a;b,c" gives "a;b" and "c", since ';' is not looked for until a ','
// was found; kAny gives "a", "b" and "c".
enum class Mode { kCycling, kAny };

// The views point into the caller's delimiters, which must stay alive and unchanged during the
// split.
template <typename Delimiter>
std::vector<std::string_view> Views(const std::vector<Delimiter>& delimiters) {
  std::vector<std::string_view> views;
  for (const Delimiter& d : delimiters) views.emplace_back(d.data(), d.size());
  return views;
}

// Length of the delimiter matching at `at`, or 0; `turn` is the cycling index.
size_t MatchAt(std::string_view input, size_t at, const std::vector<std::string_view>& delimiters, Mode mode,
               size_t turn) {
  const std::string_view rest = input.substr(at);
  if (mode == Mode::kCycling) return rest.starts_with(delimiters[turn]) ? delimiters[turn].size() : 0;
  // List order decides, not length: with "a" before "ab", the text "ab" matches only "a".
  for (std::string_view d : delimiters) {
    if (rest.starts_with(d)) return d.size();
  }
  return 0;
}

template <typename Part>
bool Split(const char* bytes, int64_t length, const std::vector<std::string_view>& delimiters, Mode mode,
           std::vector<Part>& parts) {
  if (bytes == nullptr || length <= 0 || delimiters.empty()) return false;
  // An empty delimiter would match with length 0, which MatchAt also uses for no match.
  for (std::string_view d : delimiters) {
    if (d.empty()) return false;
  }
  // Refused arguments leave `parts` as it was, while a scan without a match leaves it empty.
  // `bytes` must not point into `parts`, whose contents are destroyed here.
  parts.clear();
  const std::string_view input(bytes, static_cast<size_t>(length));
  size_t part = 0, turn = 0, at = 0;
  bool matched = false;
  while (at < input.size()) {
    const size_t match = MatchAt(input, at, delimiters, mode, turn);
    if (match == 0) {
      ++at;
      continue;
    }
    parts.emplace_back(bytes + part, bytes + at);
    matched = true;
    at += match;
    part = at;
    turn = (turn + 1) % delimiters.size();
  }
  // The rest after the last delimiter is a part even when empty: "a," gives "a" and "".
  if (matched) parts.emplace_back(bytes + part, bytes + at);
  return matched;
}

std::vector<std::string_view> TextView(const char* delimiter) {
  // A string_view must not be built from null; the empty list makes Split answer false instead.
  if (delimiter == nullptr) return {};
  return {std::string_view(delimiter)};
}

}  // namespace

bool SplitBytesCycling(const char* bytes, int64_t length, const std::vector<std::vector<char>>& delimiters,
                       std::vector<std::vector<char>>& parts) {
  return Split(bytes, length, Views(delimiters), Mode::kCycling, parts);
}

bool SplitTextCycling(const char* bytes, int64_t length, const std::vector<std::string>& delimiters,
                      std::vector<std::string>& parts) {
  return Split(bytes, length, Views(delimiters), Mode::kCycling, parts);
}

bool SplitBytesByAny(const char* bytes, int64_t length, const std::vector<std::vector<char>>& delimiters,
                     std::vector<std::vector<char>>& parts) {
  return Split(bytes, length, Views(delimiters), Mode::kAny, parts);
}

bool SplitTextByAny(const char* bytes, int64_t length, const std::vector<std::string>& delimiters,
                    std::vector<std::string>& parts) {
  return Split(bytes, length, Views(delimiters), Mode::kAny, parts);
}

bool SplitBytes(const char* bytes, int64_t length, const std::vector<char>& delimiter,
                std::vector<std::vector<char>>& parts) {
  // With a single delimiter the turn never changes, so either mode would give the same parts.
  return Split(bytes, length, {std::string_view(delimiter.data(), delimiter.size())}, Mode::kAny, parts);
}

bool SplitBytesByText(const char* bytes, int64_t length, const char* delimiter, std::vector<std::vector<char>>& parts) {
  return Split(bytes, length, TextView(delimiter), Mode::kAny, parts);
}

bool SplitTextByText(const char* bytes, int64_t length, const char* delimiter, std::vector<std::string>& parts) {
  return Split(bytes, length, TextView(delimiter), Mode::kAny, parts);
}

}  // namespace base
