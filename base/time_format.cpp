/*
 * Turns counts of seconds into date and time text. A count is first broken down into calendar
 * fields, in UTC unless the caller asks for local time, and the fields are then printed into a
 * bounded buffer. A count of 0 means the current moment where only the date or only the time is
 * printed, but stays 1970-01-01 00:00:00 UTC where both are.
 */
#include "base/time_format.h"

#include <cstdio>

namespace base {
namespace {

constexpr size_t kTextRoom = 80;  // room for any int fields; real dates take 19

// snprintf that reports -1 when the text was cut, as the callers expect.
template <typename... Args>
int FormatInto(char* buffer, size_t size, const char* format, Args... args) {
  if (buffer == nullptr || size == 0) return -1;
  const int length = snprintf(buffer, size, format, args...);
  // snprintf returns the length of the whole text without its terminator, so a length equal to
  // size is already a cut: a 10-character date needs a size of 11.
  return length < 0 || static_cast<size_t>(length) >= size ? -1 : length;
}

std::string DateTimeText(const struct tm& f) {
  char text[kTextRoom];
  FormatInto(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
             f.tm_min, f.tm_sec);
  return text;
}

}  // namespace

struct tm TimeFields(int64_t value, bool local, bool zero_is_now) {
  const time_t t = (zero_is_now && value == 0) ? time(nullptr) : static_cast<time_t>(value);
  struct tm fields = {};
  if (local) {
    // POSIX does not require localtime_r to read TZ, so without this call a changed zone could go
    // unnoticed.
    tzset();
    localtime_r(&t, &fields);
  } else {
    gmtime_r(&t, &fields);
  }
  return fields;
}

std::string FormatDateTime(int32_t value, bool local) {
  // Negative values print as 0 here, while FormatDateTimeInto takes them as they are: -1 gives
  // 1969-12-31 23:59:59.
  return DateTimeText(TimeFields(value < 0 ? 0 : value, local, false));
}

char* FormatDateTimeInto(char* buffer, size_t size, int32_t value) {
  const struct tm f = TimeFields(value, false, false);
  // The result is dropped, so the caller gets the buffer back whether or not the text was cut.
  FormatInto(buffer, size, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour,
             f.tm_min, f.tm_sec);
  return buffer;
}

std::string FormatDate(int32_t value) {
  char text[kTextRoom];
  FormatDateInto(text, sizeof text, value);
  return text;
}

int FormatDateInto(char* buffer, size_t size, int32_t value) {
  const struct tm f = TimeFields(value, false, true);
  return FormatInto(buffer, size, "%04d-%02d-%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
}

std::string FormatTime(int32_t value) {
  char text[kTextRoom];
  FormatTimeInto(text, sizeof text, value);
  return text;
}

int FormatTimeInto(char* buffer, size_t size, int32_t value) {
  const struct tm f = TimeFields(value, false, true);
  return FormatInto(buffer, size, "%02d:%02d:%02d", f.tm_hour, f.tm_min, f.tm_sec);
}

const char* WeekdayName(int index, bool chinese) {
  static const char* const kChinese[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  static const char* const kEnglish[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Index 0 is Sunday, as in tm_wday; an index outside 0 to 6 gives empty text, not null.
  if (index < 0 || index > 6) return "";
  return chinese ? kChinese[index] : kEnglish[index];
}

}  // namespace base
