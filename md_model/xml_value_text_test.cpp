// Value texts of the XML form: number and time texts as the C library
// prints them, and the readers' rules for numbers, booleans and dates.

#include "md_model/xml_value_text.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Fixed6(double value) {
  char out[kXmlNumberRoom];
  // The buffer has no terminator, so the string is built from the returned length. The formatter
  // runs while the arguments are evaluated, before the constructor reads the buffer.
  return std::string(out, static_cast<size_t>(XmlFormatFixed6(value, out)));
}

std::string DateTime(int32_t value) {
  char out[kXmlNumberRoom];
  return std::string(out, static_cast<size_t>(XmlFormatDateTime(value, out)));
}

std::string Printed(const char* format, double value) {
  // Large enough for the longest "%f" text of a double, 317 characters, so snprintf does not cut
  // it.
  char out[400];
  std::snprintf(out, sizeof(out), format, value);
  return out;
}

TEST(XmlValueText, FixedTextIsWhatPrintfPrintsInTheCLocale) {
  // clang-format off
  const double samples[] = {0.0, -0.0, 0.5, 2.5e-7, 5e-7, 1.5e-6, 0.1234565, 1e15 + 0.3, -3.14159265, 1e300,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::nan("")};
  // clang-format on
  for (double value : samples) EXPECT_EQ(Fixed6(value), Printed("%f", value)) << value;
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<uint64_t> bits;
  for (int k = 0; k < 20000; ++k) {
    uint64_t pattern = bits(random);
    double value;
    // Copies raw bits, so the odd rounds also reach huge exponents, subnormal numbers, infinities
    // and NaNs.
    std::memcpy(&value, &pattern, sizeof(value));
    // Even rounds use moderate numbers, which random bits rarely give: an integer from -50000000
    // to 49999999 times a power of two from 2^-30 to 2^10. There the rounding of the sixth decimal
    // matters.
    if (k % 2 == 0) value = std::ldexp(static_cast<double>(pattern % 100000000) - 5e7, static_cast<int>(k % 41) - 30);
    ASSERT_EQ(Fixed6(value), Printed("%f", value)) << value;
  }
}

TEST(XmlValueText, DateTimeTextIsTheUtcBreakdown) {
  EXPECT_EQ(DateTime(-5), "1970-01-01 00:00:00");
  EXPECT_EQ(DateTime(0), "1970-01-01 00:00:00");
  // A leap day in a century year that is divisible by 400.
  EXPECT_EQ(DateTime(951782400), "2000-02-29 00:00:00");
  EXPECT_EQ(DateTime(std::numeric_limits<int32_t>::max()), "2038-01-19 03:14:07");
  std::mt19937 random(3);
  for (int k = 0; k < 2000; ++k) {
    // Clearing the top bit keeps the value in 0 to 2147483647, the range that is written without
    // being raised to 0.
    const time_t value = static_cast<time_t>(random() & 0x7FFFFFFF);
    struct tm parts;
    // gmtime_r breaks the time down as UTC whatever TZ says, so it can serve as the reference.
    gmtime_r(&value, &parts);
    char expected[32];
    std::strftime(expected, sizeof(expected), "%Y-%m-%d %H:%M:%S", &parts);
    ASSERT_EQ(DateTime(static_cast<int32_t>(value)), expected);
  }
}

TEST(XmlValueText, DateTextsReadBackAsTheValuesWritten) {
  // TZ is Asia/Shanghai in the tests: the shifted value is the UTC value of the fields.
  struct tm parts = {};
  // Years count from 1900 and months from 0, so 110 and 4 mean May 2010.
  parts.tm_year = 110;
  parts.tm_mon = 4;
  parts.tm_mday = 6;
  parts.tm_hour = 7;
  parts.tm_min = 8;
  parts.tm_sec = 9;
  // timegm takes the fields as UTC, which gives the shifted value the parser must return.
  const int32_t expected = static_cast<int32_t>(timegm(&parts));
  // Other separators and one-digit fields must lead to the same value.
  EXPECT_EQ(XmlParseDateTime("2010/5/6 7.8.9"), expected);
  // The view ends after 19 bytes, right behind the seconds, so the reader must go by the length
  // and not by the terminator.
  EXPECT_EQ(XmlParseDateTime(std::string_view("2010-05-06 07:08:09 and more", 19)), expected);
  EXPECT_EQ(XmlParseDateTime("not a date"), 0);
  std::mt19937 random(5);
  for (int k = 0; k < 2000; ++k) {
    // 28800 seconds are the eight hours by which Asia/Shanghai is ahead of UTC. Fields of a
    // smaller value, taken as local time, would lie before 1970, so the range starts there.
    const int32_t value = static_cast<int32_t>(28800 + random() % (std::numeric_limits<int32_t>::max() - 28800u));
    ASSERT_EQ(XmlParseDateTime(DateTime(value)), value) << DateTime(value);
  }
}

