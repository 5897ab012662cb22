/*
 * Feeds whole script texts to the lexer and compares the token ids, the bytes behind them, the
 * error record and the printed output. The tests go through Lex, which takes the parser's part:
 * the lexer reports a length but never moves the cursor, so Lex advances it. The tests cover
 * accepted spellings, the bytes kept in string literals, and texts that stop before their end.
 */
#include "zora/zora_script_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zora;

// `tokens` and `texts` run in parallel, one entry per token that was not skipped.
struct Lexed {
  std::vector<int> tokens;
  std::vector<std::string> texts;
  bool lexical_error = false;
  std::string printed;
};

// Runs the lexer as the parser does: token after token, dropping skipped
// ones, until it answers -1.
Lexed Lex(const std::string& text) {
  Lexed out;
  ScriptLexResult result;
  // The scan state carries the address of `result` as an integer, so `result` must outlive the
  // loop.
  CLRScanState state{text.data(), static_cast<int>(text.size()), 0, 0, reinterpret_cast<intptr_t>(&result)};
  testing::internal::CaptureStdout();
  for (;;) {
    state.token_length = 0;
    state.skip_token = 0;
    int token = ZORAScriptLexer(&state);
    if (token < 0) break;
    if (!state.skip_token) {
      out.tokens.push_back(token);
      // The token's bytes must be taken here, before the cursor moves past them.
      out.texts.emplace_back(state.scan_cursor, state.token_length);
    }
    state.scan_cursor += state.token_length;
    state.scan_remaining -= state.token_length;
  }
  out.printed = testing::internal::GetCapturedStdout();
  out.lexical_error = result.lexical_error;
  return out;
}

// A zero ends a number at once, so "007 10" gives 0, 0, 7 and 10. The second word of a keyword
// pair is matched as a prefix, so "delete allx" gives the pair and then "x".
TEST(ZoraScriptLexer, Tokens) {
  struct Case {
    const char* text;
    std::vector<int> tokens;
  } cases[] = {
      {"create   table \"t\";", {TK_CREATE_TABLE, TK_D_STRING, TK_SIMIC}},
      {"create\r\ntable", {TK_CREATE_TABLE}},
      {"createtable CREATE_TABLE", {TK_IDENTITY, TK_IDENTITY}},
      {"delete allx", {TK_DELETE_ALL_ENTITY, TK_IDENTITY}},
      {"delete from update from", {TK_DELETE_ENTITY, TK_FROM, TK_UPDATE_ENTITY, TK_FROM}},
      {"delete field update field", {TK_DELETE_FIELD, TK_UPDATE_FIELD}},
      {"append x end", {TK_IDENTITY, TK_IDENTITY, TK_IDENTITY}},
      {"not contain begin \t with end with", {TK_NOT_CONTAIN, TK_BEGIN_WITH, TK_END_WITH}},
      {"007 10", {TK_INT_VAL, TK_INT_VAL, TK_INT_VAL, TK_INT_VAL}},
      {"a.length", {TK_IDENTITY, TK_DOT, TK_LENGTH}},
      {"<= < == != ! && || = >= > *,[]{}()",
       {TK_LESS_EQUAL, TK_LESS, TK_EQUAL, TK_NOT_EQUAL, TK_NOT, TK_AND, TK_OR, TK_SET, TK_GREATE_EQUAL, TK_GREATE,
        TK_STAR, TK_COMMA, TK_ML_BRACKET, TK_MR_BRACKET, TK_BL_BRACKET, TK_BR_BRACKET, TK_LL_BRACKET, TK_LR_BRACKET}},
      {"x /* a\r\nb */ y // note\r\nz // end", {TK_IDENTITY, TK_IDENTITY, TK_IDENTITY}},
      {"add at before bool byte contain double id int long memory save select short string time to where",
       {TK_ADD_ENTITY, TK_AT, TK_BEFORE, TK_BOOL, TK_BYTE, TK_CONTAIN, TK_DOUBLE, TK_ID, TK_INT, TK_LONG, TK_MEMORY,
        TK_SAVE, TK_SELECT_ENTITY, TK_SHORT, TK_STRING, TK_TIME, TK_TO, TK_WHERE}},
  };
  for (const Case& c : cases) {
    Lexed lexed = Lex(c.text);
    EXPECT_EQ(lexed.tokens, c.tokens) << c.text;
    EXPECT_FALSE(lexed.lexical_error) << c.text;
  }
}

TEST(ZoraScriptLexer, LiteralsKeepQuotesAndBackslashes) {
  Lexed lexed = Lex("\"a\\\"b\" \"line\r\nbreak\"");
  ASSERT_EQ(lexed.texts.size(), 2u);
  EXPECT_EQ(lexed.texts[0], "\"a\\\"b\"");
  EXPECT_EQ(lexed.texts[1], "\"line\r\nbreak\"");
  // A double-byte character whose trail byte is a backslash is taken whole.
  lexed = Lex("\"\xB0\\\" x");
  // Read as an escape, the backslash would take the closing quote and leave the literal open,
  // giving no token at all.
  ASSERT_EQ(lexed.tokens, (std::vector<int>{TK_D_STRING, TK_IDENTITY}));
  EXPECT_EQ(lexed.texts[0], "\"\xB0\\\"");
}

TEST(ZoraScriptLexer, ErrorsEndTheTokensAndAreRecorded) {
  struct Case {
    const char* text;
    size_t tokens_before;
    bool message;
  } cases[] = {
      {"a\nb", 1, true},       {"-5", 0, true},      {"a & b", 1, true}, {"a / b", 1, true}, {"\xB0\xA1", 0, true},
      {"x /* open", 1, false}, {"\"open", 0, false}, {"a &", 1, false},  {"a\r", 1, false},
  };
  // Only a byte that starts no token prints the message: "a & b" does, while "a &" ends inside a
  // possible "&&" and is recorded silently.
  for (const Case& c : cases) {
    Lexed lexed = Lex(c.text);
    EXPECT_EQ(lexed.tokens.size(), c.tokens_before) << c.text;
    EXPECT_TRUE(lexed.lexical_error) << c.text;
    EXPECT_EQ(lexed.printed, c.message ? "lexical error\n" : "") << c.text;
  }
  // The trailing blank is skipped, and the plain end of the text records no error.
  Lexed end = Lex("a ");
  EXPECT_FALSE(end.lexical_error);
}

}  // namespace
