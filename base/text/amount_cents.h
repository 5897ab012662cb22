#pragma once
// Sums of amounts of money in whole cents. An amount is kept to the cent
// (amount_text.h), but a double adds cents exactly only while the sum is
// small: a total of a few 13-digit amounts, added and taken back in
// another order, ends cents away from the same amounts added once. Each
// amount is therefore taken as its whole number of cents and the cents are
// added; a total stored as a double is the amount nearest its cents.
//
// An amount's cents are rounded in integers, from the double's own
// mantissa and exponent, so they are the same whole number on every
// machine, whatever its long double holds: a rounding done in long double
// arithmetic hangs on its width (adding and taking away 1.5 * 2^63 rounds
// to a whole number where the mantissa has 64 bits, as on x86-64, and not
// where it has 113, as on arm64, where 12.34 came to 1233.99999999999998
// cents). The whole cents are then held, and summed, in a long double,
// which holds every whole number of cents up to 2^64 exactly on each
// 64-bit Linux, more than any sum of amounts the forms take. A double total
// holds every cent up to about 70,000,000,000,000 (2^46); a larger one is
// the nearest amount a double has. Not-a-number and infinities stay what
// they are.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace base {

static_assert(std::numeric_limits<long double>::digits >= 64, "sums of cents need a 64-bit mantissa");
static_assert(std::numeric_limits<double>::is_iec559, "cents are read from an IEEE double's bits");

// The whole number nearest `amount` * 100 (half to even), for a finite
// amount below 2^52 in size; worked out in 64-bit integers, exactly.
constexpr int64_t WholeCentsOf(double amount) {
  const auto bits = std::bit_cast<uint64_t>(amount);
  const auto biased_exponent = static_cast<int>(bits >> 52 & 0x7FF);
  constexpr uint64_t kHiddenBit = uint64_t{1} << 52;
  // amount = mantissa * 2^-shift; below 2^52 the shift is 1 or more.
  const uint64_t fraction = bits & (kHiddenBit - 1);
  const uint64_t mantissa = biased_exponent == 0 ? fraction : fraction | kHiddenBit;
  const int shift = 1075 - (biased_exponent == 0 ? 1 : biased_exponent);
  // Past 63 bits of shift the product is far below half a cent.
  if (shift > 63) return 0;
  const uint64_t scaled = mantissa * 100;  // below 2^60: exact
  const uint64_t whole = scaled >> shift;
  // The bits shifted out, from the top: 2^63 is exactly half a cent.
  const uint64_t rest = scaled << (64 - shift);
  constexpr uint64_t kHalf = uint64_t{1} << 63;
  // Without a branch: which way an amount rounds is as good as random, and
  // a branch that guessed wrong half the time cost more than all the rest.
  const uint64_t cents =
      whole + (static_cast<uint64_t>(rest > kHalf) | (static_cast<uint64_t>(rest == kHalf) & whole & 1));
  const auto sign = static_cast<int64_t>(bits) >> 63;  // 0 or -1
  return (static_cast<int64_t>(cents) ^ sign) - sign;
}

// The whole cents of `amount`: the whole number nearest amount * 100 (half
// to even). Not-a-number and infinities stay what they are.
inline long double CentsOf(double amount) {
  // From 2^52 on a double is a whole number, and so is its product with
  // 100, which a 64-bit mantissa holds exactly.
  if (!(std::fabs(amount) < 0x1p52)) return static_cast<long double>(amount) * 100;
  return static_cast<long double>(WholeCentsOf(amount));
}

// The amount of `cents`: the double nearest cents / 100.
inline double AmountOfCents(long double cents) {
  // Below 2^53 the cents are a double exactly, and one division by 100
  // rounds once, to the nearest amount, on every machine.
  if (std::fabs(static_cast<double>(cents)) < 0x1p53) return static_cast<double>(cents) / 100;
  return static_cast<double>(cents / 100);
}

// `total` + `amount`, added in whole cents.
inline double AddAmounts(double total, double amount) { return AmountOfCents(CentsOf(total) + CentsOf(amount)); }

// Whether the amounts `a` and `b` come to the same whole cents (equal
// infinities do; not-a-number never does).
inline bool SameCents(double a, double b) { return a == b || CentsOf(a) == CentsOf(b); }

}  // namespace base
