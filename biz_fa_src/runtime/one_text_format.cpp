/*
 * Expands a file-name format by hand in one pass, building the result in a local string so that a
 * refused format leaves the caller's string as it was.
 */
#include "biz_fa_src/runtime/one_text_format.h"

bool FormatOneText(const std::string& format, const std::string& text, size_t max_length, std::string* out) {
  std::string result;
  bool filled = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      result += format[i];
      continue;
    }
    // A lone % at the very end reads '\0' here and so ends in the refusal below.
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (next == '%') {
      result += '%';
    } else if (next == 's' && !filled) {
      result += text;
      filled = true;
    } else {
      return false;
    }
    ++i;
  }
  if (result.size() > max_length) result.resize(max_length);
  *out = result;
  return true;
}
