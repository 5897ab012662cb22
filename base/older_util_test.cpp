/*
 * Pins down the edge cases of several small helpers: splitting at delimiters, searching bytes,
 * Base64 with line breaks, rounding, descrambling and telling text files by extension. The tests
 * are independent of each other. Output variables often start with old content or are used again,
 * so that a helper which appends instead of replacing would be caught.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/base64.h"
#include "base/byte_search.h"
#include "base/delimiter_split.h"
#include "base/line_wrapped_base64.h"
#include "base/number_format.h"
#include "base/path_parts.h"
#include "base/text_scramble.h"

namespace base {
namespace {

using Texts = std::vector<std::string>;
using Bytes = std::vector<char>;

TEST(DelimiterSplit, ByAnyTakesTheFirstDelimiterThatMatches) {
  // The order matters: with "\r" before "\r\n", the first case would be cut twice and gain an
  // empty part. "\n\r" matches no pair, so it counts as two cuts.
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
    // The old entry must be gone even when no delimiter matches and the call answers false.
    Texts parts = {"stale"};
    EXPECT_EQ(SplitTextByAny(c.input.data(), static_cast<int64_t>(c.input.size()), breaks, parts), c.matched);
    EXPECT_EQ(parts, c.parts) << c.input;
  }
}

TEST(DelimiterSplit, CyclingTakesTheDelimitersInTurn) {
  Texts parts;
  // The cuts are "=", ";" and "=" again, as the list starts over after its last delimiter.
  ASSERT_TRUE(SplitTextCycling("x=1;y=2", 7, {"=", ";"}, parts));
  EXPECT_EQ(parts, (Texts{"x", "1", "y", "2"}));
  ASSERT_TRUE(SplitTextCycling("a;b=c;d", 7, {"=", ";"}, parts));  // the ';' before the first '=' is no cut
  EXPECT_EQ(parts, (Texts{"a;b", "c", "d"}));

  std::vector<Bytes> byte_parts;
  // The delimiters are the byte values 0 and 1, so the input needs an explicit length and cannot
  // be handled as a terminated text.
  const char input[] = {'k', 0, 'v', 1, 'w'};
  ASSERT_TRUE(SplitBytesCycling(input, 5, {Bytes{0}, Bytes{1}}, byte_parts));
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'k'}, {'v'}, {'w'}}));
}

TEST(DelimiterSplit, RefusesBadArgumentsAndDelimitersRunningPastTheEnd) {
  Texts parts = {"kept"};
  EXPECT_FALSE(SplitTextByAny(nullptr, 3, {","}, parts));
  EXPECT_FALSE(SplitTextByAny("a,b", 0, {","}, parts));
  EXPECT_FALSE(SplitTextByAny("a,b", 3, {}, parts));
  EXPECT_FALSE(SplitTextByAny("a,b", 3, {",", ""}, parts));
  EXPECT_FALSE(SplitTextByText("a,b", 3, nullptr, parts));
  EXPECT_EQ(parts, Texts{"kept"});  // untouched by refused calls

  // "b\r" with delimiter "\r\n": the delimiter would run past the input.
  EXPECT_FALSE(SplitTextByText("b\r\n", 2, "\r\n", parts));
  EXPECT_TRUE(parts.empty());

  std::vector<Bytes> byte_parts;
  ASSERT_TRUE(SplitBytes("1--2--", 6, Bytes{'-', '-'}, byte_parts));
  // The input ends with a delimiter, which leaves an empty last part.
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'1'}, {'2'}, {}}));
  ASSERT_TRUE(SplitBytesByText("a::b", 4, ":", byte_parts));
  // Two delimiters side by side enclose an empty part: "a", "" and "b".
  EXPECT_EQ(byte_parts.size(), 3u);
  ASSERT_TRUE(SplitBytesByAny("a b\tc", 5, {Bytes{' '}, Bytes{'\t'}}, byte_parts));
  EXPECT_EQ(byte_parts, (std::vector<Bytes>{{'a'}, {'b'}, {'c'}}));
}

TEST(ByteSearch, FindsPatternsThatMayHoldNulBytes) {
  const char buffer[] = {'a', 0, 'b', 'c', 0, 'b', 'c'};
  const char pattern[] = {0, 'b'};
  // The pattern stands at offsets 1 and 4, and the first place is the answer.
  EXPECT_EQ(FindBytes(buffer, 7, pattern, 2), buffer + 1);
  // In the buffer a zero byte separates "c" from "b", so a match here would mean that the zero was
  // skipped.
  EXPECT_EQ(FindBytes(buffer, 7, "cb", 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 0, pattern, 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 7, nullptr, 2), nullptr);
  EXPECT_EQ(FindBytes(buffer, 1, "ab", 2), nullptr);  // pattern longer than what is left
}

TEST(ByteSearch, ExtractBytesBetweenReportsWhichMarkerIsMissing) {
  const std::string text = "end]start[payload]";
  char out[16] = {};
  // The "]" at offset 3 comes before "[" and must not count: the end marker is looked for only
  // after the start marker.
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "[", 1, "]", 1, out, sizeof out), 7);
  EXPECT_EQ(std::string(out, 7), "payload");
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "<", 1, "]", 1, out, sizeof out), -1);
  EXPECT_EQ(ExtractBytesBetween("x]y[z", 5, "[", 1, "]", 1, out, sizeof out), -2);  // ']' only before '['
  char small[3];
  // The 7 bytes found are cut to the 3 that fit, and the count tells how many were copied. All
  // three are payload, so the text is built from the count, not from a terminator.
  EXPECT_EQ(ExtractBytesBetween(text.data(), 18, "[", 1, "]", 1, small, sizeof small), 3);
  EXPECT_EQ(std::string(small, 3), "pay");
}

TEST(Base64EncodeLines, BreaksAfterEveryNineteenGroups) {
  std::string out = "stale";
  const std::string bytes57(57, 'x');
  ASSERT_TRUE(Base64EncodeLines(bytes57.data(), 57, out));
  // 57 bytes are 19 groups of 3, giving 19 * 4 = 76 characters, and the break adds 2. It follows a
  // full line even when no data comes after it.
  ASSERT_EQ(out.size(), 78u);
  EXPECT_EQ(out.substr(0, 4), "eHh4");
  EXPECT_EQ(out.substr(76), "\r\n");

  const std::string bytes58(58, 'x');
  ASSERT_TRUE(Base64EncodeLines(bytes58.data(), 58, out));
  // The 58th byte makes an incomplete group, which is padded and gets no break of its own.
  EXPECT_EQ(out.substr(76), "\r\neA==");

  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Base64EncodeLines(c.in, static_cast<int64_t>(strlen(c.in)), out));
    EXPECT_EQ(out, c.out);
  }

  // Every length up to three lines: the plain text with a break after each
  // line of 76 characters made of complete groups.
  std::string bytes;
  for (int n = 0; n <= 3 * 57 + 2; ++n) {
    std::string want = CBase64().Base64EncodeToString(bytes.data(), bytes.size());
    // Breaks go in from the last to the first, so that an insertion does not shift the offsets
    // still to come. For 120 bytes, 120 / 57 = 2 gives the offsets 152 and 76.
    for (size_t at = 76 * (bytes.size() / 57); at > 0; at -= 76) want.insert(at, "\r\n");
    ASSERT_TRUE(Base64EncodeLines(bytes.data(), static_cast<int64_t>(bytes.size()), out));
    EXPECT_EQ(out, want) << n;
    // The byte is added after the checks, so round n tests exactly n bytes; the factor varies
    // their values.
    bytes += static_cast<char>(n * 37);
  }
}

TEST(RoundToInt64, RoundsHalfAwayFromZero) {
  EXPECT_EQ(RoundToInt64(2.5), 3);
  EXPECT_EQ(RoundToInt64(-2.5), -3);
  EXPECT_EQ(RoundToInt64(-0.4), 0);
  // Values beyond the 64-bit range stop at the nearest limit.
  EXPECT_EQ(RoundToInt64(1e300), INT64_MAX);
  EXPECT_EQ(RoundToInt64(-1e300), INT64_MIN);
}

TEST(DescrambleText, LowersAndReversesInPlace) {
  // The characters are stored last to first, each raised by the key, so lowering and reversing
  // must give 0xd6, "b", "c". The inner cast lets the sum for 0xd6 wrap within one byte.
  char text[] = {static_cast<char>('c' + kScrambleKey), static_cast<char>('b' + kScrambleKey),
                 static_cast<char>(static_cast<uint8_t>(0xd6 + kScrambleKey)), 0};
  EXPECT_EQ(DescrambleText(text), text);
  // The literal is split because "b" and "c" are hexadecimal digits and would otherwise be read as
  // part of the escape.
  EXPECT_STREQ(text,
               "\xd6"
               "bc");
  EXPECT_EQ(DescrambleText(nullptr), nullptr);
}

TEST(IsTextFile, LooksAtTheLowerCasedExtension) {
  EXPECT_TRUE(IsTextFile("a/b.XML"));
  EXPECT_TRUE(IsTextFile("readme.txt"));
  EXPECT_TRUE(IsTextFile("x.c"));
  // Only the part after the last dot counts, so the inner ".txt" does not help.
  EXPECT_FALSE(IsTextFile("a.txt.bak"));
  // The dot belongs to the folder's name, and the file itself has no extension.
  EXPECT_FALSE(IsTextFile("dir.txt/file"));
  EXPECT_FALSE(IsTextFile("noext"));
}

}  // namespace
}  // namespace base
