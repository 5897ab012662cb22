#pragma once
// Sums of amounts of money in whole cents. An amount is kept to the cent
// (amount_text.h), but a double adds cents exactly only while the sum is
// small: a total of a few 13-digit amounts, added and taken back in
// another order, ends cents away from the same amounts added once. Each
// amount is therefore taken as its whole number of cents and the cents are
// added; a total stored as a double is the amount nearest its cents.
//
// Cents are held in a long double (64 bits of mantissa on x86-64), which
// holds every whole number of cents up to 2^64, more than any sum of
// amounts the forms take. A double total holds every cent up to about
// 70,000,000,000,000 (2^46); a larger one is the nearest amount a double
// has. Not-a-number and infinities stay what they are.

#include <limits>

namespace base {

static_assert(std::numeric_limits<long double>::digits >= 64, "cents need a 64-bit mantissa");

// The whole cents of `amount`: the whole number nearest amount * 100 (half
// to even) for any amount below 2^62 cents.
inline long double CentsOf(double amount) {
  // Adding and taking away 1.5 * 2^63 leaves the whole number nearest the
  // product (it is exact in 64 bits): far quicker than roundl, and a login
  // takes the cents of every bill of the set.
  constexpr long double kRoundToWhole = 0x1.8p63L;
  const long double cents = static_cast<long double>(amount) * 100;
  return (cents + kRoundToWhole) - kRoundToWhole;
}

// The amount of `cents`: the double nearest cents / 100.
inline double AmountOfCents(long double cents) { return static_cast<double>(cents / 100); }

// `total` + `amount`, added in whole cents.
inline double AddAmounts(double total, double amount) { return AmountOfCents(CentsOf(total) + CentsOf(amount)); }

// Whether the amounts `a` and `b` come to the same whole cents (equal
// infinities do; not-a-number never does).
inline bool SameCents(double a, double b) { return a == b || CentsOf(a) == CentsOf(b); }

}  // namespace base
