#include "base/text/fixed_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace {

TEST(FixedField, KeepsWholeCharactersOnlyStopsAtANulAndZeroFills) {
  const struct {
    std::string_view text;
    size_t limit;
    const char* stored;
  } kCases[] = {
      {"ab", 7, "ab"},
      {"中文字", 7, "中文字"},                // 6 bytes fit in 7
      {"中文字", 5, "中文"},                  // the third character would end at byte 6
      {"a中文", 2, "a"},                      // never half a character
      {"a中b", 3, "a中"},                     // a character that ends exactly at the limit
      {"\x81|x", 2, "\x81|"},                 // a trail byte may be ASCII: '|' goes with its lead
      {"ab\x81", 7, "ab\x81"},                // a lead byte that ends the text is a character
      {std::string_view("a\0b", 3), 7, "a"},  // read as a C string
      {"abcdefghij", 7, "abcdefg"},
      {"abc", 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    char field[8];
    std::memset(field, 'x', sizeof field);
    EXPECT_EQ(base::CopyToField(field, c.text, c.limit), std::strlen(c.stored));
    EXPECT_STREQ(field, c.stored);
    for (size_t i = std::strlen(c.stored); i < sizeof field; ++i) EXPECT_EQ(field[i], '\0') << i;
  }
}

TEST(FixedField, TheFieldsOwnRoomNullTextsAndAnEmptyBuffer) {
  char small[4];
  base::CopyToField(small, "中文字");  // 3 bytes and the terminator
  EXPECT_STREQ(small, "中");
  char field[4] = {'x', 'x', 'x', 'x'};
  base::CopyToField(field, static_cast<const char*>(nullptr));
  EXPECT_STREQ(field, "");
  char untouched = 'x';
  EXPECT_EQ(base::CopyToField(&untouched, 0, "abc"), 0u);
  EXPECT_EQ(untouched, 'x');
  char buffer[3];
  EXPECT_EQ(base::CopyToField(buffer, sizeof buffer, std::string_view("a中")), 1u);
  EXPECT_STREQ(buffer, "a");
}

// A field without its zero is read only to its own end, copied or read back.
TEST(FixedField, ASourceFieldEndsAtItsOwnEnd) {
  const struct {
    char name[4];
    char after[4];
  } record = {{'a', 'b', 'c', 'd'}, {'e', 'f', 'g', '\0'}};
  char wide[16];
  EXPECT_EQ(base::CopyToField(wide, record.name), 4u);
  EXPECT_STREQ(wide, "abcd");
  EXPECT_EQ(base::FieldText(record.name), "abcd");
  EXPECT_EQ(base::FieldText(record.after), "efg");
}

TEST(FixedField, CutGbkKeepsWholeCharacters) {
  EXPECT_EQ(base::CutGbk("中文字", 5), "中文");
  EXPECT_EQ(base::CutGbk("a中文", 2), "a");
  EXPECT_EQ(base::CutGbk("ab", 7), "ab");
}

}  // namespace
