/*
 * Checks the classifier against a table of whole texts and their exact masks, then checks that the
 * number mask separates numbers from texts that only resemble them. The masks are written as plain
 * numbers, so a changed enum value makes the table fail.
 */
#include "base/text/literal_classifier.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

uint32_t Classify(const std::string& text) { return ClassifyLiteral(text.data(), text.size()); }

TEST(ClassifyLiteral, GivesTheMaskOfTheWholeText) {
  const struct {
    const char* text;
    // The sum of all classes that apply: "AB1" is 0x200 + 0x8000 + 0x20000 = 0x28200.
    uint32_t mask;
  } cases[] = {
      {"0", 0x2},        {"12", 0x2},     {"-12", 0x1},
      {"-0.5", 0x8},     {"12.50", 0x10}, {"007", 0},
      {"AB1", 0x28200},  {"a_b", 0x200},  {"1e5", 0x30000},
      {"1.", 0},         {"", 0},         {"-", 0},
      {"-0", 0},         {"0.0", 0x10},   {"-1e5", 0},
      {"1.2.3", 0},      {"ABC", 0x2200}, {"abc", 0x4200},
      {"abc1", 0x30200}, {"Abc", 0x200},  {"Ab1", 0x20200},
      {"_", 0x200},      {"_1", 0x200},   {"0XFF", 0x28000},
      {"1aB", 0x20000},  {"1_a", 0},      {" \t", 0x400},
      {" \r\n", 0x800},  {"\r\n", 0x800}, {"\r\n \r\n", 0x1000},
      {"\r\n\r\n ", 0},  {"\r", 0},       {"\"a\\\"b\"", 0x80},
      {"\"ab\"c", 0},    {"\"ab\\\"", 0}, {"'x'", 0x100},
      {"a+b", 0},        {"\xd6\xd0", 0}, {"\"\xd6\xd0\"", 0},
      {"12 ", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Classify(c.text), c.mask) << '[' << c.text << ']';
  // The length claims 4 bytes, so the null pointer must be noticed before anything is read.
  EXPECT_EQ(ClassifyLiteral(nullptr, 4), 0u);
}

TEST(ClassifyLiteral, NumberMaskSelectsTheFourNumberClasses) {
  const char* numbers[] = {"0", "-12", "-0.5", "12.50"};
  for (const char* n : numbers) EXPECT_NE(Classify(n) & kLiteralNumberMask, 0u) << n;
  // "1e5" and "007" look numeric but carry no number bit.
  const char* others[] = {"AB1", "1e5", "007", "a_b"};
  for (const char* n : others) EXPECT_EQ(Classify(n) & kLiteralNumberMask, 0u) << n;
}

}  // namespace
}  // namespace base
