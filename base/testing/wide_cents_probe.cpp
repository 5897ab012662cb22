#include "base/testing/wide_cents_probe.h"

// What amount_cents.h includes comes first, outside the namespace below.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Its functions are taken into a namespace of this file alone: the program
// they are linked into has the same inline functions working in its own
// long double, under the same names.
namespace {
#include "base/text/amount_cents.h"
}  // namespace

namespace wide_cents {

int LongDoubleDigits() { return std::numeric_limits<long double>::digits; }
bool CentsAre(double amount, int64_t cents) { return base::CentsOf(amount) == static_cast<long double>(cents); }
int64_t CentsCut(double amount) { return static_cast<int64_t>(base::CentsOf(amount)); }
bool SameCents(double a, double b) { return base::SameCents(a, b); }
double AddAmounts(double total, double amount) { return base::AddAmounts(total, amount); }

}  // namespace wide_cents
