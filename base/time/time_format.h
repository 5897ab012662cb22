#pragma once
// Texts of time values. The stored (shifted) values print their local
// wall-clock fields when broken down as UTC, which is what these do unless
// told otherwise. Where 0 stands for "now", now is the true UTC time. The
// forms that fill a caller's buffer always terminate it within its size.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace base {

// "YYYY-MM-DD hh:mm:ss" of `value` (a negative value counts as 0), broken
// down as local standard time when `local` is set, else as UTC.
std::string FormatDateTime(int32_t value, bool local);

// Writes "YYYY-MM-DD hh:mm:ss" of `value` (UTC breakdown) into `buffer`
// (`size` bytes; cut when shorter). Returns `buffer`.
char* FormatDateTimeInto(char* buffer, size_t size, int32_t value);

// "YYYY-MM-DD" of `value` (0: now).
std::string FormatDate(int32_t value);

// Writes "YYYY-MM-DD" of `value` (0: now) into `buffer`; returns the length
// written, or -1 when it did not fit (the buffer then holds a cut text) or
// the buffer is null or of size 0.
int FormatDateInto(char* buffer, size_t size, int32_t value);

// "hh:mm:ss" of `value` (0: now).
std::string FormatTime(int32_t value);

// Writes "hh:mm:ss" of `value` (0: now) into `buffer`; results as
// FormatDateInto.
int FormatTimeInto(char* buffer, size_t size, int32_t value);

// The fields of `value` (0: now when `zero_is_now`), broken down as local
// standard time (LocalStandardFields) when `local` is set, else as UTC.
struct tm TimeFields(int64_t value, bool local, bool zero_is_now);

// The name of weekday `index` (0 = Sunday) in Chinese or English; "" for an
// index outside 0-6.
const char* WeekdayName(int index, bool chinese);

}  // namespace base
