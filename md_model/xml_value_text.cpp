/*
 * Converts numbers, times, booleans and escaped texts to bytes and back. The formatters write into
 * a caller's buffer without a terminating NUL and return a length, while the parsers take views
 * that need no terminator either and report no error, so bad input simply gives a value. The two
 * directions meet in the double writer, which reads its own text back to decide whether six
 * decimals are enough. Texts that need a C library style parser are first copied with a
 * terminator. The state kept between calls is one locale object.
 */
#include "md_model/xml_value_text.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "base/time/time_calc.h"
#include "base/time/time_parse.h"

namespace {

// Writes `value` (0 <= value) with at least `width` digits.
char* PutDigits(char* out, int value, int width) {
  // Digits come out lowest first, so they are gathered here and copied in reverse: 7 with width 2
  // is stored as "7", "0" and written as "07". An int has at most 10 digits; a width above 16
  // would overrun the array.
  char digits[16];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  while (n < width) digits[n++] = '0';
  while (n > 0) *out++ = digits[--n];
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Saturates where a plain cast would wrap: 4294967295 becomes 2147483647, not -1.
int32_t Clamp32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The "C" locale object, made once for the process.
locale_t CLocale() {
  // Initialised on the first call, which the language makes thread-safe, and kept until the
  // process ends, so callers must not free it.
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c_locale;
}

// Length of `ref` (a literal) when the `left` bytes at `p` start with it,
// or 0; `character` is set to `meant` on a match.
template <size_t N>
size_t MatchLiteral(const char* p, size_t left, const char (&ref)[N], char meant, char* character) {
  // N counts the literal's NUL, so "&lt;" has N = 5 and 4 bytes are compared. The length test
  // comes first to keep memcmp inside the view.
  if (left < N - 1 || std::memcmp(p, ref, N - 1) != 0) return 0;
  *character = meant;
  return N - 1;
}

// The reference at `p` (of `left` bytes) and its character; 0 when none.
size_t MatchReference(const char* p, size_t left, char* character) {
  // The byte after '&' tells the one reference that can match.
  if (left < 4) return 0;
  // The shortest reference has 4 bytes, so p[1] and p[2] are readable here.
  switch (p[1]) {
    case 'l': return MatchLiteral(p, left, "&lt;", '<', character);
    case 'g': return MatchLiteral(p, left, "&gt;", '>', character);
    case 'q': return MatchLiteral(p, left, "&quot;", '"', character);
    case 'a':
      // Two references begin with "&a", so the third byte decides. Anything but 'm' is tried as
      // "&apos;", whose full comparison rejects the rest.
      if (p[2] == 'm') return MatchLiteral(p, left, "&amp;", '&', character);
      return MatchLiteral(p, left, "&apos;", '\'', character);
    default: return 0;
  }
}

// `read` of a NUL-terminated copy of `text`, made on the stack when it fits
// (the value texts of records do).
template <typename Read>
auto WithTerminated(std::string_view text, Read read) {
  char room[kXmlNumberRoom + 1];
  if (text.size() <= static_cast<size_t>(kXmlNumberRoom)) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) std::memcpy(room, text.data(), text.size());
    room[text.size()] = '\0';
    // The buffer dies with this call, so `read` must return a value and not keep the pointer.
    return read(room);
  }
  const std::string copy(text);
  return read(copy.c_str());
}

// True for "-"? digits ("." digits)?, at most 40 characters.
bool IsPlainDecimal(std::string_view text) {
  if (text.size() > 40) return false;
  size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t digits = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  // Refuses "", "-" and ".5", which have no digit before the point.
  if (i == digits) return false;
  if (i == text.size()) return true;
  // Steps over the point and refuses "1.", where nothing follows it.
  if (text[i] != '.' || ++i == text.size()) return false;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i == text.size();
}

}  // namespace

int XmlFormatInteger(int64_t value, char* out) {
  // An int64_t takes at most 20 characters with its sign, so the error result cannot occur.
  return static_cast<int>(std::to_chars(out, out + kXmlNumberRoom, value).ptr - out);
}

int XmlFormatFixed6(double value, char* out) {
  // The largest double has 309 integer digits; with sign, point and six decimals that is 317
  // characters, within the room.
  auto result = std::to_chars(out, out + kXmlNumberRoom, value, std::chars_format::fixed, 6);
  return static_cast<int>(result.ptr - out);
}

