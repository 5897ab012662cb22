#include "gui/controls/gbk_cut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

TEST(GbkCut, AFieldTakesWholeCharactersOnlyAndStopsAtANul) {
  const struct {
    std::string_view text;
    size_t max_bytes;
    const char* stored;
  } kCases[] = {
      {"ab", 7, "ab"},
      {"中文字", 7, "中文字"},                // 6 bytes fit in 7
      {"中文字", 5, "中文"},                  // the third character would end at byte 6
      {"a中文", 2, "a"},                      // never half a character
      {std::string_view("a\0b", 3), 7, "a"},  // read as a C string
      {"abcdefghij", 7, "abcdefg"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stored);
    char field[8];
    std::memset(field, 'x', sizeof field);
    gui_controls::CopyCutGbk(field, c.text, c.max_bytes);
    EXPECT_STREQ(field, c.stored);
  }
  char small[4];
  gui_controls::CopyCutGbk(small, "中文字");  // the field's own room: 3 bytes and the terminator
  EXPECT_STREQ(small, "中");
}

}  // namespace
