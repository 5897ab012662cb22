#pragma once
// Value texts of the XML form of records: how numbers, times and texts are
// written and read. Every function is independent of the process locale
// (numbers always use '.' and no grouping).

#include <cstdint>
#include <string>
#include <string_view>

// Room for any text of XmlFormatFixed6, XmlFormatDouble and XmlFormatDateTime.
constexpr int kXmlNumberRoom = 352;

// Writes "%d" of `value` into `out` (kXmlNumberRoom bytes, not terminated);
// answers the length.
int XmlFormatInteger(int64_t value, char* out);
// Writes what "%f" prints for `value` in the C locale (six decimals); answers
// the length.
int XmlFormatFixed6(double value, char* out);
// Writes a double field's value: the "%f" text when it reads back as the
// same value, else the shortest fixed-point text that does (more decimals,
// so that no value changes on its way through a file). Answers the length.
int XmlFormatDouble(double value, char* out);
// Writes "%04d-%02d-%02d %02d:%02d:%02d" of `value` broken down as UTC; a
// negative value is written as 0. Answers the length.
int XmlFormatDateTime(int32_t value, char* out);

// Appends `text` to `out` with '"', '&', '\'', '<' and '>' written as
// "&quot;", "&amp;", "&apos;", "&lt;" and "&gt;"; every other byte as it is.
void XmlAppendEscaped(std::string* out, std::string_view text);
// Appends `text` to `out` with the five references above turned back into
// their characters; any other '&' is copied as it is.
void XmlAppendUnescaped(std::string* out, std::string_view text);

// 1 when `text` is at least 4 bytes long and begins with "true", else 0.
uint8_t XmlParseBool(std::string_view text);
// A text beginning with "0x" or "0X" read as hexadecimal, anything else as
// decimal after leading blanks and an optional sign; reading stops at the
// first byte that is not a digit, no digits give 0, and the value is clamped
// to the signed 32-bit range.
int32_t XmlParseInteger(std::string_view text);
// The number at the start of `text` as strtod reads it in the C locale
// (leading blanks, sign, exponent, "inf", "nan"); 0 when there is none.
double XmlParseDouble(std::string_view text);
// The date text "year-month-day hour:minute:second" read as the date-time
// parser of the base library reads it (base::ParseDateTime): local fields,
// shifted by the time-zone bias so that the value prints back as the same
// fields through XmlFormatDateTime; 0 when the text does not parse.
int32_t XmlParseDateTime(std::string_view text);
