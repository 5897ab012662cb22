/*
 * Runs the splitters over short inputs and compares both the returned flag and the parts. Lengths
 * are passed by hand, so an input may hold NUL bytes or end inside a longer literal. One `parts`
 * vector often serves several calls in a row, which also shows whether a call emptied it or left
 * it as it was.
 */
#include "base/text/delimiter_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace base {
namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<char>;

TEST(DelimiterSplit, ByAnyTakesTheFirstDelimiterThatMatches) {
  // The pair stands first: with "\r" ahead of it, "a\r\nb" would give "a", "", "b".
  const Texts breaks = {"\r\n", "\r", "\n"};
  const struct {
    std::string input;
    bool matched;
    Texts parts;
  } cases[] = {
      {"a\r\nb", true, {"a", "b"}},
      {"a\r\n", true, {"a", ""}},
      {"\n\rx\r", true, {"", "", "x", ""}},
      {"ab", false, {}},
  };
  for (const auto& c : cases) {
    // The old content shows in the "ab" row that a split without a match still empties `parts`.
    Texts parts = {"stale"};
    EXPECT_EQ(SplitTextByAny(c.input.data(), static_cast<int64_t>(c.input.size()), breaks, parts), c.matched);
    EXPECT_EQ(parts, c.parts) << c.input;
  }
}

TEST(DelimiterSplit, CyclingTakesTheDelimitersInTurn) {
  Texts parts;
  ASSERT_TRUE(SplitTextCycling("x=1;y=2", 7, {"=", ";"}, parts));
  EXPECT_EQ(parts, (Texts{"x", "1", "y", "2"}));
  ASSERT_TRUE(SplitTextCycling("a;b=c;d", 7, {"=", ";"}, parts));  // the ';' before the first '=' is no cut
  EXPECT_EQ(parts, (Texts{"a;b", "c", "d"}));

  std::vector<Bytes> byte_parts;
  // No terminator here, and a zero byte as delimiter, so only the length of 5 bounds the input.
  const char input[] = {'k', 0, 'v', 1, 'w'};
  ASSERT_TRUE(SplitBytesCycling(input, 5, {Bytes{0}, Bytes{1}}, byte_parts));
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'k'}, {'v'}, {'w'}}));
}

TEST(DelimiterSplit, RefusesBadArgumentsAndDelimitersRunningPastTheEnd) {
  Texts parts = {"kept"};
  EXPECT_FALSE(SplitTextByAny(nullptr, 3, {","}, parts));
  EXPECT_FALSE(SplitTextByAny("a,b", 0, {","}, parts));
  EXPECT_FALSE(SplitTextByAny("a,b", 3, {}, parts));
  // One empty delimiter refuses the whole list, although "," would match.
  EXPECT_FALSE(SplitTextByAny("a,b", 3, {",", ""}, parts));
  EXPECT_FALSE(SplitTextByText("a,b", 3, nullptr, parts));
  EXPECT_EQ(parts, Texts{"kept"});  // untouched by refused calls

  // "b\r" with delimiter "\r\n": the delimiter would run past the input.
  EXPECT_FALSE(SplitTextByText("b\r\n", 2, "\r\n", parts));
  // This call was valid and merely found nothing, so "kept" is gone.
  EXPECT_TRUE(parts.empty());

  std::vector<Bytes> byte_parts;
  ASSERT_TRUE(SplitBytes("1--2--", 6, Bytes{'-', '-'}, byte_parts));
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'1'}, {'2'}, {}}));
  ASSERT_TRUE(SplitBytesByText("a::b", 4, ":", byte_parts));
  // "a", the empty part between the two colons, and "b".
  EXPECT_EQ(byte_parts.size(), 3u);
  ASSERT_TRUE(SplitBytesByAny("a b\tc", 5, {Bytes{' '}, Bytes{'\t'}}, byte_parts));
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'a'}, {'b'}, {'c'}}));
}

}  // namespace
}  // namespace base
