/*
 * Turns doubles into fixed-notation text and rounds them to integers. Both formatters get their
 * digits from FixedText, which uses std::to_chars and so ignores the locale; one then cuts the
 * text, the other groups and copies it. IsDecimalText and RoundToInt64 stand apart from these.
 */
#include "base/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace base {
namespace {

constexpr size_t kNumberTextMax = 31;

// `number` in fixed notation with `decimals` digits (C locale).
std::string FixedText(double number, int decimals) {
  decimals = std::max(decimals, 0);
  // The largest finite double has 309 integer digits; with sign and point that makes 311, so the
  // buffer holds any value.
  std::vector<char> buffer(330 + static_cast<size_t>(decimals));
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string FormatNumber(double number, int decimals) {
  std::string text;
  if (decimals > 0) {
    text = FixedText(number, decimals);
  } else {
    const double whole = std::trunc(number);
    // The comparison also catches negative zero: -0.5 is cut to -0.0 and would otherwise print as
    // "-0".
    text = whole == 0 ? "0" : FixedText(whole, 0);
  }
  if (text.size() > kNumberTextMax) text.resize(kNumberTextMax);
  return text;
}

char* FormatGroupedNumber(double number, char* buffer, size_t size, int decimals, int group_size, char separator) {
  if (buffer == nullptr || size == 0) return buffer;
  const std::string plain = FixedText(number, decimals);
  const size_t point = plain.find('.');
  std::string grouped;
  if (point == std::string::npos || group_size < 1) {
    grouped = plain;
  } else {
    // Built from the right: the fraction, then the integer digits in groups.
    grouped.assign(plain.rbegin(), plain.rend() - static_cast<std::ptrdiff_t>(point));
    int counted = 0;
    for (size_t i = point; i-- > 0;) {
      grouped.push_back(plain[i]);
      // A separator goes in only when another digit follows to the left, so "-123456.0" becomes
      // "-123,456.0" and not "-,123,456.0".
      if (++counted % group_size == 0 && i > 0 && plain[i - 1] != '+' && plain[i - 1] != '-') {
        grouped.push_back(separator);
      }
    }
    std::reverse(grouped.begin(), grouped.end());
  }
  const size_t copied = std::min(grouped.size(), size - 1);
  memcpy(buffer, grouped.data(), copied);
  buffer[copied] = '\0';
  return buffer;
}

bool IsDecimalText(const char* text) {
  if (text == nullptr || *text == '\0' || *text == '.') return false;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '.' && (*p < '0' || *p > '9')) return false;
  }
  return true;
}

int64_t RoundToInt64(double value) {
  // NaN must leave first: it fails every range test below, and casting it to an integer is
  // undefined.
  if (std::isnan(value)) return 0;
  const double rounded = std::trunc(value >= 0 ? value + 0.5 : value - 0.5);
  // The upper bound is 2^63, one more than INT64_MAX, so reaching it is already too much; -2^63
  // itself still fits, hence the strict test below.
  if (rounded >= 9223372036854775808.0) return INT64_MAX;
  if (rounded < -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(rounded);
}

}  // namespace base
