#pragma once
// The one formatter of date and time texts: the "%04d-%02d-%02d %02d:%02d:%02d"
// family and its shorter forms. Fields print as printf's "%04d" and "%02d"
// print them (a wider number in full, a negative one with its sign), so any
// fields give a text; it never needs more than kDateTimeTextRoom bytes.

#include <cstddef>
#include <string>

namespace base {

// The fields a time text shows: calendar year, month 1-12, day of month,
// hour, minute and second, as they stand (no normalisation).
struct DateTimeFields {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};

// The fields of a C library breakdown, or of any record with its tm_ field
// names (tm_year counted from 1900, tm_mon 0-11).
template <typename Tm>
DateTimeFields FieldsOfTm(const Tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

enum class DateTimeForm {
  kDateTime,        // "%04d-%02d-%02d %02d:%02d:%02d"
  kDateTimeHM,      // "%04d-%02d-%02d %02d:%02d"
  kDateTimeDots,    // "%04d-%02d-%02d %02d.%02d.%02d" (file names)
  kDateTimeDashes,  // "%04d-%02d-%02d %02d-%02d-%02d" (file names)
  kDate,            // "%04d-%02d-%02d"
  kClock,           // "%02d:%02d:%02d"
  kMonthDayClock,   // "%02d-%02d %02d:%02d:%02d"
};

// Room for the text of any form and any fields, with its terminator: six
// fields of at most 11 characters and five separators.
constexpr size_t kDateTimeTextRoom = 72;

// Writes the text of `fields` in `form` into `out` (`size` bytes), always
// terminated when `size` > 0. Answers the text's length, or -1 when it did
// not fit (`out` then holds its first size - 1 bytes) or `out` is null or
// `size` is 0.
int FormatDateTimeText(DateTimeForm form, const DateTimeFields& fields, char* out, size_t size);

// The text of `fields` in `form`.
std::string DateTimeText(DateTimeForm form, const DateTimeFields& fields);

}  // namespace base
