#include "base/text/amount_text.h"

#include <charconv>

namespace base {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The fault of an unsigned amount text ("12", "12.5", "012.50").
AmountFault UnsignedFault(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto all_digits = [](std::string_view part) {
    for (char c : part)
      if (!IsDigit(c)) return false;
    return true;
  };
  // A point with no digits after it ("12.") ends a whole amount.
  if (whole.empty() || !all_digits(whole) || !all_digits(cents)) return AmountFault::kNotANumber;
  if (cents.size() > 2) return AmountFault::kTooManyDecimals;
  const size_t first_digit = whole.find_first_not_of('0');
  const size_t digits = first_digit == std::string_view::npos ? 0 : whole.size() - first_digit;
  if (digits > static_cast<size_t>(kAmountIntegerDigits)) return AmountFault::kTooLarge;
  return AmountFault::kNone;
}

}  // namespace

AmountText ReadAmountText(std::string_view text, bool minus_allowed) {
  AmountText read;
  text = Trimmed(text);
  if (text.empty()) {
    read.fault = AmountFault::kEmpty;
    return read;
  }
  const bool negative = text.front() == '-';
  const std::string_view magnitude = negative ? text.substr(1) : text;
  read.fault = UnsignedFault(magnitude);
  if (read.ok() && negative && !minus_allowed) read.fault = AmountFault::kNegative;
  if (!read.ok()) return read;
  // The text is plain digits with at most one point: from_chars reads it
  // in no locale at all.
  double value = 0;
  std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
  read.value = negative && value != 0 ? -value : value;
  return read;
}

}  // namespace base
