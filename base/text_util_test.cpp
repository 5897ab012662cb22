/*
 * Pins the results of the text helpers: classifying a whole text, splitting, editing in place,
 * escaping and number formatting. Table-driven cases pair an input with its exact result, and the
 * edit cases check both the returned number and the text left behind, because the two do not
 * always move together. The editing functions take either a std::string or a char buffer, and both
 * forms are exercised. Inputs with bytes above 0x7F are written as hex escapes, so they do not
 * depend on the source encoding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/literal_classifier.h"
#include "base/number_format.h"
#include "base/text_edit.h"
#include "base/text_split.h"

namespace base {
namespace {

// Passes the length along, so the classifier gets the text as a pointer and a byte count.
uint32_t Classify(const std::string& text) { return ClassifyLiteral(text.data(), text.size()); }

std::vector<std::string> Texts(const std::vector<TextRange>& ranges) {
  std::vector<std::string> texts;
  for (const TextRange& r : ranges) texts.emplace_back(r.begin, r.end);
  return texts;
}

// Copies the pieces out while `text`, which the ranges point into, is still alive.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<TextRange> ranges;
  EXPECT_TRUE(SplitLines(text.data(), text.size(), ranges));
  return Texts(ranges);
}

TEST(ClassifyLiteral, GivesTheMaskOfTheWholeText) {
  // Masks can combine several bits: "AB1" gives 0x28200, which is the 0x200 of "a_b" joined with
  // the 0x28000 of "0XFF". Zero means that no class fits the whole text, so one stray byte is
  // enough to lose it: "12" gives 0x2 but "12 " gives 0.
  const struct {
    const char* text;
    uint32_t mask;
  } cases[] = {
      {"0", 0x2},        {"12", 0x2},     {"-12", 0x1},
      {"-0.5", 0x8},     {"12.50", 0x10}, {"007", 0},
      {"AB1", 0x28200},  {"a_b", 0x200},  {"1e5", 0x30000},
      {"1.", 0},         {"", 0},         {"-", 0},
      {"-0", 0},         {"0.0", 0x10},   {"-1e5", 0},
      {"1.2.3", 0},      {"ABC", 0x2200}, {"abc", 0x4200},
      {"abc1", 0x30200}, {"Abc", 0x200},  {"Ab1", 0x20200},
      {"_", 0x200},      {"_1", 0x200},   {"0XFF", 0x28000},
      {"1aB", 0x20000},  {"1_a", 0},      {" \t", 0x400},
      {" \r\n", 0x800},  {"\r\n", 0x800}, {"\r\n \r\n", 0x1000},
      {"\r\n\r\n ", 0},  {"\r", 0},       {"\"a\\\"b\"", 0x80},
      {"\"ab\"c", 0},    {"\"ab\\\"", 0}, {"'x'", 0x100},
      {"a+b", 0},        {"\xd6\xd0", 0}, {"\"\xd6\xd0\"", 0},
      {"12 ", 0},
  };
  // The brackets make blanks and line ends at the edges of a failing text visible.
  for (const auto& c : cases) EXPECT_EQ(Classify(c.text), c.mask) << '[' << c.text << ']';
  // A null text gives 0 even with a length of 4.
  EXPECT_EQ(ClassifyLiteral(nullptr, 4), 0u);
}

TEST(ClassifyLiteral, NumberMaskSelectsTheFourNumberClasses) {
  const char* numbers[] = {"0", "-12", "-0.5", "12.50"};
  for (const char* n : numbers) EXPECT_NE(Classify(n) & kLiteralNumberMask, 0u) << n;
  // "1e5" and "007" look numeric, yet their masks share no bit with the number mask.
  const char* others[] = {"AB1", "1e5", "007", "a_b"};
  for (const char* n : others) EXPECT_EQ(Classify(n) & kLiteralNumberMask, 0u) << n;
}

TEST(SplitIdentifiers, CutsAtEveryOtherByteIncludingChinese) {
  const std::string text = "alpha + beta_2\xd6\xd0\xce\xc4gamma";
  // The stale entry shows that the call empties the vector before it appends.
  std::vector<TextRange> ranges = {{nullptr, nullptr}};
  EXPECT_TRUE(SplitIdentifiers(text.data(), text.size(), ranges));
  EXPECT_EQ(Texts(ranges), (std::vector<std::string>{"alpha", "beta_2", "gamma"}));
  EXPECT_EQ(ranges[0].begin, text.data());  // ranges point into the caller's text

  std::vector<std::string> texts = {"kept"};
  SplitIdentifierStrings("a+b", 3, texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"kept", "a", "b"}));
}

TEST(SplitLines, KeepsNonEmptyLinesWithoutTheirEnds) {
  // A cut needs an LF, so "a\r\rb" stays one line with both CRs inside; runs of line ends add no
  // empty pieces.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb", {"a", "b"}},     {"a\r\rb", {"a\r\rb"}},
      {"a\r\nb\r\n", {"a", "b"}}, {"a\nb\r\n\r\nc", {"a", "b", "c"}},
      {"\r\n\r\n", {}},           {"", {}},
      {"abc", {"abc"}},
  };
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

TEST(TextEdits, CountWhatTheyRemove) {
  std::string text = "one\t   two";
  // The tab and three spaces shrink to a single space, so three of the four bytes count as
  // removed.
  EXPECT_EQ(SqueezeBlanks(text), 3);
  EXPECT_EQ(text, "one two");

  text = "abcabcabc";
  // The last argument limits the removals; -1 in the later calls sets no limit.
  EXPECT_EQ(RemoveAll(text, "abc", 1), 1);
  EXPECT_EQ(text, "abcabc");
  text = "xabab";
  EXPECT_EQ(RemoveAll(text, std::string("ab"), -1), 2);
  EXPECT_EQ(text, "x");
  text = "aabb";  // the search goes on at the removal point, never back
  EXPECT_EQ(RemoveAll(text, "ab", -1), 1);
  EXPECT_EQ(text, "ab");
  // An empty search text removes nothing rather than matching at each position.
  EXPECT_EQ(RemoveAll(text, "", -1), 0);

  text = "  a\n\t b \r\n c";
  // Two blanks go before a, a tab and a space before b, and one space before c: five. The blank
  // behind b stays, since it is at a line's end.
  EXPECT_EQ(StripLineStarts(text), 5);
  EXPECT_EQ(text, "a\nb \r\nc");
  text = "a \t\r\nb  \nc ";
  // Two bytes behind a, two behind b and one behind c make five, while the CR LF and the LF stay
  // as they were.
  EXPECT_EQ(StripLineEnds(text), 5);
  EXPECT_EQ(text, "a\r\nb\nc");

  text = "\r\na\r\n\r\n\r\nb\n\nc";
  // Four empty lines disappear but the answer is 3, matching the three places where they stood;
  // the two neighbouring ones after a count once.
  EXPECT_EQ(RemoveBlankLines(text), 3);
  EXPECT_EQ(text, "a\r\nb\nc");
  text = "a\r\nb\nc\r";
  // Four bytes of line ends go and the answer is 1, so it must not be read as a count of bytes or
  // breaks.
  EXPECT_EQ(RemoveLineBreaks(text), 1);
  EXPECT_EQ(text, "abc");
}

TEST(TextEdits, BufferFormsWriteTheResultBack) {
  char buffer[32];
  strcpy(buffer, "x  y\tz");
  // Of the two spaces one is removed; the lone tab becomes a space, which does not count.
  EXPECT_EQ(SqueezeBlanks(buffer), 1);
  EXPECT_STREQ(buffer, "x y z");
  strcpy(buffer, "a--b--c");
  EXPECT_EQ(RemoveAll(buffer, "--", -1), 2);
  EXPECT_STREQ(buffer, "abc");
  strcpy(buffer, " a \r\n b ");
  // The operands may be evaluated in either order, and both calls edit the same buffer; starts and
  // ends remove two blanks each whichever goes first.
  EXPECT_EQ(StripLineStarts(buffer) + StripLineEnds(buffer), 4);
  EXPECT_STREQ(buffer, "a\r\nb");
  // The cast picks the char* form, for which null means nothing to do.
  EXPECT_EQ(RemoveLineBreaks(static_cast<char*>(nullptr)), 0);
}

TEST(ReplaceAll, SearchesAgainAfterTheInsertedText) {
  std::string text = "aaa";
  // The inserted "aa" contains the search text, so searching it again would not end; resuming
  // behind it gives exactly three replacements.
  EXPECT_EQ(ReplaceAll(text, "a", "aa"), 3);
  EXPECT_EQ(text, "aaaaaa");
  EXPECT_EQ(ReplaceAll(text, nullptr, "x"), 0);
  EXPECT_EQ(ReplaceAll(text, "", "x"), 0);
}

TEST(EscapeControls, WritesControlBytesOutAndKeepsLineBreaks) {
  // The CR LF pair is written out as escapes and also kept as a real line break. Other control
  // bytes become a backslash and their decimal value, 9 for the tab and 127 for 0x7f, and the two
  // high bytes pass through.
  EXPECT_EQ(EscapeControls("a\r\nb\tc\x7f\xd6\xd0"), "a\\r\\n\r\nb\\9c\\127\xd6\xd0");
  // LF before CR is not a line-break pair, so only the escapes remain.
  EXPECT_EQ(EscapeControls("\n\r"), "\\n\\r");
  EXPECT_EQ(EscapeControls(nullptr), "");
}

TEST(FormatNumber, CutsTowardZeroOrRounds) {
  // With 0 decimals the fraction is cut, so 3.7 gives "3" and not "4".
  EXPECT_EQ(FormatNumber(3.7, 0), "3");
  EXPECT_EQ(FormatNumber(3.7, 2), "3.70");
  EXPECT_EQ(FormatNumber(-3.7, 0), "-3");
  // Cutting -0.5 leaves zero, which prints without a minus sign.
  EXPECT_EQ(FormatNumber(-0.5, 0), "0");
  // 1e40 has 41 integer digits, so the text is cut at 31 characters.
  EXPECT_EQ(FormatNumber(1e40, 0).size(), 31u);
}

TEST(FormatGroupedNumber, GroupsTheIntegerDigits) {
  char buffer[32];
  // The arguments after the size are decimals, group length and separator; groups are counted from
  // the decimal point leftwards.
  EXPECT_STREQ(FormatGroupedNumber(1234567.5, buffer, sizeof buffer, 1, 3, ','), "1,234,567.5");
  EXPECT_STREQ(FormatGroupedNumber(-123456.0, buffer, sizeof buffer, 1, 3, ','), "-123,456.0");
  // With 0 decimals no separators are put in, although a group length is given.
  EXPECT_STREQ(FormatGroupedNumber(1234567.0, buffer, sizeof buffer, 0, 3, ','), "1234567");
  EXPECT_STREQ(FormatGroupedNumber(12345.25, buffer, sizeof buffer, 2, 4, ' '), "1 2345.25");
  // Six bytes hold five characters and the terminator, so the cut falls inside the number.
  EXPECT_STREQ(FormatGroupedNumber(1234567.5, buffer, 6, 1, 3, ','), "1,234");  // cut, terminated
}

TEST(IsDecimalText, AcceptsDigitsAndPointsOnly) {
  EXPECT_TRUE(IsDecimalText("12.5"));
  // Two points pass, so a true answer does not mean that the text is one valid number.
  EXPECT_TRUE(IsDecimalText("1.2.3"));
  // A point is accepted only after a digit has come first.
  EXPECT_FALSE(IsDecimalText(".5"));
  EXPECT_FALSE(IsDecimalText("-1"));
  EXPECT_FALSE(IsDecimalText(""));
  EXPECT_FALSE(IsDecimalText(nullptr));
}

TEST(ExtractBetween, CopiesBetweenTheMarkersWithinTheBuffer) {
  // Eight bytes, chosen so that "bold" fits whole and the ten digits below are cut to seven.
  char out[8];
  EXPECT_TRUE(ExtractBetween("x<b>bold</b>y", "<b>", "</b>", out, sizeof out));
  EXPECT_STREQ(out, "bold");
  EXPECT_TRUE(ExtractBetween("[0123456789]", "[", "]", out, sizeof out));
  EXPECT_STREQ(out, "0123456");
  EXPECT_FALSE(ExtractBetween("a]b[", "[", "]", out, sizeof out));
  EXPECT_FALSE(ExtractBetween("[]", "[[", "]", out, sizeof out));
  EXPECT_FALSE(ExtractBetween(nullptr, "[", "]", out, sizeof out));
}

}  // namespace
}  // namespace base
