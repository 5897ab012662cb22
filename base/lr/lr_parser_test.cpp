/*
 * Runs the table-driven parser over a small expression grammar and pins down what callers can
 * observe: acceptance, the token list, code order, pieces, reduce callbacks and printed tokens.
 * The fixture loads the tables once per test, and each parser built on them reads that image, so
 * the loader has to outlive the parsers. Results are flattened to "name:text:code" strings, which
 * lets two ways of parsing be compared as plain lists. The streaming and piecewise walks are
 * recorded by small sinks. The closing tests call the token text helpers directly, without a
 * parser.
 */
#include "base/lr/lr_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/testing/lr_test_fixture.h"

namespace {

class LRParserTest : public ::testing::Test {
 protected:
  // The assertion stops a test before its body when the tables fail to load, so no parser is built
  // on a null image.
  void SetUp() override {
    std::string text = lr_fixture::ExpressionDocument();
    image_ = infos_.LoadFromBuffer(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(image_, nullptr);
  }

  // The last argument turns on token printing, which only the printing test wants.
  bool Parse(CLRParser& parser, const std::string& text) {
    return parser.Parse(text.data(), static_cast<int>(text.size()), false);
  }

  // "name:text:code" of every token, code -1 when none.
  static std::vector<std::string> Describe(const CLRParser& parser, const char* text) {
    std::vector<std::string> out;
    for (const CLRToken& t : parser.GetTokens()) {
      // GetTokenTxt hands out a buffer that later calls on the thread reuse, so its text is copied
      // into a string before the next token is described.
      out.push_back(std::string(parser.SymbolOf(t)->name) + ":" + GetTokenTxt(text, t.tk_text) + ":" +
                    std::to_string(t.tk_code));
    }
    return out;
  }

  // Owns the block that image_ points into, so it must live as long as any parser of the test.
  CLRInfos infos_;
  const LRTableImage* image_ = nullptr;
};

TEST_F(LRParserTest, TokenListIsThePostOrderTreeWithCodes) {
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  const std::string text = "1 + 2*3";  // token texts point into it
  ASSERT_TRUE(Parse(parser, text));    // blanks are skipped
  // Children come before their parent: NUM 1 climbs through F, T and E before '+' appears, and the
  // E after the last T closes the whole sum. Terminals carry the code bound to them (0 for NUM, 1
  // for '+', 2 for '*'); non-terminals have no text and code -1.
  std::vector<std::string> expected = {"NUM:1:0", "F::-1",   "T::-1",   "E::-1", "'+':+:1", "NUM:2:0", "F::-1",
                                       "T::-1",   "'*':*:2", "NUM:3:0", "F::-1", "T::-1",   "E::-1",   "root::-1"};
  EXPECT_EQ(Describe(parser, text.c_str()), expected);
  const CLRToken& last = parser.GetTokens().back();
  EXPECT_EQ(last.tk_text.length, 0);

  // The list belongs to the last parse.
  ASSERT_TRUE(Parse(parser, "7"));
  // "7" gives NUM, F, T, E and root; a list that kept the previous parse would hold 19.
  EXPECT_EQ(parser.GetTokens().size(), 5u);
}

// Tables too large for a dense action table are looked up by state range,
// with the same results.
TEST_F(LRParserTest, RangeLookupParsesAsTheDenseTable) {
  LRTableImage ranged = *image_;  // its links still point into the loader's block
  // A null dense table is what sends the parser to the state ranges; the symbol count is cleared
  // with it so the two agree.
  ranged.dense_actions = nullptr;
  ranged.dense_symbols = 0;
  for (bool skip : {false, true}) {
    // Accepted and refused inputs are mixed because the lists are compared after failures too, so
    // both lookups must stop at the same token. "1+)2" also takes a different path when skipping
    // is on.
    for (const char* text : {"1 + 2*3", "(1+2)*(3)", "1+", "1)", "((1)", "1+)2"}) {
      CLRParser dense(image_, lr_fixture::ExpressionLex, 0, skip);
      CLRParser by_range(&ranged, lr_fixture::ExpressionLex, 0, skip);
      const std::string both = text;
      EXPECT_EQ(Parse(dense, both), Parse(by_range, both)) << text << " " << skip;
      // Token texts are offsets with lengths, so they can be read against the literal although the
      // parse ran over the copy.
      EXPECT_EQ(Describe(dense, text), Describe(by_range, text)) << text << " " << skip;
    }
  }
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
  // For "1$2" the parser sees just "1" and accepts; for "1+$2" it sees "1+", where the grammar
  // still needs an operand.
  for (const Case& c : cases) {
    CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
    EXPECT_EQ(Parse(parser, c.text), c.accepted) << '"' << c.text << '"';
  }
}

TEST_F(LRParserTest, DeepNestingFailsCleanly) {
  auto nested = [](int depth) { return std::string(depth, '(') + "1" + std::string(depth, ')'); };
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  EXPECT_TRUE(Parse(parser, nested(1000)));
  // These parentheses balance, so the grammar alone would accept them; the refusal comes from a
  // bound on nesting that lies somewhere between 1000 and 2000 levels.
  EXPECT_FALSE(Parse(parser, nested(2000)));
  EXPECT_FALSE(Parse(parser, std::string(100000, '(')));
  EXPECT_TRUE(Parse(parser, "2"));  // usable afterwards
}

TEST_F(LRParserTest, ErrorSkipDropsTokensWithoutAction) {
  CLRParser strict(image_, lr_fixture::ExpressionLex, 0, false);
  EXPECT_FALSE(Parse(strict, "1+)2"));
  CLRParser skipping(image_, lr_fixture::ExpressionLex, 0, true);
  // After '+' no action exists for ')', so it is dropped and 2 becomes the right operand. The ten
  // tokens are NUM, F, T, E, '+', NUM, F, T, E and root.
  ASSERT_TRUE(Parse(skipping, "1+)2"));
  EXPECT_EQ(skipping.GetTokens().size(), 10u);  // as "1+2"
}

// Writes every code of a streaming parse as "code:text".
class CodeLog : public CLRCodeSink {
 public:
  // Keeps the pointer, not the text, so the string parsed must outlive the log.
  explicit CodeLog(const char* text) : text_(text) {}
  void OnCode(int code, LRTextView text) override {
    codes.push_back(std::to_string(code) + ":" + GetTokenTxt(text_, text));
  }
  std::vector<std::string> codes;

