#include "base/text/amount_cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
