/*
 * Builds a journal's name in one pass over the format, copying plain text and filling conversions
 * by hand, then checks the finished text as a path before the caller's string is set.
 */
#include "biz_fa_src/user/zel_user_journal_name.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr size_t kMaxName = 511;

// Appends the integer conversion at format[*at] ("0", width digits, "d")
// filled with `value`; false when it is no such conversion.
bool AppendNumber(const std::string& format, size_t* at, int32_t value, std::string* text) {
  size_t i = *at;
  const bool zero = i < format.size() && format[i] == '0';
  if (zero) ++i;
  int width = 0;
  // Stopping once the width reaches 100 keeps long digit runs from overflowing it; the check below
  // then refuses them.
  while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])) != 0 && width < 100) {
    width = width * 10 + (format[i] - '0');
    ++i;
  }
  if (i >= format.size() || format[i] != 'd' || width >= 100) return false;
  char number[128];
  // A width of at most 99 fits the buffer; 7 under "%08d" gives "00000007".
  std::snprintf(number, sizeof(number), zero ? "%0*d" : "%*d", width, value);
  text->append(number);
  *at = i + 1;
  return true;
}

}  // namespace

bool FormatJournalName(const std::string& format, const std::string& folder, const int32_t* numbers, int count,
                       std::string* out) {
  std::string text;
  int used = -1;  // -1 until the folder's "%s" was filled
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      text.push_back(format[i]);
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      text.push_back('%');
    } else if (used < 0 && i < format.size() && format[i] == 's') {
      text += folder;
      used = 0;
    } else if (used >= 0 && used < count && AppendNumber(format, &i, numbers[used], &text)) {
      ++used;
      // AppendNumber left i past the "d", so without this step the loop's own increment would drop
      // the next character, such as the dot in "%d.act".
      --i;
    } else {
      return false;
    }
  }
  const std::string prefix = folder + "/";
  // The 4 is the length of ".act", so "d/.act" fails for want of a name.
  const bool inside = used >= 0 && text.size() > prefix.size() + 4 && text.compare(0, prefix.size(), prefix) == 0 &&
                      text.find('/', prefix.size()) == std::string::npos;
  if (!inside || text.size() > kMaxName || text.compare(text.size() - 4, 4, ".act") != 0) return false;
  *out = text;
  return true;
}
