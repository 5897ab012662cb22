#include "base/text/amount_cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>

#include "base/testing/wide_cents_probe.h"
#include "base/text/amount_text.h"

namespace base {
namespace {

double LargestAmount() { return ReadAmountText(kLargestAmountText, false).value; }

TEST(AmountCents, EveryAmountIsItsWholeCentsAndBack) {
  for (const char* typed : {"0", "0.01", "12.34", "-12.34", "4503599627370.49", kLargestAmountText}) {
    SCOPED_TRACE(typed);
    const double amount = ReadAmountText(typed, true).value;
    EXPECT_EQ(CentsOf(amount), std::round(static_cast<long double>(amount) * 100));
    EXPECT_EQ(AmountOfCents(CentsOf(amount)), amount);
  }
  EXPECT_EQ(CentsOf(LargestAmount()), 999999999999999.0L);
  EXPECT_TRUE(std::isnan(CentsOf(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(CentsOf(std::numeric_limits<double>::infinity()), std::numeric_limits<long double>::infinity());
}

// Regression: the cents were rounded by adding and taking away 1.5 * 2^63
// in long double, which gives a whole number where its mantissa has 64 bits
// (x86-64) and not where it has 113 (arm64): there 12.34 came to
// 1233.99999999999998 cents, a count of them cut to 1233, and 12.34 and
// 12.340000000000001 were not the same cents. Each amount is checked as this
// machine works it out and as one with a 113-bit long double does.
TEST(AmountCents, TheCentsAreWholeWhateverTheWidthOfLongDouble) {
  ASSERT_EQ(wide_cents::LongDoubleDigits(), 113);
  const struct {
    double amount;
    int64_t cents;
  } kCases[] = {
      {12.34, 1234},
      {-12.34, -1234},
      {0.01, 1},
      {0.07, 7},
      {12.35, 1235},
      {4503599627370.49, 450359962737049},
      {9999999999999.99, 999999999999999},
      // amount * 100 rounded to a double lands on other cents than the
      // exact product does (0.005 is 0.005000000000000000104...)
      {0.005, 1},
      {0.015, 1},
      {0.025, 3},
      {-0.075, -7},
      // exact halves go to the even cent
      {0.125, 12},
      {0.375, 38},
      {-0.125, -12},
      // far below a cent, and about the largest double with a fraction
      {1e-300, 0},
      {std::numeric_limits<double>::denorm_min(), 0},
      {0x1p52 - 0.5, 450359962737049550},
      {0x1p52, 450359962737049600},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.amount);
    EXPECT_EQ(CentsOf(c.amount), static_cast<long double>(c.cents));
    EXPECT_TRUE(wide_cents::CentsAre(c.amount, c.cents));
    EXPECT_EQ(wide_cents::CentsCut(c.amount), c.cents);
  }
  EXPECT_TRUE(wide_cents::SameCents(12.34, 12.340000000000001));
  EXPECT_FALSE(wide_cents::SameCents(12.34, 12.35));
  EXPECT_EQ(wide_cents::AddAmounts(12.34, 0.01), 12.35);
  EXPECT_EQ(wide_cents::AddAmounts(0.1, 0.2), 0.3);
}

// Three of the largest amounts and a small one, two of the large ones taken
// back: added as doubles the total ended 20000000000000.023 where the
// amounts left give 20000000000000.03, and a login told of lost bills.
TEST(AmountCents, AddedAndTakenBackInAnyOrderTheTotalIsTheSameCents) {
  const double large = LargestAmount();
  double total = 0;
  for (const double amount : {large, large, large, 0.05, large}) total = AddAmounts(total, amount);
  total = AddAmounts(AddAmounts(total, -large), -large);
  const double left = AddAmounts(AddAmounts(large, 0.05), large);
  EXPECT_EQ(total, left);
  EXPECT_EQ(CentsOf(total), 2000000000000003.0L);

  EXPECT_TRUE(SameCents(0.1 + 0.2, 0.3));
  EXPECT_FALSE(SameCents(0.3, 0.31));
  EXPECT_TRUE(SameCents(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(SameCents(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()));
}

}  // namespace
}  // namespace base
