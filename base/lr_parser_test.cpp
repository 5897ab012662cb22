/*
 * Checks the parse driver against a small expression grammar, and the token-text functions on
 * hand-made tokens. The fixture builds the tables anew for each of its tests, which then compare
 * the token list, the accept or refuse answer, the callback's arguments or the printed output.
 * Token texts point into the parsed string, so a test that reads them keeps that string alive,
 * while tests that parse a temporary look only at other results.
 */
#include "base/lr_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/lr_infos.h"
#include "base/testing/lr_test_fixture.h"

namespace {

class LRParserTest : public ::testing::Test {
 protected:
  // The document text may go away at the end of this method: the image has its own string pool and
  // belongs to infos_, which outlives the parsers made in a test body.
  void SetUp() override {
    std::string text = lr_fixture::ExpressionDocument();
    image_ = infos_.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(image_, nullptr);
  }

  bool Parse(CLRParser& parser, const std::string& text) {
    return parser.Parse(text.data(), static_cast<int>(text.size()), false);
  }

  // "name:text:code" of every token, code -1 when none.
  static std::vector<std::string> Describe(const std::vector<CLRToken>& tokens) {
    std::vector<std::string> out;
    for (const CLRToken& t : tokens) {
      // The shared text buffer is copied into the string here, before the next token overwrites
      // it.
      out.push_back(std::string(t.tk_symbol->name) + ":" + GetTokenTxt(&t) + ":" +
                    std::to_string(t.tk_code ? t.tk_code->index : -1));
    }
    return out;
  }

  CLRInfos infos_;
  const LRTableImage* image_ = nullptr;
};

TEST_F(LRParserTest, TokenListIsThePostOrderTreeWithCodes) {
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  const std::string text = "1 + 2*3";  // token texts point into it
  ASSERT_TRUE(Parse(parser, text));    // blanks are skipped
  // Each non-terminal follows the tokens of its own phrase: 2 is reduced to F and T, but 3 only to
  // F, after which 2*3 becomes one T and the whole sum one E.
  std::vector<std::string> expected = {"NUM:1:0", "F::-1",   "T::-1",   "E::-1", "'+':+:1", "NUM:2:0", "F::-1",
                                       "T::-1",   "'*':*:2", "NUM:3:0", "F::-1", "T::-1",   "E::-1",   "root::-1"};
  EXPECT_EQ(Describe(parser.GetTokens()), expected);
  const CLRToken& last = parser.GetTokens().back();
  EXPECT_EQ(last.tk_begin, nullptr);
  EXPECT_EQ(last.tk_end, nullptr);

  // The list belongs to the last parse.
  ASSERT_TRUE(Parse(parser, "7"));
  // NUM, F, T, E and root; nothing remains of the 14 tokens of the parse before.
  EXPECT_EQ(parser.GetTokens().size(), 5u);
}

TEST_F(LRParserTest, AcceptsAndRefuses) {
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {
      {"1+2*3", true},
      {"(1+2)*3", true},
      {"1+", false},
      {"", false},
      {"(1", false},
      {"1)", false},
      {"1 2", false},
      {"+", false},
      {"  ", false},
      // A lexical error ends the input where it happens: accepted when the
      // grammar can accept there.
      {"1$2", true},
      {"1+$2", false},
  };
  for (const Case& c : cases) {
    CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
    EXPECT_EQ(Parse(parser, c.text), c.accepted) << '"' << c.text << '"';
  }
}

TEST_F(LRParserTest, DeepNestingFailsCleanly) {
  auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  // 1000 open brackets, the start state and the few symbols on top fit into the 1024 state slots.
  // Each bracket takes one slot, so with 2000 the 1024th shift is refused before the number is
  // reached.
  EXPECT_TRUE(Parse(parser, nested(1000)));
  EXPECT_FALSE(Parse(parser, nested(2000)));
  EXPECT_FALSE(Parse(parser, std::string(100000, '(')));
  EXPECT_TRUE(Parse(parser, "2"));  // usable afterwards
}

TEST_F(LRParserTest, ErrorSkipDropsTokensWithoutAction) {
  CLRParser strict(image_, lr_fixture::ExpressionLex, 0, false);
  // After '+' the ')' has no action, so the strict parser stops there. The skipping one goes on to
  // 2 and lists four tokens for 1, the '+', three for 2, then E and root.
  EXPECT_FALSE(Parse(strict, "1+)2"));
  CLRParser skipping(image_, lr_fixture::ExpressionLex, 0, true);
  ASSERT_TRUE(Parse(skipping, "1+)2"));
  EXPECT_EQ(skipping.GetTokens().size(), 10u);  // as "1+2"
}

// The callback is a plain function pointer and can carry no object, so the log is static and a
// test must clear it before it parses.
struct ReduceLog {
  static std::vector<int> codes;
  static std::vector<intptr_t> args;
  static void Record(int code, CLRScanState* state) {
    codes.push_back(code);
    args.push_back(state->syn_arg);
  }
};
std::vector<int> ReduceLog::codes;
std::vector<intptr_t> ReduceLog::args;

TEST_F(LRParserTest, ReduceCallbackGetsReduceCodesAndUserValue) {
  ReduceLog::codes.clear();
  ReduceLog::args.clear();
  int flag = 0;
  intptr_t user = reinterpret_cast<intptr_t>(&flag);
  CLRParser parser(image_, lr_fixture::ExpressionLex, user, false);
  std::string text = "1+2*3";
  ASSERT_TRUE(parser.ParseWithReduce(text.data(), static_cast<int>(text.size()), ReduceLog::Record, false));
  EXPECT_EQ(ReduceLog::codes, (std::vector<int>{9, 9, 9}));  // F -> NUM only
  EXPECT_EQ(ReduceLog::args, (std::vector<intptr_t>{user, user, user}));
}

TEST_F(LRParserTest, PrintsEveryLexedTokenCutTo1023Bytes) {
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  std::string number(2000, '7');
  testing::internal::CaptureStdout();
  // The temporary string lives until the call has returned, which is long enough for the printing;
  // 2002 is 2000 digits plus the two bytes of "+1".
  bool ok = parser.Parse((number + "+1").data(), 2002, true);
  std::fflush(stdout);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ok);
  EXPECT_EQ(printed, std::string(1023, '7') + "\n+\n1\n");
}

