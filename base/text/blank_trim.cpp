#include "base/text/blank_trim.h"

#include "base/text/gbk.h"

namespace base {
namespace {

// The length of the character at `at` of `text`: 2 for a lead byte that has
// a byte after it, else 1.
size_t CharLengthAt(std::string_view text, size_t at) {
  return IsGbkLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool IsBlankChar(std::string_view c) {
  if (c.size() == 2) return c == "\xA1\xA1";  // the full-width space
  return c[0] == ' ' || c[0] == '\t' || c[0] == '\r' || c[0] == '\n';
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  size_t start = std::string_view::npos, end = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t length = CharLengthAt(text, at);
    if (!IsBlankChar(text.substr(at, length))) {
      if (start == std::string_view::npos) start = at;
      end = at + length;
    }
    at += length;
  }
  return start == std::string_view::npos ? std::string_view() : text.substr(start, end - start);
}

}  // namespace base
