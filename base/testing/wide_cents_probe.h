#pragma once
// Test-only: the functions of amount_cents.h as they run where long double
// is IEEE quad, with a 113-bit mantissa, as on arm64 (and the other 64-bit
// Linux machines but x86-64). Its source is compiled with that long double
// (-mlong-double-128 on x86-64), so the tests of any machine run the cents
// as arm64 works them out. Nothing here takes or answers a long double: the
// two widths never meet across the call.

#include <cstdint>

namespace wide_cents {

// The mantissa bits of long double where the functions below run.
int LongDoubleDigits();
// Whether base::CentsOf(amount) is exactly the whole number `cents`.
bool CentsAre(double amount, int64_t cents);
// base::CentsOf(amount) cut to an integer, as a count of cents is taken.
int64_t CentsCut(double amount);
bool SameCents(double a, double b);
double AddAmounts(double total, double amount);

}  // namespace wide_cents
