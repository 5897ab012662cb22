#pragma once
// What an amount of money is when a person types it, the same on every form
// that takes one: digits, optionally a point and up to two more digits (an
// amount is kept to the cent; "12." is 12), a leading minus only where the
// field takes one, blanks around it ignored. At most 13 digits before the point: a
// double holds every such amount to the cent, so the amount stored reads
// back as it was typed (9999999999999.99 is the largest).

#include <string_view>

namespace base {

// Why a text is no amount.
enum class AmountFault {
  kNone,
  kEmpty,            // nothing but blanks
  kNotANumber,       // anything but digits with one point, or no digit before the point
  kTooManyDecimals,  // more than two digits after the point
  kNegative,         // a leading minus where the field takes none (the rest an amount)
  kTooLarge,         // more than kAmountIntegerDigits digits before the point (leading zeros aside)
};

inline constexpr int kAmountIntegerDigits = 13;
inline constexpr char kLargestAmountText[] = "9999999999999.99";

// What reading a typed amount gave: the value when `fault` is kNone (0 is
// an amount, -0 reads as 0), else 0.
struct AmountText {
  double value = 0;
  AmountFault fault = AmountFault::kNone;
  bool ok() const { return fault == AmountFault::kNone; }
};

// Reads `text` as an amount, a leading '-' allowed when `minus_allowed`.
// Space, tab and line breaks around the amount are ignored; nothing else is
// (no '+', grouping commas, exponents, "inf" or "nan").
AmountText ReadAmountText(std::string_view text, bool minus_allowed);

}  // namespace base
