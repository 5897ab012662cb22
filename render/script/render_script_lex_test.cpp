#include "render/script/render_script_lex.h"

#include <gtest/gtest.h>

#include <string>

#include "render/script/render_compiler.h"
#include "render/script/render_grammar.h"

namespace {

const char* const kNames[] = {"(",        ")",        ",",       ":",     ";",      "=",           "[",
                              "]",        "as",       "{",       "}",     "APPLY",  "CELL",        "COLOR",
                              "CRLF",     "D_STRING", "ELEMENT", "FONT",  "HEIGHT", "HEX_VAL",     "IDENTITY",
                              "IMAGE",    "INCLUDE",  "INT_VAL", "LAYER", "LINE",   "ONCLICK",     "ONDCLICK",
                              "ONRCLICK", "OTHER",    "PEN",     "PRINT", "RECT",   "RECT_BORDER", "RENDER",
                              "REV_RGB",  "RGB",      "ROW",     "TABLE", "TEXT",   "WIDTH"};

// Every token the lexer gives for `text`, as NAME(text), skipped ones
// included; "lexical error" where it stops on one. Without `keep_result` the
// lexer has nowhere to record anything.
std::string Lex(const std::string& text, bool keep_result = true) {
  RenderLexResult result;
  CLRScanState state{};
  state.scan_cursor = text.data();
  state.scan_remaining = static_cast<int>(text.size());
  state.syn_arg = keep_result ? reinterpret_cast<intptr_t>(&result) : 0;
  std::string tokens;
  for (;;) {
    state.token_length = 0;
    state.skip_token = 0;
    int id = RenderScriptLex(&state);
    if (id < 0) break;
    if (!tokens.empty()) tokens += ' ';
    tokens += std::string(kNames[id]) + "(" + std::string(state.scan_cursor, state.token_length) + ")";
    if ((id == TK_OTHER) != (state.skip_token == 1)) tokens += "!skip";
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
  if (result.lexical_error) tokens += " lexical error";
  return tokens;
}

TEST(RenderScriptLex, TokensByTheLongestMatch) {
  struct Case {
    std::string text, tokens;
  } cases[] = {
      {"rect_border", "RECT_BORDER(rect_border)"},
      {"rect ", "RECT(rect) OTHER( )"},
      {"rectx", "IDENTITY(rectx)"},
      {"RGB", "RGB(RGB)"},
      {"rgb", "IDENTITY(rgb)"},
      {"REV_RGB", "REV_RGB(REV_RGB)"},
      {"FONT", "IDENTITY(FONT)"},
      {"#  include", "INCLUDE(#  include)"},
      {"#includes", "INCLUDE(#include) IDENTITY(s)"},
      {"#\tinclude", "OTHER(#) OTHER(\t) IDENTITY(include)"},
      {"012", "INT_VAL(0) INT_VAL(12)"},
      {"x1;", "IDENTITY(x1) ;(;)"},
      {"0x1F", "HEX_VAL(0x1F)"},
      {"0x123456789", "HEX_VAL(0x12345678) INT_VAL(9)"},
      {"-5", " lexical error"},
      {"\"open", "OTHER(\") IDENTITY(open)"},
      {"\"a\\\"b\"", "D_STRING(\"a\\\"b\")"},
      // 0x81 0x5C is one character: its trail byte does not escape the quote.
      {"\"\x81\\\" x", "D_STRING(\"\x81\\\") OTHER( ) IDENTITY(x)"},
      {"/* c */a // d\nb", "OTHER(/* c */) IDENTITY(a) OTHER( ) OTHER(// d) OTHER(\n) IDENTITY(b)"},
      {"+.\xb0", "OTHER(+) OTHER(.) OTHER(\xb0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Lex(c.text), c.tokens) << c.text;
}

// The lexer remembers where strings and comments stop closing; the tokens
// are the ones it finds without that memory.
TEST(RenderScriptLex, UnclosedStringsAndCommentsLexAsWithoutMemory) {
  const std::string texts[] = {
      "\"a\\\" \"b\" \"",    "\"\\\"\\\"\\\"",      "\"\\\"\"\\\"",           "\"\x81\" \"x\" \"",
      "/* a /* b */ c /* d", "x \"y /* z \" /* \"", "\"\x81\"\x81\"\x81\"\"", "/*/*/*",
  };
  for (const std::string& text : texts) EXPECT_EQ(Lex(text), Lex(text, false)) << text;
}

// Regression: each quote or "/*" after an unclosed one scanned to the end of
// the text again, so 200 KB of them took seconds.
TEST(RenderScriptLex, LongUnclosedStringsAndCommentsLexInLinearTime) {
  std::string quotes = "\"";
  std::string comments;
  for (int i = 0; i < 100000; ++i) {
    quotes += "\\\"";
    comments += "/* ";
  }
  // OTHER(") once, then OTHER(\) OTHER(") per escaped quote.
  EXPECT_EQ(Lex(quotes).size(), 8 + 100000 * std::string(" OTHER(\\) OTHER(\")").size());
  EXPECT_EQ(Lex(comments).size(), 100000 * std::string(" OTHER(/) OTHER(*) OTHER( )").size() - 1);
}

// The compile results the lexer's rules lead to.
TEST(RenderScriptLex, LexicalAndHexTokensFailTheCompile) {
  ASSERT_TRUE(BuildRenderGrammar());
  struct Case {
    std::string text;
    bool compiles;
  } cases[] = {
      {"apply x1;", true},
      {"apply x_1;", true},
      {"apply s;\n#  include \"a.rs\"", true},
      {"apply s;\n#\tinclude \"a.rs\"", false},
      {"pen = {0x1F};", false},
      {"pen = {-5};", false},
      {"apply s; -", false},  // a prefix that parses does not hide the error
      {"apply s; width", false},
  };
  for (const Case& c : cases) {
    RenderLexResult result;
    CLRParser parser(RenderGrammarTables(), RenderScriptLex, reinterpret_cast<intptr_t>(&result), false);
    RenderInstructionList out;
    testing::internal::CaptureStdout();
    bool compiled = CompileRenderScript(parser, &result, c.text.data(), static_cast<int>(c.text.size()), out, false);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(compiled, c.compiles) << c.text;
    if (!c.compiles) {
      EXPECT_NE(printed.find("parse error\n"), std::string::npos) << c.text;
      EXPECT_TRUE(out.entries().empty()) << c.text;
    }
  }
}

}  // namespace