 private:
  const char* text_;
};

TEST_F(LRParserTest, StreamingHandsCodesOverAsTheirProductionsAreReduced) {
  const std::string text = "1 + 2*3";
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  CodeLog log(text.c_str());
  // Each number's code arrives when F -> NUM is reduced. '*' waits until 3 has become an F, and
  // '+' waits until the whole product is a T, so the outer operator comes last.
  ASSERT_TRUE(parser.ParseStreaming(text.data(), static_cast<int>(text.size()), nullptr, &log, false));
  // '+' and '*' are bound by the reductions that close their right operands.
  EXPECT_EQ(log.codes, (std::vector<std::string>{"0:1", "0:2", "0:3", "2:*", "1:+"}));
  // Streaming leaves no token list behind; the sink is the only place the result goes.
  EXPECT_TRUE(parser.GetTokens().empty());

  CodeLog refused(text.c_str());
  EXPECT_FALSE(parser.ParseStreaming("1+", 2, nullptr, &refused, false));
  // Length 1 cuts the text to "1", which the grammar accepts, so the missing sink alone makes this
  // call fail.
  EXPECT_FALSE(parser.ParseStreaming(text.data(), 1, nullptr, nullptr, false));
}

// Keeps every piece of a parse in pieces as "name:text:code".
class PieceLog : public CLRTokenSink {
 public:
  // Symbol names are looked up in the parser while it is still delivering, so it must be the same
  // parser that runs the parse.
  PieceLog(const CLRParser& parser, const char* text) : parser_(parser), text_(text) {}
  // `end` is one past the last token, and pieces are appended in the order they arrive.
  void OnTokens(const CLRToken* begin, const CLRToken* end) override {
    ++pieces;
    for (const CLRToken* t = begin; t != end; ++t) {
      tokens.push_back(std::string(parser_.SymbolOf(*t)->name) + ":" + GetTokenTxt(text_, t->tk_text) + ":" +
                       std::to_string(t->tk_code));
    }
  }
  int pieces = 0;
  std::vector<std::string> tokens;

