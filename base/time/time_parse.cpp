/*
 * Reads dates and clock times from text. Each parser first gets its numbers, by scanning digits,
 * splitting at separators or cutting at fixed positions; the date parsers then add the bias to
 * check the range and take it off for the result. The fixed form has a shorter path through a
 * table of month starts built at compile time, which must agree with the general conversion.
 * Fields are not checked against the calendar, so a day or hour that is too large carries over.
 */
#include "base/time/time_parse.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/text/delimiter_split.h"
#include "base/time/time_calc.h"

namespace base {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// atoi with the result held inside int.
int ToInt(const std::string& text) {
  // Text with no leading number reads as 0, and strtol itself stops at the limits of long, so
  // oversized numbers end at INT_MAX or INT_MIN.
  const long value = strtol(text.c_str(), nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// `length` characters of `text` from `start`; shorter or empty past its end.
std::string Piece(const std::string& text, size_t start, size_t length) {
  // substr throws when start is past the end, so that case is answered with an empty string.
  return start < text.size() ? text.substr(start, length) : std::string();
}

// The shifted value of local fields, or `failure` when the conversion fails.
int32_t ShiftedOrFailure(int year, int month, int day, int hour, int minute, int second, int32_t failure) {
  const int32_t calendar = LocalFieldsToCalendarTime(year, month, day, hour, minute, second);
  // -1 can only mean failure here, since successful calendar values are 0 or more.
  if (calendar == -1) return failure;
  const int64_t shifted = int64_t{calendar} - TimeZoneBiasSeconds();
  return shifted < INT32_MIN || shifted > INT32_MAX ? failure : static_cast<int32_t>(shifted);
}

std::vector<std::string> SplitAt(const char* text, const char* separator) {
  std::vector<std::string> parts;
  SplitTextByText(text, static_cast<int64_t>(strlen(text)), separator, parts);
  return parts;
}

// Days from 1970-01-01 to the first of each month of the years of the
// 32-bit calendar (1970 to 2038), so that a written date in them needs no
// calendar arithmetic; other years are counted as before.
constexpr int kFirstStartYear = 1970;
constexpr int kStartYears = 69;

constexpr std::array<int32_t, kStartYears * 12> MakeMonthStarts() {
  std::array<int32_t, kStartYears * 12> starts{};
  int32_t days = 0;
  for (int year = kFirstStartYear; year < kFirstStartYear + kStartYears; ++year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 0; month < 12; ++month) {
      // Stores the running total before adding the month's length: index 2, March 1970, holds 31 +
      // 28 = 59.
      starts[static_cast<size_t>((year - kFirstStartYear) * 12 + month)] = days;
      days += lengths[month];
    }
  }
  return starts;
}

constexpr std::array<int32_t, kStartYears* 12> kMonthStarts = MakeMonthStarts();

// ShiftedOrFailure(year, month, day, hour, minute, second, 0) for fields of
// two digits after a year of four.
int32_t ShiftedFromWrittenFields(int year, int month, int day, int hour, int minute, int second) {
  // The lookup cannot carry months into years, so a month outside 1-12 takes the general path, as
  // does a year outside the table.
  if (year < kFirstStartYear || year >= kFirstStartYear + kStartYears || month < 1 || month > 12) {
    return ShiftedOrFailure(year, month, day, hour, minute, second, 0);
  }
  // For 2010-05-06, index 484 holds 14730 (1 May 2010), and adding 6 - 1 gives 14735. Day 0 or a
  // day past the month's end carries by the same sum.
  const int64_t days = kMonthStarts[static_cast<size_t>((year - kFirstStartYear) * 12 + month - 1)] + day - 1;
  const int64_t calendar = days * 86400 + hour * 3600 + minute * 60 + second + TimeZoneBiasSeconds();
  if (calendar < 0 || calendar > INT32_MAX) return 0;
  const int64_t shifted = calendar - TimeZoneBiasSeconds();
  return shifted < INT32_MIN || shifted > INT32_MAX ? 0 : static_cast<int32_t>(shifted);
}

}  // namespace

int32_t ParseDateTime(const char* text) {
  if (text == nullptr || !IsDigit(*text)) return 0;
  int64_t fields[6] = {};
  int count = 0;
  const char* p = text;
  // Each pass starts on a digit, so every field stored was really written in the text.
  for (;;) {
    int64_t value = 0;
    for (; IsDigit(*p); ++p) {
      value = value * 10 + (*p - '0');
      // Tested after each digit, so value stays far below the int64_t limit however long the run
      // is.
      if (value > INT32_MAX) return 0;
    }
    fields[count++] = value;
    if (*p == '\0') break;
    // This test also keeps the next pass from writing past fields[5].
    if (count == 6) return 0;  // something after the seconds
    while (*p != '\0' && !IsDigit(*p)) ++p;
    if (*p == '\0') return 0;  // a separator with no number after it
  }
  // The text "2010" alone becomes January with day 0, which is 2009-12-31 00:00:00.
  const int month = fields[1] == 0 ? 1 : static_cast<int>(fields[1]);
  return ShiftedOrFailure(static_cast<int>(fields[0]), month, static_cast<int>(fields[2]), static_cast<int>(fields[3]),
                          static_cast<int>(fields[4]), static_cast<int>(fields[5]), 0);
}

bool ParseFixedDateTime(std::string_view text, int32_t* value) {
  constexpr std::string_view kForm = "0000-00-00 00:00:00";
  if (text.size() != kForm.size()) return false;
  for (size_t i = 0; i < kForm.size(); ++i) {
    if (kForm[i] == '0' ? !IsDigit(text[i]) : text[i] != kForm[i]) return false;
  }
  const auto number = [&text](size_t at, size_t digits) {
    int result = 0;
    for (size_t i = at; i < at + digits; ++i) result = result * 10 + (text[i] - '0');
    return result;
  };
  const int month = number(5, 2);
  *value = ShiftedFromWrittenFields(number(0, 4), month == 0 ? 1 : month, number(8, 2), number(11, 2), number(14, 2),
                                    number(17, 2));
  // A text of the right form whose date cannot be converted still answers true, with 0 in *value.
  return true;
}

int32_t ParseDateTimeSeparated(const char* text, const char* date_separator, const char* middle_separator,
                               const char* time_separator) {
  if (text == nullptr || date_separator == nullptr || middle_separator == nullptr || time_separator == nullptr) {
    return 0;
  }
  std::vector<std::string> parts;
  if (!SplitTextByAny(text, static_cast<int64_t>(strlen(text)), {date_separator, middle_separator, time_separator},
                      parts) ||
      parts.size() != 6) {
    return 0;
  }
  // Month 0 is not turned into January as in ParseDateTime; it carries back to December of the
  // year before.
  return ShiftedOrFailure(ToInt(parts[0]), ToInt(parts[1]), ToInt(parts[2]), ToInt(parts[3]), ToInt(parts[4]),
                          ToInt(parts[5]), 0);
}

int32_t ParseDateText(const char* text, const char* separator) {
  if (text == nullptr) return -1;
  std::vector<std::string> parts;
  if (separator != nullptr) {
    parts = SplitAt(text, separator);
  } else {
    const std::string all = text;
    // "20100506" gives 2010, 05 and 06. A shorter text still gives three parts, the empty ones
    // reading as 0.
    parts = {Piece(all, 0, 4), Piece(all, 4, 2), Piece(all, 6, 2)};
  }
  if (parts.size() != 3) return -1;
  return ShiftedOrFailure(ToInt(parts[0]), ToInt(parts[1]), ToInt(parts[2]), 0, 0, 0, -1);
}

int32_t ParseClockText(const char* text, const char* separator) {
  if (text == nullptr) return 0;
  std::vector<std::string> parts;
  if (separator != nullptr) {
    parts = SplitAt(text, separator);
  } else {
    const std::string all = text;
    parts = {Piece(all, 0, 2), Piece(all, 2, 2), Piece(all, 4, 2)};
  }
  if (parts.size() != 3) return 0;
  // Minutes and seconds have no upper bound of their own: 25:61:00 gives 90000 + 3660 = 93660. The
  // sum is 64-bit because INT_MAX hours would overflow an int.
  const int64_t seconds = int64_t{ToInt(parts[0])} * 3600 + int64_t{ToInt(parts[1])} * 60 + ToInt(parts[2]);
  return seconds < INT32_MIN || seconds > INT32_MAX ? 0 : static_cast<int32_t>(seconds);
}

}  // namespace base
