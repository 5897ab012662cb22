// Value texts of table fields: escapes, field lines, fixed-type values and
// their conversion back into record buffers. Locale-independent.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/time/time_parse.h"
#include "zora/zora_table_codec.h"

namespace {

// Returns 0 for a character that needs no escape. EscapeBytes writes the letter, and
// UnescapeZORAText finds its way back by trying the same five characters, so a new case here must
// also join the list there.
char EscapeLetter(char c) {
  switch (c) {
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    case '*': return '*';
    case '\\': return '\\';
    default: return 0;
  }
}

// "%f" when that text reads back to the same value, else the shortest text
// that does.
int32_t FormatDouble(double value, char* out) {
  // Keeps the last byte of the caller's 128 for the NUL, because to_chars writes none.
  char* last = out + 127;
  auto fixed = std::to_chars(out, last, value, std::chars_format::fixed, 6);
  // Fails when the digits don't fit: 1e300 in fixed form needs over 300 characters, so it takes
  // the shortest form below.
  if (fixed.ec == std::errc()) {
    double back = 0;
    auto read = std::from_chars(out, fixed.ptr, back);
    // 0.5 gives "0.500000" and passes. 1e-7 gives "0.000000", which reads back as 0, so it falls
    // through to "1e-07". NaN never equals itself and falls through too.
    if (read.ec == std::errc() && back == value) {
      *fixed.ptr = '\0';
      return static_cast<int32_t>(fixed.ptr - out);
    }
  }
  auto shortest = std::to_chars(out, last, value);
  *shortest.ptr = '\0';
  return static_cast<int32_t>(shortest.ptr - out);
}

int32_t FormatTime(int32_t value, char* out) {
  // Negative times are written as the epoch, "1970-01-01 00:00:00". The text is in UTC.
  time_t seconds = value > 0 ? value : 0;
  struct tm parts {};
  gmtime_r(&seconds, &parts);
  return snprintf(out, 128, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec);
}

const char* SkipNumberBlanks(const char* p, const char* end) {
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  return p;
}

// A decimal integer as strtol reads it (blanks, a sign, digits; 0 when
// none), saturated to 64 bits.
int64_t ReadInteger(const char* p, const char* end) {
  p = SkipNumberBlanks(p, end);
  bool negative = p < end && *p == '-';
  // The sign is taken off here because from_chars accepts none for an unsigned type.
  if (p < end && (*p == '-' || *p == '+')) ++p;
  uint64_t magnitude = 0;
  auto result = std::from_chars(p, end, magnitude);
  // The second test catches values that fit 64 unsigned bits but not signed ones, such as
  // 9223372036854775808.
  if (result.ec == std::errc::result_out_of_range || magnitude > static_cast<uint64_t>(INT64_MAX)) {
    return negative ? INT64_MIN : INT64_MAX;
  }
  if (result.ec != std::errc()) return 0;
  int64_t value = static_cast<int64_t>(magnitude);
  return negative ? -value : value;
}

double ReadDouble(const char* p, const char* end) {
  p = SkipNumberBlanks(p, end);
  // from_chars takes a leading minus but rejects a plus.
  if (p < end && *p == '+') ++p;
  double value = 0;
  auto result = std::from_chars(p, end, value);
  return result.ec == std::errc() ? value : 0;
}

template <typename T>
void StoreInteger(const char* text, int32_t length, void* dest) {
  // The cast keeps just the low bits, so "300" stored as a byte becomes 44.
  T value = static_cast<T>(ReadInteger(text, text + length));
  memcpy(dest, &value, sizeof(value));
}

}  // namespace

// Returns the byte count and writes no NUL. An unknown escape is dropped whole, so a\qb becomes
// ab, and a lone backslash at the end is dropped as well.
int32_t UnescapeZORAText(char* out, int32_t capacity, const char* text) {
  int32_t written = 0;
  while (written < capacity && *text != '\0') {
    char c = *text++;
    if (c != '\\') {
      out[written++] = c;
      continue;
    }
    if (*text == '\0') break;
    char escaped = *text++;
    for (char plain : {'\t', '\n', '\r', '*', '\\'}) {
      if (EscapeLetter(plain) == escaped) out[written++] = plain;
    }
  }
  return written;
}

const char* ZORATypeName(int32_t type) {
  static const char* const kNames[] = {"bool", "byte", "short", "int", "long", "double", "time", "string", "memory"};
  return type >= ZORA_BOOL && type <= ZORA_MEMORY ? kNames[type] : "";
}

