/*
 * Checks each edit by its count and by the text it leaves, since the two can differ in meaning:
 * some counts are bytes, others matches or line ends. The string forms carry most of the cases;
 * the buffer forms are tried on a few to show that the result is written back.
 */
#include "base/text/text_edit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace base {
namespace {

TEST(TextEdits, CountWhatTheyRemove) {
  std::string text = "one\t   two";
  // The run of four blanks shrinks to one.
  EXPECT_EQ(SqueezeBlanks(text), 3);
  EXPECT_EQ(text, "one two");

  text = "abcabcabc";
  EXPECT_EQ(RemoveAll(text, "abc", 1), 1);
  EXPECT_EQ(text, "abcabc");
  text = "xabab";
  EXPECT_EQ(RemoveAll(text, std::string("ab"), -1), 2);
  EXPECT_EQ(text, "x");
  text = "aabb";  // the search goes on at the removal point, never back
  EXPECT_EQ(RemoveAll(text, "ab", -1), 1);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(RemoveAll(text, "", -1), 0);

  text = "  a\n\t b \r\n c";
  // Two blanks, then a tab and a space, then one space; the blank before the CR stays.
  EXPECT_EQ(StripLineStarts(text), 5);
  EXPECT_EQ(text, "a\nb \r\nc");
  text = "a \t\r\nb  \nc ";
  EXPECT_EQ(StripLineEnds(text), 5);
  EXPECT_EQ(text, "a\r\nb\nc");

  text = "\r\na\r\n\r\n\r\nb\n\nc";
  // The extra LF before 'c' is removed but not counted, as no LF follows it.
  EXPECT_EQ(RemoveBlankLines(text), 3);
  EXPECT_EQ(text, "a\r\nb\nc");
  text = "a\r\nb\nc\r";
  EXPECT_EQ(RemoveLineBreaks(text), 1);
  EXPECT_EQ(text, "abc");
}

TEST(TextEdits, BufferFormsWriteTheResultBack) {
  char buffer[32];
  strcpy(buffer, "x  y\tz");
  EXPECT_EQ(SqueezeBlanks(buffer), 1);
  EXPECT_STREQ(buffer, "x y z");
  strcpy(buffer, "a--b--c");
  EXPECT_EQ(RemoveAll(buffer, "--", -1), 2);
  EXPECT_STREQ(buffer, "abc");
  strcpy(buffer, " a \r\n b ");
  // The sum is 2 + 2 whichever call runs first.
  EXPECT_EQ(StripLineStarts(buffer) + StripLineEnds(buffer), 4);
  EXPECT_STREQ(buffer, "a\r\nb");
  // The cast selects the buffer form.
  EXPECT_EQ(RemoveLineBreaks(static_cast<char*>(nullptr)), 0);
}

TEST(ReplaceAll, SearchesAgainAfterTheInsertedText) {
  std::string text = "aaa";
  EXPECT_EQ(ReplaceAll(text, "a", "aa"), 3);
  EXPECT_EQ(text, "aaaaaa");
  EXPECT_EQ(ReplaceAll(text, nullptr, "x"), 0);
  EXPECT_EQ(ReplaceAll(text, "", "x"), 0);
}

TEST(EscapeControls, WritesControlBytesOutAndKeepsLineBreaks) {
  EXPECT_EQ(EscapeControls("a\r\nb\tc\x7f\xd6\xd0"), "a\\r\\n\r\nb\\9c\\127\xd6\xd0");
  // LF before CR is no pair, so no real line break is added.
  EXPECT_EQ(EscapeControls("\n\r"), "\\n\\r");
  EXPECT_EQ(EscapeControls(nullptr), "");
}

}  // namespace
}  // namespace base
