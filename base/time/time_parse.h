#pragma once
// Time values read from texts. The fields read are local wall-clock fields;
// the results are shifted values (see time_calc.h).

#include <cstdint>
#include <string_view>

namespace base {

// Reads up to six numbers (year, month, day, hour, minute, second), each
// separated from the next by any run of non-digits; numbers not given are 0
// (month 0 counts as January, day 0 is the last day of the month before).
// 0 for a null or empty text, a text not beginning with a digit or ending in
// a separator, anything after the seconds, a number above INT32_MAX, or a
// time before 1970-01-01 00:00:00 UTC.
int32_t ParseDateTime(const char* text);

// ParseDateTime of `text` when it has the form "YYYY-MM-DD hh:mm:ss"
// exactly (each letter a digit), read digit by digit; false, *value
// untouched, for any other text.
bool ParseFixedDateTime(std::string_view text, int32_t* value);

// Splits `text` at the three separators (tried in that order at each
// position) into exactly six numbers: year, month, day, hour, minute,
// second. 0 when a separator is null or empty or missing from the text, the
// number of parts is not six, or the conversion fails.
int32_t ParseDateTimeSeparated(const char* text, const char* date_separator, const char* middle_separator,
                               const char* time_separator);

// The date at 00:00:00: year, month and day split at `separator`, or, when
// it is null, the text's first 4, next 2 and next 2 characters. -1 when the
// text does not give three parts or the conversion fails.
int32_t ParseDateText(const char* text, const char* separator);

// Seconds of a clock text: hours, minutes and seconds split at `separator`
// (exactly three parts, else 0), or, when it is null, 2, 2 and 2 characters.
// 0 when the result does not fit 32 bits.
int32_t ParseClockText(const char* text, const char* separator);

}  // namespace base
