/*
 * Runs the splitters on short literal texts and compares the pieces as strings. The helpers turn
 * ranges into strings while the source text is still alive, so a failure prints readable pieces.
 * The path and marker cases also pin the returned count or flag.
 */
#include "base/text/text_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace base {
namespace {

// Copies the ranged bytes, because TextRange has no operator== and its pointers would say nothing
// about content.
std::vector<std::string> Texts(const std::vector<TextRange>& ranges) {
  std::vector<std::string> texts;
  for (const TextRange& r : ranges) texts.emplace_back(r.begin, r.end);
  return texts;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<TextRange> ranges;
  EXPECT_TRUE(SplitLines(text.data(), text.size(), ranges));
  // The ranges point into `text`, which outlives this call, so copying here is in time.
  return Texts(ranges);
}

TEST(SplitIdentifiers, CutsAtEveryOtherByteIncludingChinese) {
  const std::string text = "alpha + beta_2\xd6\xd0\xce\xc4gamma";
  // Starts with a stale range: were it not cleared, an empty string would come first in the
  // result.
  std::vector<TextRange> ranges = {{nullptr, nullptr}};
  EXPECT_TRUE(SplitIdentifiers(text.data(), text.size(), ranges));
  EXPECT_EQ(Texts(ranges), (std::vector<std::string>{"alpha", "beta_2", "gamma"}));
  EXPECT_EQ(ranges[0].begin, text.data());  // ranges point into the caller's text

  // The string form appends instead, so "kept" must survive in front.
  std::vector<std::string> texts = {"kept"};
  SplitIdentifierStrings("a+b", 3, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"kept", "a", "b"}));
}

TEST(SplitLines, KeepsNonEmptyLinesWithoutTheirEnds) {
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},     {"a\r\rb", {"a\r\rb"}},
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\r\n\r\nc", {"a", "b", "c"}},
      {"\r\n\r\n", {}},           {"", {}},
      {"abc", {"abc"}},
  };
  // Prints the input on a mismatch, since the rows share one check.
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

TEST(SplitPathParts, KeepsEmptyPartsAndCountsSeparators) {
  std::vector<std::string> parts;
  EXPECT_EQ(SplitPathParts(".\\a//b", parts), 3);
  EXPECT_EQ(parts, (std::vector<std::string>{".", "a", "", "b"}));
  // 0x5C as the trail byte of a GBK character is not a separator.
  EXPECT_EQ(SplitPathParts("x/\x81\x5c/y", parts), 2);
  EXPECT_EQ(parts, (std::vector<std::string>{"x", "\x81\x5c", "y"}));
}

TEST(ExtractBetween, CopiesBetweenTheMarkersWithinTheBuffer) {
  char out[8];
  EXPECT_TRUE(ExtractBetween("x<b>bold</b>y", "<b>", "</b>", out, sizeof out));
  EXPECT_STREQ(out, "bold");
  // Ten bytes lie between the markers and the buffer holds 8, so seven and the terminator are
  // kept, and the result is still true.
  EXPECT_TRUE(ExtractBetween("[0123456789]", "[", "]", out, sizeof out));
  EXPECT_STREQ(out, "0123456");
  // The only "]" stands before the "[", and the search for the end starts after it.
  EXPECT_FALSE(ExtractBetween("a]b[", "[", "]", out, sizeof out));
  // Two bytes of text against three of markers fails on length alone.
  EXPECT_FALSE(ExtractBetween("[]", "[[", "]", out, sizeof out));
  EXPECT_FALSE(ExtractBetween(nullptr, "[", "]", out, sizeof out));
}

}  // namespace
}  // namespace base
