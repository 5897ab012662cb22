/*
 * Cuts texts in one forward scan. The range forms store pointers into the caller's buffer, so
 * their results last only as long as that buffer; the string forms run the range form into a local
 * vector and copy from it. Path splitting and marker extraction work on their own and copy
 * directly.
 */
#include "base/text/text_split.h"

#include <algorithm>
#include <cstring>

#include "base/text/gbk.h"

namespace base {
namespace {

bool IsIdentifierByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

void AppendTexts(const std::vector<TextRange>& ranges, std::vector<std::string>& texts) {
  for (const TextRange& range : ranges) texts.emplace_back(range.begin, range.end);
}

}  // namespace

bool SplitIdentifiers(const char* text, size_t length, std::vector<TextRange>& ranges) {
  ranges.clear();
  if (text == nullptr) return true;
  const char* end = text + length;
  const char* p = text;
  while (p < end) {
    while (p < end && !IsIdentifierByte(*p)) ++p;
    const char* begin = p;
    while (p < end && IsIdentifierByte(*p)) ++p;
    // Separators at the end of the text leave p equal to begin, and no empty range is added.
    if (p > begin) ranges.push_back({begin, p});
  }
  return true;
}

bool SplitIdentifierStrings(const char* text, size_t length, std::vector<std::string>& texts) {
  std::vector<TextRange> ranges;
  SplitIdentifiers(text, length, ranges);
  // A null text gives no ranges, so `texts` stays as it was.
  AppendTexts(ranges, texts);
  return true;
}

bool SplitLines(const char* text, size_t length, std::vector<TextRange>& ranges) {
  ranges.clear();
  if (text == nullptr) return true;
  const char* end = text + length;
  const char* line = text;
  for (const char* p = text; p < end; ++p) {
    if (*p != '\n') continue;
    // p > line keeps p[-1] inside the current line. For a bare CR LF the CR is dropped too, which
    // leaves an empty line that the next check skips.
    const char* line_end = (p > line && p[-1] == '\r') ? p - 1 : p;
    if (line_end > line) ranges.push_back({line, line_end});
    line = p + 1;
  }
  if (end > line) ranges.push_back({line, end});
  return true;
}

bool SplitLineStrings(const char* text, size_t length, std::vector<std::string>& texts) {
  std::vector<TextRange> ranges;
  SplitLines(text, length, ranges);
  AppendTexts(ranges, texts);
  return true;
}

int SplitPathParts(const std::string& text, std::vector<std::string>& parts) {
  parts.clear();
  int separators = 0;
  size_t part = 0;
  // Steps by character length, so a trail byte equal to '\' is not compared.
  for (size_t i = 0; i < text.size(); i += GbkCharLength(text.c_str() + i)) {
    if (text[i] != '\\' && text[i] != '/') continue;
    parts.push_back(text.substr(part, i - part));
    part = i + 1;
    ++separators;
  }
  // Added even when empty, so there is one part more than separators: ".\a//b" gives ".", "a", "",
  // "b" and 3, and an empty text gives one empty part and 0.
  parts.push_back(text.substr(part));
  return separators;
}

bool ExtractBetween(const char* text, const char* start_marker, const char* end_marker, char* out, size_t size) {
  if (text == nullptr || start_marker == nullptr || end_marker == nullptr || out == nullptr || size == 0) {
    return false;
  }
  const size_t start_length = strlen(start_marker);
  // Only an early exit; the order of the markers is settled by the two searches.
  if (strlen(text) < start_length + strlen(end_marker)) return false;
  const char* start = strstr(text, start_marker);
  if (start == nullptr) return false;
  start += start_length;
  // Searching from behind the start marker means the two markers cannot overlap.
  const char* stop = strstr(start, end_marker);
  if (stop == nullptr) return false;
  // Keeps one byte for the terminator: ten bytes found with a size of 8 copy seven.
  const size_t copied = std::min(static_cast<size_t>(stop - start), size - 1);
  memcpy(out, start, copied);
  out[copied] = '\0';
  return true;
}

}  // namespace base
