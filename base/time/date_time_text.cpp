#include "base/time/date_time_text.h"

#include <cstdint>
#include <cstring>

namespace base {
namespace {

// Each form as a pattern: 'Y' the year in at least 4 digits, 'M', 'D', 'h',
// 'm' and 's' the other fields in at least 2, anything else as it stands.
const char* PatternOf(DateTimeForm form) {
  switch (form) {
    case DateTimeForm::kDateTime: return "Y-M-D h:m:s";
    case DateTimeForm::kDateTimeHM: return "Y-M-D h:m";
    case DateTimeForm::kDateTimeDots: return "Y-M-D h.m.s";
    case DateTimeForm::kDateTimeDashes: return "Y-M-D h-m-s";
    case DateTimeForm::kDate: return "Y-M-D";
    case DateTimeForm::kClock: return "h:m:s";
    case DateTimeForm::kMonthDayClock: return "M-D h:m:s";
  }
  return "";
}

// Writes `value` as printf's "%0<width>d" writes it (the sign counts towards
// the width, zeros go after it); answers the end of what was written.
char* PutPadded(char* out, int value, int width) {
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    *out++ = '-';
    --width;
  }
  for (int i = count; i < width; ++i) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  return out;
}

// Writes the whole text into `out` (kDateTimeTextRoom bytes, not
// terminated); answers its length.
size_t PutText(DateTimeForm form, const DateTimeFields& f, char* out) {
  char* p = out;
  for (const char* c = PatternOf(form); *c != '\0'; ++c) {
    switch (*c) {
      case 'Y': p = PutPadded(p, f.year, 4); break;
      case 'M': p = PutPadded(p, f.month, 2); break;
      case 'D': p = PutPadded(p, f.day, 2); break;
      case 'h': p = PutPadded(p, f.hour, 2); break;
      case 'm': p = PutPadded(p, f.minute, 2); break;
      case 's': p = PutPadded(p, f.second, 2); break;
      default: *p++ = *c; break;
    }
  }
  return static_cast<size_t>(p - out);
}

}  // namespace

int FormatDateTimeText(DateTimeForm form, const DateTimeFields& fields, char* out, size_t size) {
  if (out == nullptr || size == 0) return -1;
  char text[kDateTimeTextRoom];
  const size_t length = PutText(form, fields, text);
  const size_t kept = length < size ? length : size - 1;
  std::memcpy(out, text, kept);
  out[kept] = '\0';
  return kept == length ? static_cast<int>(length) : -1;
}

std::string DateTimeText(DateTimeForm form, const DateTimeFields& fields) {
  char text[kDateTimeTextRoom];
  return std::string(text, PutText(form, fields, text));
}

}  // namespace base
