/*
 * Checks the edited bytes, the returned pointer and the null case.
 */
#include "base/text/text_scramble.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(DescrambleText, LowersAndReversesInPlace) {
  // 0xd6 + 0x5A is 0x130, stored as 0x30, so lowering it must wrap.
  char text[] = {static_cast<char>('c' + kScrambleKey), static_cast<char>('b' + kScrambleKey),
                 static_cast<char>(static_cast<uint8_t>(0xd6 + kScrambleKey)), 0};
  EXPECT_EQ(DescrambleText(text), text);
  // Written as two literals because b and c would otherwise be read as hex digits of the escape.
  EXPECT_STREQ(text,
               "\xd6"
               "bc");
  EXPECT_EQ(DescrambleText(nullptr), nullptr);
}

}  // namespace
}  // namespace base
