/*
 * Checks the search on data with NUL bytes inside, and the marker extraction on its count, its two
 * failure codes and a short output buffer.
 */
#include "base/text/byte_search.h"

#include <gtest/gtest.h>

#include <string>

namespace base {
namespace {

TEST(ByteSearch, FindsPatternsThatMayHoldNulBytes) {
  // Listed byte by byte, so no terminator is added and the length is exactly 7.
  const char buffer[] = {'a', 0, 'b', 'c', 0, 'b', 'c'};
  const char pattern[] = {0, 'b'};
  EXPECT_EQ(FindBytes(buffer, 7, pattern, 2), buffer + 1);
  EXPECT_EQ(FindBytes(buffer, 7, "cb", 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 0, pattern, 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 7, nullptr, 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 1, "ab", 2), nullptr);  // pattern longer than what is left
}

TEST(ByteSearch, ExtractBytesBetweenReportsWhichMarkerIsMissing) {
  // A ']' stands before the '[' too; the extraction must skip it and end at the last byte, giving
  // 7 bytes.
  const std::string text = "end]start[payload]";
  char out[16] = {};
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "[", 1, "]", 1, out, sizeof out), 7);
  EXPECT_EQ(std::string(out, 7), "payload");
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "<", 1, "]", 1, out, sizeof out), -1);
  EXPECT_EQ(ExtractBytesBetween("x]y[z", 5, "[", 1, "]", 1, out, sizeof out), -2);  // ']' only before '['
  char small[3];
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "[", 1, "]", 1, small, sizeof small), 3);
  EXPECT_EQ(std::string(small, 3), "pay");
}

}  // namespace
}  // namespace base
