#include "kerno/split_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SplitCase {
  const char* text;
  bool split;
  std::vector<std::string> tokens;
};

// clang-format off
const SplitCase kCases[] = {
  // Blanks and tabs separate; runs of them are skipped.
  {"a b\tc",                          true,  {"a", "b", "c"}},
  {" \t a  \t",                       true,  {"a"}},
  {nullptr,                           false, {}},
  {"",                                false, {}},
  {" \t ",                            false, {}},
  // A quoted token keeps its blanks and backslashes and loses its quotes.
  {"\"C:\\zel client\\update.xml\"",  true,  {"C:\\zel client\\update.xml"}},
  {"\"\"",                            true,  {""}},
  {"x \"a\"\t\"b\"",                  true,  {"x", "a", "b"}},
  {"a.xml \"b.xml\"",                 true,  {"a.xml", "b.xml"}},
  // A closing quote must end the token.
  {"\"a\"b c",                        false, {}},
  {"x \"a\"\"b\"",                    false, {"x"}},
  // A quote after a backslash, or no closing quote, fails the quoted token.
  {"\"C:\\zel\\\"",                   false, {}},
  {"\"a\\\\\"",                       false, {}},
  {"a.xml \"unfinished",              false, {"a.xml"}},
  {"a.xml \"unfinished\\",            false, {"a.xml"}},
  // A quote inside an unquoted token fails it.
  {"ab\"c",                           false, {}},
  {"a ab\"c d",                       false, {"a"}},
  // A GBK character whose trail byte is 0x5C is no backslash; a lead byte
  // before the quote is a byte of its own.
  {"\"\xB1\x5C\"",                    true,  {"\xB1\x5C"}},
  {"\"a\x81\"",                       true,  {"a\x81"}},
};
// clang-format on

TEST(SplitCommandLine, FollowsTheTokenRules) {
  for (const SplitCase& c : kCases) {
    const std::string shown = c.text != nullptr ? c.text : "(null)";
    std::vector<std::string> tokens = {"kept"};
    EXPECT_EQ(SplitCommandLine(c.text, tokens), c.split) << shown;
    std::vector<std::string> expected = {"kept"};
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(tokens, expected) << shown;
  }
}

}  // namespace