 private:
  const CLRParser& parser_;
  const char* text_;
};

TEST_F(LRParserTest, PiecesJoinToTheWholeTokenList) {
  // A long left-recursive sum comes down to one stacked E after each term.
  std::string text = "1";
  // Each term adds nine tokens: '+', NUM, F, T, '*', NUM, F, T and E. With four for the leading 1
  // and one for root, the whole list has 18005.
  for (int i = 0; i < 2000; ++i) text += " + " + std::to_string(i % 10) + "*3";
  CLRParser whole(image_, lr_fixture::ExpressionLex, 0, false);
  ASSERT_TRUE(Parse(whole, text));
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  PieceLog log(parser, text.c_str());
  ASSERT_TRUE(parser.ParseInPieces(text.data(), static_cast<int>(text.size()), nullptr, &log, false));
  EXPECT_GT(log.pieces, 2);
  EXPECT_EQ(log.tokens, Describe(whole, text.c_str()));

  // A failed parse holds its last piece back; no sink is refused.
  PieceLog refused(parser, text.c_str());
  // Dropping three bytes removes the final "9*3" and leaves a dangling '+', so the error shows
  // only at the very end, after pieces have been handed over.
  EXPECT_FALSE(parser.ParseInPieces(text.data(), static_cast<int>(text.size()) - 3, nullptr, &refused, false));
  EXPECT_LT(refused.tokens.size(), log.tokens.size());
  EXPECT_FALSE(parser.ParseInPieces(text.data(), static_cast<int>(text.size()), nullptr, nullptr, false));
}

// Tables no generator writes must not hang or exhaust the parser, in either walk.
TEST_F(LRParserTest, TablesThatReduceWithoutShiftingFailCleanly) {
  // Replaces the first match of each pair, in order, so a later edit sees the earlier ones. An
  // absent pattern is reported, since the unedited tables would otherwise be tested by mistake.
  auto edited = [](std::string text, const std::vector<std::pair<std::string, std::string>>& edits) {
    for (const auto& [from, to] : edits) {
      size_t at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  };
  const std::string document = lr_fixture::ExpressionDocument();
  struct Case {
    const char* what;
    std::string tables;
    bool error_skip;
  } cases[] = {
      // E -> E, and state 1 reduces by it on the end mark: E goes back to state 1.
      {"unit cycle",
       edited(document, {{"<lr_pro_right index=\"0\" symbol=\"T\"", "<lr_pro_right index=\"0\" symbol=\"E\""},
                         {"state_from=\"1\" input=\"#\" type=\"ACCEPT\" production=\"0\"",
                          "state_from=\"1\" input=\"#\" type=\"REDUCE\" production=\"2\""}}),
       false},
      // T -> (empty) reduced by state 0 on '+', whose goto on T is gone.
      {"missing goto with error skipping",
       edited(document, {{"right_length=\"1\" left_symbol=\"T\" expression=\"T -&gt; F\">"
                          "<lr_pro_right index=\"0\" symbol=\"F\" bind_code_index=\"-1\"/>",
                          "right_length=\"0\" left_symbol=\"T\" expression=\"T -&gt;\">"},
                         {"<lr_trans state_from=\"0\" input=\"T\" type=\"SHIFT\" production=\"-1\" state_to=\"2\"/>",
                          "<lr_trans state_from=\"0\" input=\"&apos;+&apos;\" type=\"REDUCE\" production=\"4\" "
                          "state_to=\"-1\"/>"}}),
       true},
  };
  for (const Case& c : cases) {
    CLRInfos infos;
    const LRTableImage* image = infos.LoadFromBuffer(c.tables.data(), static_cast<int>(c.tables.size()));
    // The loader takes these tables, so the refusals below must come from the parser itself.
    ASSERT_NE(image, nullptr) << c.what;
    for (const char* text : {"1", "+1", "1+2"}) {
      CLRParser parser(image, lr_fixture::ExpressionLex, 0, c.error_skip);
      EXPECT_FALSE(parser.Parse(text, static_cast<int>(std::strlen(text)), false)) << c.what << ": " << text;
      CodeLog log(text);
      EXPECT_FALSE(parser.ParseStreaming(text, static_cast<int>(std::strlen(text)), nullptr, &log, false))
          << c.what << ": " << text;
    }
  }
}

// Record has no object to write to, so its results go into statics that outlive a test.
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
  // Empties what an earlier run in the same process may have left.
  ReduceLog::codes.clear();
  ReduceLog::args.clear();
  int flag = 0;
  // The address of a local serves as a recognisable value; it is only compared.
  intptr_t user = reinterpret_cast<intptr_t>(&flag);
  CLRParser parser(image_, lr_fixture::ExpressionLex, user, false);
  std::string text = "1+2*3";
  ASSERT_TRUE(parser.ParseWithReduce(text.data(), static_cast<int>(text.size()), ReduceLog::Record, false));
  // Of the nine non-terminals in this tree, just the three F nodes made from a NUM report a code.
  EXPECT_EQ(ReduceLog::codes, (std::vector<int>{9, 9, 9}));  // F -> NUM only
  EXPECT_EQ(ReduceLog::args, (std::vector<intptr_t>{user, user, user}));
}

TEST_F(LRParserTest, PrintsEveryLexedTokenCutTo1023Bytes) {
  CLRParser parser(image_, lr_fixture::ExpressionLex, 0, false);
  std::string number(2000, '7');
  testing::internal::CaptureStdout();
  // 2002 is the 2000 digits plus "+1". The joined string is a temporary that dies with this
  // statement, so the parser's tokens must not be read against it later.
  bool ok = parser.Parse((number + "+1").data(), 2002, true);
  // Pushes out buffered output while stdout is still redirected, so it lands in the capture.
  std::fflush(stdout);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(ok);
  EXPECT_EQ(printed, std::string(1023, '7') + "\n+\n1\n");
}

TEST(LRTokenText, CutsAndUnquotes) {
  std::string big(20000, 'x');
  const LRTextView all{0, 20000};
  // The cut leaves 10239 bytes, however long the view is.
  EXPECT_EQ(std::string(GetTokenTxt(big.data(), all)), std::string(10239, 'x'));
  EXPECT_EQ(std::string(GetDString(big.data(), all)), std::string(10239, 'x'));
  EXPECT_STREQ(GetTokenTxt("abcd", LRTextView{1, 2}), "bc");

  struct Case {
    const char* text;
    const char* whole;
    const char* inner;
  } cases[] = {{"\"ab\"", "\"ab\"", "ab"}, {"\"", "\"", ""}, {"", "", ""}, {"'\xd6\xd0'", "'\xd6\xd0'", "\xd6\xd0"}};
  for (const Case& c : cases) {
    // Lengths count bytes: the quoted two-byte character has a view of 4.
    const LRTextView view{0, static_cast<int32_t>(std::strlen(c.text))};
    EXPECT_STREQ(GetTokenTxt(c.text, view), c.whole);
    EXPECT_STREQ(GetDString(c.text, view), c.inner);
  }
  EXPECT_STREQ(GetTokenTxt(nullptr, LRTextView{0, 0}), "");  // a non-terminal
  EXPECT_STREQ(GetDString(nullptr, LRTextView{0, 0}), "");
}

TEST(LRTokenText, EachThreadHasItsOwnBuffer) {
  char* mine = GetTokenTxt("alpha", LRTextView{0, 5});
  char* theirs = nullptr;
  std::thread([&] { theirs = GetTokenTxt("beta", LRTextView{0, 4}); }).join();
  // The other thread has ended, so its pointer is compared but never read through.
  EXPECT_NE(mine, theirs);
  EXPECT_STREQ(mine, "alpha");
}

}  // namespace
