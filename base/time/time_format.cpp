/*
 * Turns time values into text in two steps: TimeFields breaks a value down as UTC or local
 * standard time, and the date_time_text functions print the fields. The formatters differ in the
 * form they ask for and in how they treat 0 and negative values.
 */
#include "base/time/time_format.h"

#include "base/time/date_time_text.h"
#include "base/time/time_zone.h"

namespace base {

struct tm TimeFields(int64_t value, bool local, bool zero_is_now) {
  const time_t t = (zero_is_now && value == 0) ? time(nullptr) : static_cast<time_t>(value);
  struct tm fields = {};
  if (local) return LocalStandardFields(t);
  gmtime_r(&t, &fields);
  return fields;
}

std::string FormatDateTime(int32_t value, bool local) {
  // Passing false for zero_is_now keeps 0 as the start of 1970 rather than the current time.
  return DateTimeText(DateTimeForm::kDateTime, FieldsOfTm(TimeFields(value < 0 ? 0 : value, local, false)));
}

char* FormatDateTimeInto(char* buffer, size_t size, int32_t value) {
  // A negative value is not raised to 0 as in FormatDateTime: -1 prints as 1969-12-31 23:59:59.
  // The answer of the call is dropped, so the caller is not told of a cut.
  FormatDateTimeText(DateTimeForm::kDateTime, FieldsOfTm(TimeFields(value, false, false)), buffer, size);
  return buffer;
}

std::string FormatDate(int32_t value) {
  return DateTimeText(DateTimeForm::kDate, FieldsOfTm(TimeFields(value, false, true)));
}

int FormatDateInto(char* buffer, size_t size, int32_t value) {
  return FormatDateTimeText(DateTimeForm::kDate, FieldsOfTm(TimeFields(value, false, true)), buffer, size);
}

std::string FormatTime(int32_t value) {
  return DateTimeText(DateTimeForm::kClock, FieldsOfTm(TimeFields(value, false, true)));
}

int FormatTimeInto(char* buffer, size_t size, int32_t value) {
  return FormatDateTimeText(DateTimeForm::kClock, FieldsOfTm(TimeFields(value, false, true)), buffer, size);
}

const char* WeekdayName(int index, bool chinese) {
  static const char* const kChinese[] = {"星期天", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  static const char* const kEnglish[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // Must come before the lookup, as both tables have exactly seven entries.
  if (index < 0 || index > 6) return "";
  return chinese ? kChinese[index] : kEnglish[index];
}

}  // namespace base