TEST(LRTokenText, CutsAndUnquotes) {
  std::string big(20000, 'x');
  CLRToken token{nullptr, nullptr, big.data(), big.data() + big.size()};
  EXPECT_EQ(std::string(GetTokenTxt(&token)), std::string(10239, 'x'));
  // Without its outer bytes the text still has 19998, so the same cut applies.
  EXPECT_EQ(std::string(GetDString(&token)), std::string(10239, 'x'));

  struct Case {
    const char* text;
    const char* whole;
    const char* inner;
  } cases[] = {{"\"ab\"", "\"ab\"", "ab"}, {"\"", "\"", ""}, {"", "", ""}, {"'\xd6\xd0'", "'\xd6\xd0'", "\xd6\xd0"}};
  for (const Case& c : cases) {
    CLRToken t{nullptr, nullptr, c.text, c.text + std::strlen(c.text)};
    EXPECT_STREQ(GetTokenTxt(&t), c.whole);
    EXPECT_STREQ(GetDString(&t), c.inner);
  }
  CLRToken non_terminal{nullptr, nullptr, nullptr, nullptr};
  EXPECT_STREQ(GetTokenTxt(&non_terminal), "");
  EXPECT_STREQ(GetDString(&non_terminal), "");
}

TEST(LRTokenText, EachThreadHasItsOwnBuffer) {
  const char* a = "alpha";
  CLRToken token{nullptr, nullptr, a, a + 5};
  char* mine = GetTokenTxt(&token);
  char* theirs = nullptr;
  std::thread([&] {
    const char* b = "beta";
    CLRToken other{nullptr, nullptr, b, b + 4};
    theirs = GetTokenTxt(&other);
  }).join();
  // `theirs` is only compared, never read through, because its buffer ended with the thread.
  EXPECT_NE(mine, theirs);
  EXPECT_STREQ(mine, "alpha");
}

}  // namespace
