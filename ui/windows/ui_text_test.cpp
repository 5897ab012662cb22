#include "ui/windows/ui_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <QString>
#include <cstring>
#include <string>

namespace ui {
namespace {

// glibc's own verdict on one GBK byte sequence.
bool GlibcAccepts(const std::string& gbk) {
  iconv_t cd = iconv_open("UTF-16LE", "GBK");
  char* in = const_cast<char*>(gbk.data());
  size_t in_left = gbk.size();
  char out[16];
  char* out_ptr = out;
  size_t out_left = sizeof(out);
  size_t rc = iconv(cd, &in, &in_left, &out_ptr, &out_left);
  iconv_close(cd);
  return rc != static_cast<size_t>(-1) && in_left == 0;
}

TEST(UiText, SingleBytesRoundTrip) {
  for (int b = 0x01; b <= 0x80; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(UiText::FromQt(UiText::ToQt(one.data(), 1)), one) << b;
  }
}

TEST(UiText, EveryDoubleByteGlibcAcceptsRoundTrips) {
  int accepted = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      if (!GlibcAccepts(pair)) continue;
      ++accepted;
      QString wide = UiText::ToQt(pair.data(), 2);
      ASSERT_EQ(wide.size(), 1) << lead << " " << trail;
      ASSERT_EQ(UiText::FromQt(wide), pair) << lead << " " << trail;
    }
  }
  EXPECT_EQ(accepted, 21791);
}

TEST(UiText, CopyOutNeverSplitsACharacter) {
  char buffer[4];
  std::memset(buffer, 'x', sizeof(buffer));
  EXPECT_EQ(UiText::CopyOut(buffer, sizeof(buffer), UiText::ToQt("中文ab")), 2u);
  EXPECT_STREQ(buffer, "中");
  char one[1] = {'x'};
  EXPECT_EQ(UiText::CopyOut(one, 1, UiText::ToQt("ab")), 0u);
  EXPECT_EQ(one[0], '\0');
}

TEST(UiText, LoneLeadByteBecomesReplacementWithoutReadingPast) {
  // The buffer is exactly the text: ASan reports any read past it.
  auto* text = new char[3]{'a', 'b', static_cast<char>(0xD6)};
  QString wide = UiText::ToQt(text, 3);
  delete[] text;
  EXPECT_EQ(wide, QStringLiteral("ab\uFFFD"));
  const char bad[] = {'a', static_cast<char>(0x81), 0x20, 'c'};  // a lead byte with no trail
  EXPECT_EQ(UiText::ToQt(bad, 4), QStringLiteral("a\uFFFD c"));
}

TEST(UiText, FromQtMarksWhatGbkCannotHold) {
  EXPECT_EQ(UiText::FromQt(QStringLiteral("a\uD55C\U0001F600b")),
            "a?"
            "?b");  // Hangul and an emoji
  EXPECT_FALSE(UiText::IsGbkEncodable(QStringLiteral("\U0001F600")));
  EXPECT_TRUE(UiText::IsGbkEncodable(UiText::ToQt("中文abc")));
}

TEST(UiText, StartsWithNoCaseFoldsAsciiOnly) {
  struct Case {
    const char* text;
    const char* prefix;
    bool want;
  };
  // clang-format off
  const Case cases[] = {
      {"Hello", "hEL", true},
      {"中文Abc", "中文a", true},
      {"中文", "中", true},
      {"\x81\x41x", "\x81\x61", false},  // a trail byte 'A' is not the letter A
      {"ab", "abc", false},
      {"\xD6\xD0", "\xD6", false},  // half a character is no prefix
      {"a\xD6", "a\xD6", true},      // unless the text ends just as short
      {"", "", true},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(UiText::GbkStartsWithNoCase(c.text, c.prefix), c.want) << c.prefix;
}

}  // namespace
}  // namespace ui
