/*
 * Chooses a scanner by the first byte of the text and returns the class mask that scanner gives. A
 * scanner gives a mask only when the whole range fits, so one stray byte at the end makes the
 * result 0. ClassifyLiteral turns away empty and non-ASCII text first, which is why the scanners
 * may read their first byte unchecked. A text that starts with a digit gets a second try as a word
 * when it is no number.
 */
#include "base/text/literal_classifier.h"

namespace base {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// Blanks, optionally cut into lines by CR LF.
uint32_t ClassifyBlankText(const char* p, const char* end) {
  int line_ends = 0;
  // Tells whether blanks follow the last CR LF: " \r\n" passes, "\r\n " gives 0.
  bool trailing_blanks = false;
  while (p < end) {
    if (IsBlank(*p)) {
      trailing_blanks = true;
      ++p;
    } else if (*p == '\r' && p + 1 < end && p[1] == '\n') {
      ++line_ends;
      trailing_blanks = false;
      p += 2;
    } else {
      return 0;
    }
  }
  if (line_ends == 0) return kLiteralBlanks;
  if (trailing_blanks) return 0;
  return line_ends == 1 ? kLiteralLineEnd : kLiteralLineEnds;
}

// A quoted text whose closing quote is the last byte; '\' escapes one byte.
uint32_t ClassifyQuoted(const char* p, const char* end, uint32_t mask) {
  // With the opening quote consumed, a lone quote leaves an empty range and gives 0.
  const char quote = *p++;
  while (p < end) {
    if (*p == '\\') {
      // A backslash as the last byte has nothing to escape; stepping two bytes would carry `p`
      // past `end`.
      if (end - p < 2) return 0;
      p += 2;
    } else if (*p == quote) {
      return p + 1 == end ? mask : 0;
    } else {
      ++p;
    }
  }
  return 0;
}

// "0" or a digit 1-9 and digits, optionally "." and at least one digit.
uint32_t ClassifyUnsignedNumber(const char* p, const char* end, bool negative) {
  // The caller has already checked that the first byte is a digit.
  if (*p == '0') {
    ++p;
    if (p == end) return negative ? 0u : uint32_t{kLiteralInteger};  // "-0" is no number
  } else {
    while (p < end && IsDigit(*p)) ++p;
    if (p == end) return negative ? kLiteralNegativeInteger : kLiteralInteger;
  }
  // After a leading zero only a point may follow, so "007" ends here, as does "1e5" at its 'e'.
  if (*p != '.') return 0;
  const char* fraction = ++p;
  while (p < end && IsDigit(*p)) ++p;
  // The first test refuses "1.", the second "1.2.3".
  if (p == fraction || p != end) return 0;
  return negative ? kLiteralNegativeDecimal : kLiteralDecimal;
}

// Texts of letters, digits and '_' only.
uint32_t ClassifyWord(const char* p, const char* end) {
  const bool digit_first = IsDigit(*p);
  bool upper = false, lower = false, digit = false, underscore = false;
  for (; p < end; ++p) {
    if (IsUpper(*p))
      upper = true;
    else if (IsLower(*p))
      lower = true;
    else if (IsDigit(*p))
      digit = true;
    else if (*p == '_')
      underscore = true;
    else
      return 0;
  }
  if (digit_first) {
    // Digits alone arrive here when the number scan refused them, as with "007", and are no word
    // either.
    if (underscore || !(upper || lower)) return 0;
    if (upper && lower) return kLiteralAlnumDigits;
    return kLiteralAlnumDigits | (upper ? kLiteralUpperDigits : kLiteralLowerDigits);
  }
  if (underscore) return kLiteralIdentifier;
  // Mixed case gets neither the capital nor the small letter classes: "Ab1" gives 0x200 | 0x20000
  // = 0x20200.
  if (upper && lower) return kLiteralIdentifier | (digit ? uint32_t{kLiteralAlnumDigits} : 0u);
  if (!digit) return kLiteralIdentifier | (upper ? kLiteralUpperOnly : kLiteralLowerOnly);
  return kLiteralIdentifier | kLiteralAlnumDigits | (upper ? kLiteralUpperDigits : kLiteralLowerDigits);
}

}  // namespace

uint32_t ClassifyLiteral(const char* text, size_t length) {
  if (text == nullptr || length == 0) return 0;
  const char* end = text + length;
  for (const char* p = text; p < end; ++p) {
    if (static_cast<unsigned char>(*p) >= 0x80) return 0;
  }
  const char first = text[0];
  if (IsBlank(first) || first == '\r') return ClassifyBlankText(text, end);
  if (first == '"') return ClassifyQuoted(text, end, kLiteralDoubleQuoted);
  if (first == '\'') return ClassifyQuoted(text, end, kLiteralSingleQuoted);
  // There is no second try as a word after a minus sign, so "-1e5" is 0.
  if (first == '-') return length > 1 && IsDigit(text[1]) ? ClassifyUnsignedNumber(text + 1, end, true) : 0;
  if (IsDigit(first)) {
    const uint32_t number = ClassifyUnsignedNumber(text, end, false);
    // "1e5" is no number here but a word of small letters and digits, 0x30000.
    return number != 0 ? number : ClassifyWord(text, end);
  }
  return ClassifyWord(text, end);
}

}  // namespace base
