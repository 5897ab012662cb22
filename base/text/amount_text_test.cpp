/*
 * Checks what ReadAmountText accepts, which fault it reports and what value it gives. A table of
 * texts is compared on both fault and value, then a second test prints accepted amounts with two
 * decimals and expects the typed text back. Both loops trace the text, so a failure names its row.
 */
#include "base/text/amount_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace base {
namespace {

TEST(ReadAmountText, TakesDigitsWithAtMostTwoDecimalsAndNothingElse) {
  using F = AmountFault;
  // A refused text is expected to have value 0, because the reader returns before it stores one.
  // The 14 digits of 10000000000000 are one too many, while a longer run of zeros before a 1
  // passes, as leading zeros are not counted.
  const struct {
    const char* text;
    bool minus_allowed;
    F fault;
    double value;
  } kCases[] = {
      {"12", true, F::kNone, 12},
      {"12.5", true, F::kNone, 12.5},
      {" 012.50\t", true, F::kNone, 12.5},
      {"0", true, F::kNone, 0},
      {"-5", true, F::kNone, -5},
      {"-0", true, F::kNone, 0},
      {"-5", false, F::kNegative, 0},
      {"-5abc", false, F::kNotANumber, 0},  // what is wrong first: it is no number
      {"", true, F::kEmpty, 0},
      {"  ", true, F::kEmpty, 0},
      {"12abc", true, F::kNotANumber, 0},
      {"abc", true, F::kNotANumber, 0},
      {"1e3", true, F::kNotANumber, 0},
      {"inf", true, F::kNotANumber, 0},
      {"nan", true, F::kNotANumber, 0},
      {"+5", true, F::kNotANumber, 0},
      {"1,000", true, F::kNotANumber, 0},
      {"12.", true, F::kNone, 12},  // was refused as no amount
      {"-12.", true, F::kNone, -12},
      {"-12.", false, F::kNegative, 0},
      {".", true, F::kNotANumber, 0},
      {"12..", true, F::kNotANumber, 0},
      {".5", true, F::kNotANumber, 0},
      {"-", true, F::kNotANumber, 0},
      {"1.2.3", true, F::kNotANumber, 0},
      {"12 3", true, F::kNotANumber, 0},
      {"１２", true, F::kNotANumber, 0},  // full-width digits
      {"12.345", true, F::kTooManyDecimals, 0},
      {"9999999999999.99", true, F::kNone, 9999999999999.99},
      {"-9999999999999.99", true, F::kNone, -9999999999999.99},
      {"00000000000000001", true, F::kNone, 1},
      {"10000000000000", true, F::kTooLarge, 0},
      {"100000000000000000", true, F::kTooLarge, 0},
      {"123456789012345678.99", true, F::kTooLarge, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const AmountText read = ReadAmountText(c.text, c.minus_allowed);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.value, c.value);
  }
}

// Every amount the reader takes is kept to the cent: printed back with two
// decimals it reads as typed, up to the largest.
TEST(ReadAmountText, EveryAmountTakenPrintsBackAsTyped) {
  // These texts must already look the way "%.2f" prints: "12.5" would come back as "12.50" and
  // fail. Near 10^13 doubles lie about 0.002 apart, so the stored value is off by at most 0.001,
  // well under half a cent, and printing rounds it back.
  for (const char* typed : {"0.01", "0.10", "12.34", "99999999999.99", "1234567890123.45", kLargestAmountText,
                            "9999999999999.01", "4503599627370.49"}) {
    SCOPED_TRACE(typed);
    const AmountText read = ReadAmountText(typed, false);
    // Stops here on a refused text, whose value 0 would only print as "0.00".
    ASSERT_TRUE(read.ok());
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.2f", read.value);
    EXPECT_EQ(std::string(printed), typed);
  }
}

}  // namespace
}  // namespace base
