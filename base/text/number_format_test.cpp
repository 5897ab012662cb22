/*
 * Checks rounding, plain and grouped formatting and the digit test with values at their edges:
 * halves, signs, numbers too large for the result and buffers too short for the text.
 */
#include "base/text/number_format.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(RoundToInt64, RoundsHalfAwayFromZero) {
  EXPECT_EQ(RoundToInt64(2.5), 3);
  EXPECT_EQ(RoundToInt64(-2.5), -3);
  EXPECT_EQ(RoundToInt64(-0.4), 0);
  EXPECT_EQ(RoundToInt64(1e300), INT64_MAX);
  EXPECT_EQ(RoundToInt64(-1e300), INT64_MIN);
}

TEST(FormatNumber, CutsTowardZeroOrRounds) {
  EXPECT_EQ(FormatNumber(3.7, 0), "3");
  EXPECT_EQ(FormatNumber(3.7, 2), "3.70");
  EXPECT_EQ(FormatNumber(-3.7, 0), "-3");
  // The sign vanishes along with the fraction.
  EXPECT_EQ(FormatNumber(-0.5, 0), "0");
  // 1e40 has 41 digits, so the text is cut to the limit.
  EXPECT_EQ(FormatNumber(1e40, 0).size(), 31u);
}

TEST(FormatGroupedNumber, GroupsTheIntegerDigits) {
  char buffer[32];
  EXPECT_STREQ(FormatGroupedNumber(1234567.5, buffer, sizeof buffer, 1, 3, ','), "1,234,567.5");
  EXPECT_STREQ(FormatGroupedNumber(-123456.0, buffer, sizeof buffer, 1, 3, ','), "-123,456.0");
  // Zero decimals leave no point in the text, and without a point nothing is grouped.
  EXPECT_STREQ(FormatGroupedNumber(1234567.0, buffer, sizeof buffer, 0, 3, ','), "1234567");
  EXPECT_STREQ(FormatGroupedNumber(12345.25, buffer, sizeof buffer, 2, 4, ' '), "1 2345.25");
  // Six bytes hold five characters and the terminator.
  EXPECT_STREQ(FormatGroupedNumber(1234567.5, buffer, 6, 1, 3, ','), "1,234");  // cut, terminated
}

TEST(IsDecimalText, AcceptsDigitsAndPointsOnly) {
  EXPECT_TRUE(IsDecimalText("12.5"));
  EXPECT_TRUE(IsDecimalText("1.2.3"));
  EXPECT_FALSE(IsDecimalText(".5"));
  EXPECT_FALSE(IsDecimalText("-1"));
  EXPECT_FALSE(IsDecimalText(""));
  EXPECT_FALSE(IsDecimalText(nullptr));
}

}  // namespace
}  // namespace base