int32_t CopyTokenText(char* out, int32_t capacity, const char* begin, const char* end) {
  if (capacity < 1) return 0;
  int64_t count = end - begin;
  // Longer text is cut to leave room for the NUL.
  if (count > capacity - 1) count = capacity - 1;
  if (count < 0) count = 0;
  memcpy(out, begin, static_cast<size_t>(count));
  out[count] = '\0';
  return static_cast<int32_t>(count);
}

namespace zora {

int32_t EscapeBytes(const char* text, int32_t length, char* out, int32_t capacity, int32_t* consumed) {
  int32_t written = 0;
  int32_t taken = 0;
  // Stopping one byte short means a two-byte escape always fits and is never split. With capacity
  // 4, two tabs fill all four bytes. No NUL is added, and consumed tells the caller where to
  // resume.
  while (taken < length && written < capacity - 1) {
    char c = text[taken++];
    char letter = EscapeLetter(c);
    if (letter != 0) {
      out[written++] = '\\';
      out[written++] = letter;
    } else {
      out[written++] = c;
    }
  }
  if (consumed != nullptr) *consumed = taken;
  return written;
}

char* FormatFieldDecl(const ZORAFieldEntry& field, char* buffer, int32_t capacity) {
  if (capacity < 1) return buffer;
  buffer[0] = '\0';
  // Just these two types carry a length, as in "string[32]". An unknown type leaves the buffer
  // empty.
  if (field.type == ZORA_STRING || field.type == ZORA_MEMORY) {
    snprintf(buffer, capacity, "\t%s[%d]\t%s;\r\n", ZORATypeName(field.type), field.size, field.name);
  } else if (field.type >= ZORA_BOOL && field.type <= ZORA_TIME) {
    snprintf(buffer, capacity, "\t%s\t%s;\r\n", ZORATypeName(field.type), field.name);
  }
  return buffer;
}

// Needs 128 bytes at out and returns the length without the NUL, or -1 with empty text for string,
// memory and unknown types. The memcpy calls let bytes be unaligned.
int32_t FormatFixedValue(int32_t type, const void* bytes, char* out) {
  switch (type) {
    case ZORA_BOOL: {
      uint8_t v = 0;
      memcpy(&v, bytes, 1);
      return snprintf(out, 128, "%s", v != 0 ? "true" : "false");
    }
    case ZORA_BYTE: {
      int8_t v = 0;
      memcpy(&v, bytes, 1);
      return snprintf(out, 128, "%d", v);
    }
    case ZORA_SHORT: {
      int16_t v = 0;
      memcpy(&v, bytes, 2);
      return snprintf(out, 128, "%d", v);
    }
    case ZORA_INT:
    // A long takes four bytes here, the same as an int.
    case ZORA_LONG:
    case ZORA_TIME: {
      int32_t v = 0;
      memcpy(&v, bytes, 4);
      return type == ZORA_TIME ? FormatTime(v, out) : snprintf(out, 128, "%d", v);
    }
    case ZORA_DOUBLE: {
      double v = 0;
      memcpy(&v, bytes, 8);
      return FormatDouble(v, out);
    }
    default: out[0] = '\0'; return -1;
  }
}

void StoreValueText(int32_t type, int32_t size, const char* text, int32_t length, void* dest) {
  // Fills all size bytes, zero-padding short text. Text of size bytes or more leaves no NUL.
  // Escapes are copied as they stand.
  if (type == ZORA_STRING) {
    int32_t count = length < size ? length : size;
    memcpy(dest, text, count);
    memset(static_cast<char*>(dest) + count, 0, size - count);
    return;
  }
  // The bounded copy supplies the NUL that strlen and strcmp need; text past 255 bytes is ignored.
  char number[256];
  CopyTokenText(number, sizeof(number), text, text + length);
  int32_t used = static_cast<int32_t>(strlen(number));
  switch (type) {
    case ZORA_BOOL: {
      // Exact match: "TRUE" and "1" both store 0.
      uint8_t v = strcmp(number, "true") == 0 ? 1 : 0;
      memcpy(dest, &v, 1);
      break;
    }
    case ZORA_BYTE: StoreInteger<int8_t>(number, used, dest); break;
    case ZORA_SHORT: StoreInteger<int16_t>(number, used, dest); break;
    case ZORA_INT:
    case ZORA_LONG: StoreInteger<int32_t>(number, used, dest); break;
    case ZORA_DOUBLE: {
      double v = ReadDouble(number, number + used);
      memcpy(dest, &v, 8);
      break;
    }
    case ZORA_TIME: {
      int32_t v = base::ParseDateTime(number);
      memcpy(dest, &v, 4);
      break;
    }
    // A memory field leaves dest untouched.
    default: break;
  }
}

}  // namespace zora