int XmlFormatDouble(double value, char* out) {
  const int length = XmlFormatFixed6(value, out);
  const double read = XmlParseDouble(std::string_view(out, static_cast<size_t>(length)));
  // Bytes are compared because == would take -0.0 and 0.0 as the same. A NaN is accepted without
  // the comparison, since its bits need not survive the text.
  if (std::isnan(value) || std::memcmp(&read, &value, sizeof value) == 0) return length;
  // Overwrites the first attempt: 2.5e-7 was "0.000000", which reads back as 0, and becomes
  // "0.00000025".
  auto result = std::to_chars(out, out + kXmlNumberRoom, value, std::chars_format::fixed);
  return static_cast<int>(result.ptr - out);
}

int XmlFormatDateTime(int32_t value, char* out) {
  // Must come before the division: a negative remainder would reach PutDigits, which takes no
  // negative value.
  if (value < 0) value = 0;
  const base::CivilDate date = base::CivilFromDays(value / 86400);
  // For 2147483647 the day number is 24855 and the rest is 11647 seconds, written below as
  // 03:14:07.
  const int seconds = value % 86400;
  char* p = PutDigits(out, static_cast<int>(date.year), 4);
  *p++ = '-';
  p = PutDigits(p, date.month, 2);
  *p++ = '-';
  p = PutDigits(p, date.day, 2);
  *p++ = ' ';
  p = PutDigits(p, seconds / 3600, 2);
  *p++ = ':';
  p = PutDigits(p, seconds / 60 % 60, 2);
  *p++ = ':';
  p = PutDigits(p, seconds % 60, 2);
  return static_cast<int>(p - out);
}

// `start` is the first byte not yet copied, so plain runs are appended whole. `text` must not
// point into `*out`, because appending may move that storage.
void XmlAppendEscaped(std::string* out, std::string_view text) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* reference = nullptr;
    switch (text[i]) {
      case '"': reference = "&quot;"; break;
      case '&': reference = "&amp;"; break;
      case '\'': reference = "&apos;"; break;
      case '<': reference = "&lt;"; break;
      case '>': reference = "&gt;"; break;
      default: continue;
    }
    out->append(text.data() + start, i - start);
    out->append(reference);
    start = i + 1;
  }
  out->append(text.data() + start, text.size() - start);
}

void XmlAppendUnescaped(std::string* out, std::string_view text) {
  size_t start = 0;
  for (size_t i = text.find('&'); i != std::string_view::npos; i = text.find('&', i + 1)) {
    char character = 0;
    const size_t length = MatchReference(text.data() + i, text.size() - i, &character);
    // `start` stays put, so this '&' goes out with the next run. The search resumes one byte on,
    // which lets "&&amp;" become "&&".
    if (length == 0) continue;
    out->append(text.data() + start, i - start);
    out->push_back(character);
    // Leaves `i` on the ';' so the search continues behind the reference. Output is not scanned
    // again: "&amp;lt;" gives "&lt;", not "<".
    i += length - 1;
    start = i + 1;
  }
  out->append(text.data() + start, text.size() - start);
}

uint8_t XmlParseBool(std::string_view text) { return text.size() >= 4 && text.substr(0, 4) == "true" ? 1 : 0; }

int32_t XmlParseInteger(std::string_view text) {
  size_t i = 0;
  int64_t value = 0;
  const int64_t limit = int64_t{1} << 32;  // far enough beyond 32 bits to clamp
  // Tested before blanks and sign are skipped, so " 0x10" and "-0x10" are read as decimals that
  // stop at the 'x' and give 0.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Capping at each step keeps any number of digits from overflowing int64_t; once at the limit,
    // the value stays there.
    for (i = 2; i < text.size() && HexDigit(text[i]) >= 0; ++i) value = std::min(value * 16 + HexDigit(text[i]), limit);
    return Clamp32(value);
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - '0'), limit);
  return Clamp32(negative ? -value : value);
}

double XmlParseDouble(std::string_view text) {
  // A plain decimal, as the writer writes a number, is read without strtod:
  // from_chars rounds it correctly too, so to the same value.
  if (IsPlainDecimal(text)) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  // Also takes plain decimals that from_chars could not finish, and copies because strtod_l needs
  // a terminator the view may lack.
  return WithTerminated(text, [](const char* copy) { return strtod_l(copy, nullptr, CLocale()); });
}

int32_t XmlParseDateTime(std::string_view text) {
  // The fixed form is tried on the view itself; a text it refuses is copied for the general
  // parser, which takes a terminated string.
  if (int32_t value = 0; base::ParseFixedDateTime(text, &value)) return value;
  return WithTerminated(text, [](const char* copy) { return base::ParseDateTime(copy); });
}
