#include "base/text/blank_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(TrimBlanks, DropsTheBlanksAroundATextOnWholeCharacters) {
  const struct {
    const char* text;
    const char* kept;
  } kCases[] = {
      {"银行卡", "银行卡"},
      {"银行卡 ", "银行卡"},
      {" \t银行卡\r\n", "银行卡"},
      {"  ", ""},
      {"", ""},
      {"\xA1\xA1银行卡\xA1\xA1", "银行卡"},  // full-width spaces
      {"\xA1\xA1 \xA1\xA1", ""},
      {"日常 项目", "日常 项目"},  // blanks inside stay
      // The last byte of 0x81 0xA1 and a lone 0xA1 are no full-width space.
      {"\x81\xA1\xA1", "\x81\xA1\xA1"},
      {"\xA1\xA1\x81\xA1\xA1\xA1", "\x81\xA1"},
      {"啊\xA1\xA1", "啊"},  // 0xB0 0xA1, then a full-width space
      {"a\x81", "a\x81"},    // a lead byte at the end is a character of its own
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(TrimBlanks(c.text)), c.kept);
  }
}

TEST(TrimFieldBlanks, TrimsAFieldInPlaceAndSaysWhetherANameIsLeft) {
  char field[8] = " ab  ";
  EXPECT_TRUE(TrimFieldBlanks(field));
  EXPECT_EQ(std::string(field, sizeof field), std::string("ab\0\0\0\0\0\0", 8));
  char blanks[4] = {' ', ' ', ' ', ' '};  // filled, without a terminator
  EXPECT_FALSE(TrimFieldBlanks(blanks));
  EXPECT_EQ(blanks[0], '\0');
}

}  // namespace
}  // namespace base
