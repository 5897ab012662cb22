// The network password scrambling and its mask setting.

#include "biz_fa_src/net_user/net_scramble.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/codecs/base64.h"
#include "tools/testing/test_support.h"

namespace {

TEST(NetScramble, EachByteIsXoredWithTheMaskByteOfItsPosition) {
  const uint32_t mask = 0x5E7A3C91;
  const uint8_t mask_bytes[4] = {0x91, 0x3C, 0x7A, 0x5E};  // little-endian
  // The lengths cover part of the mask, exactly one round, a wrap to its first byte and three full
  // rounds. They also give Base64 with two, one and no padding characters.
  for (const std::string text : {"a", "abcd", "abcde", "abcdefghijkl"}) {
    const std::string scrambled = ScrambleWithMask(text, mask);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CBase64().Base64Decode(scrambled.c_str(), scrambled.size(), bytes)) << text;
    ASSERT_EQ(bytes.size(), text.size());
    for (size_t j = 0; j < text.size(); ++j) {
      EXPECT_EQ(bytes[j], static_cast<uint8_t>(text[j]) ^ mask_bytes[j % 4]) << text << " " << j;
    }
    // Base64 writes 4 characters for each started group of 3 bytes: 5 bytes give (5 + 2) / 3 = 2
    // groups, so 8 characters.
    EXPECT_EQ(scrambled.size(), 4 * ((text.size() + 2) / 3));
    // The same text and mask give the same result; nothing random goes in.
    EXPECT_EQ(ScrambleWithMask(text, mask), scrambled);
  }
  EXPECT_EQ(ScrambleWithMask("", mask), "");
}

TEST(NetScramble, TheMaskComesFromItsSettingFile) {
  const std::string shipped = std::string(ZEL_SOURCE_DIR) + "/runtime/files/net_scramble.xml";
  ASSERT_TRUE(LoadNetScrambleMask(shipped.c_str()).has_value());
  EXPECT_EQ(*LoadNetScrambleMask(shipped.c_str()), 0x5E7A3C91u);
  zel_test::TempDir dir;
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"<net_scramble>1a2B3c4D</net_scramble>", true},
      {"<net_scramble>123456789</net_scramble>", false},
      {"<net_scramble>12G4</net_scramble>", false},
      {"<net_scramble></net_scramble>", false},
      {"<other>1234</other>", false},
      {"<net_scramble>12", false},
  };
  // Each case overwrites the same file. Mixed-case digits pass; nine digits, a non-hexadecimal
  // letter, an empty element, another root name and unclosed XML are refused whole, never read in
  // part.
  for (const auto& c : cases) {
    ASSERT_TRUE(zel_test::WriteTextFile(dir / "m.xml", c.text));
    EXPECT_EQ(LoadNetScrambleMask((dir / "m.xml").c_str()).has_value(), c.valid) << c.text;
  }
  EXPECT_FALSE(LoadNetScrambleMask((dir / "missing.xml").c_str()).has_value());
}

}  // namespace