TEST(XmlValueText, IntegersAreDecimalOrHexadecimalAndClampedTo32Bits) {
  // The smallest value is spelled -2147483647 - 1 because 2147483648 does not fit an int. The
  // cases cover both clamping ends, a prefix without digits ("0x") and a blank that turns
  // hexadecimal reading off (" 0x10").
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {
      // clang-format off
      {"17", 17},          {"  -12abc", -12},       {"+8", 8},           {"abc", 0},
      {"", 0},             {"0x1F", 31},            {"0X7fffffff", 2147483647}, {"0xFFFFFFFF", 2147483647},
      {"0x123456789", 2147483647}, {"0x", 0},       {"0x1g", 1},         {" 0x10", 0},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"-2147483648", -2147483647 - 1},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(XmlParseInteger(c.text), c.value) << c.text;
}

TEST(XmlValueText, BooleansAndDoubles) {
  EXPECT_EQ(XmlParseBool("true"), 1);
  EXPECT_EQ(XmlParseBool("trueish"), 1);
  EXPECT_EQ(XmlParseBool("True"), 0);
  EXPECT_EQ(XmlParseBool("tru"), 0);
  EXPECT_EQ(XmlParseBool("1"), 0);
  EXPECT_EQ(XmlParseDouble(" -2.5e1x"), -25.0);
  // The comma ends the number whatever the process locale uses as decimal point.
  EXPECT_EQ(XmlParseDouble("1,5"), 1.0);
  EXPECT_EQ(XmlParseDouble("abc"), 0.0);
  EXPECT_TRUE(std::isinf(XmlParseDouble("inf")));
  // Only "12" is in the view; reading on to the terminator would give 12.5.
  EXPECT_EQ(XmlParseDouble(std::string_view("12.5", 2)), 12.0);
  // A default view has a null data pointer, which the copying path must cope with.
  EXPECT_EQ(XmlParseDouble(std::string_view()), 0.0);
  // Longer than any number this system writes: read all the same.
  EXPECT_EQ(XmlParseDouble("0." + std::string(400, '0') + "1e401"), 1.0);
}

// Plain decimals are read by a direct reader: every one reads as strtod
// reads it in the C locale, to the bit; other forms go to strtod.
TEST(XmlValueText, PlainDecimalsReadToTheBitAsStrtodReadsThem) {
  const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  // Mixes texts the direct reader accepts with ones it must pass on. 40 and 41 nines lie on either
  // side of its length limit, and 9007199254740993 is 2^53 + 1, halfway between two doubles, so it
  // tests rounding.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "0.000000",
                                    "-0.000000",
                                    "12.50",
                                    "0.1",
                                    "9007199254740993",
                                    "179769313486231570000000000000000000000.5",
                                    std::string(40, '9'),
                                    std::string(41, '9'),
                                    "1.",
                                    ".5",
                                    "-.5",
                                    "+1",
                                    " 1",
                                    "1e5",
                                    "0x10",
                                    "1.5.1",
                                    "-"};
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    // Up to 20 digits, a point and 19 more behind a '-' make 41 characters, so a few texts pass
    // the limit. Without the point the second run just lengthens the integer; with no second run
    // the text ends in "." and must take the strtod path.
    std::string text = random() % 2 == 0 ? "-" : "";
    for (int n = 1 + static_cast<int>(random() % 20); n > 0; --n) text += static_cast<char>('0' + random() % 10);
    if (random() % 4 != 0) text += '.';
    for (int n = static_cast<int>(random() % 20); n > 0; --n) {
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double expected = strtod_l(text.c_str(), nullptr, c_locale);
    const double read = XmlParseDouble(text);
    // Comparing bytes tells "-0" from "0", which == would not.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
  }
  // This locale object belongs to the test and is separate from the one the reader keeps.
  freelocale(c_locale);
}

TEST(XmlValueText, EscapesAndReferences) {
  std::string escaped;
  // The control byte and the two bytes above 0x7F match no case of the escaper and must pass
  // unchanged.
  XmlAppendEscaped(&escaped, "a\"b&c'd<e>f\x01\xD6\xD0");
  EXPECT_EQ(escaped, "a&quot;b&amp;c&apos;d&lt;e&gt;f\x01\xD6\xD0");
  std::string plain;
  XmlAppendUnescaped(&plain, escaped);
  EXPECT_EQ(plain, "a\"b&c'd<e>f\x01\xD6\xD0");
  plain.clear();
  // Decoding happens once: "&amp;lt;" ends as "&lt;". "&nbsp;" is not one of the five references,
  // and the last '&' has nothing behind it.
  XmlAppendUnescaped(&plain, "&amp;lt; &nbsp; &");
  EXPECT_EQ(plain, "&lt; &nbsp; &");
  // Near misses and references cut off by the end stay as they are.
  for (const char* kept : {"&am;", "&apo;", "&ampx", "&quo", "&g", "&l", "&a", "&&", "x&gt"}) {
    // Both append functions add to what is there, so the string is emptied between cases.
    plain.clear();
    XmlAppendUnescaped(&plain, kept);
    EXPECT_EQ(plain, kept);
  }
  plain.clear();
  // In turn: an '&' that starts nothing, a reference, one lacking its ';' and so kept, a whole
  // "&apos;", and a lone '&' at the end.
  XmlAppendUnescaped(&plain, "&&amp;&apos&apos;&");
  EXPECT_EQ(plain, "&&&apos'&");
}

}  // namespace
