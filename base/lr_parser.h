#pragma once
// The table-driven LR(1) driver shared by every grammar of the program.
//
// A parse builds no tree and runs no actions (except an optional reduce
// callback). It records every shifted token, terminals and non-terminals
// alike, in one list, the parse tree in post-order: terminals in text order,
// each non-terminal directly after the last token of its phrase, the start
// symbol last. Each token carries the action code that the grammar binds to
// the right-hand position it filled. After a successful parse the caller
// walks the list in order and switches on the codes:
//
//   CLRParser parser(image, MyLex, user_value, false);
//   if (!parser.Parse(text, length, false)) return false;
//   for (const CLRToken& token : parser.GetTokens()) {
//     if (token.tk_code == nullptr) continue;
//     switch (token.tk_code->index) {
//       case 3: Use(GetTokenTxt(&token)); break;  // text valid until the next call
//       ...
//     }
//   }
//
// Token texts point into the caller's text, which must outlive the walk.

#include <cstdint>
#include <vector>

#include "base/lr_scan_state.h"
#include "base/lr_table_image.h"
#include "base/lr_token.h"

class CLRParser {
 public:
  static constexpr int kPushBackSlots = 128;
  static constexpr int kStackDepth = 1024;

  // Keeps `tables` (which must outlive the parser), the lexer and the user
  // value handed to it as syn_arg; with `error_skip` a token without an
  // action is dropped instead of failing the parse.
  CLRParser(const LRTableImage* tables, LRLexer lexer, intptr_t user_value, bool error_skip);
  ~CLRParser();
  CLRParser(const CLRParser&) = delete;
  CLRParser& operator=(const CLRParser&) = delete;

  // Parses `length` bytes of `text`; true when the grammar accepts them.
  // Calls `on_reduce` (when given) with the reduce code of every reduced
  // production that has one. With `print_tokens` every token the lexer
  // delivers is printed (at most 1023 bytes and a line feed). A failed parse
  // (syntax or lexical error, input nested deeper than the stacks allow)
  // leaves in the token list what was shifted so far.
  bool ParseWithReduce(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens);

  // ParseWithReduce without a callback.
  bool Parse(const char* text, int length, bool print_tokens);

  // The shifted tokens in post-order; valid until the next parse, Reset or
  // destruction.
  const std::vector<CLRToken>& GetTokens() const { return tokens_; }

  // Clears the cursor, the stacks, the current token and the token list.
  void Reset();

 private:
  struct PushBackSlot {
    const LRSymbolEntry* symbol;
    const char* begin;
    const char* end;
  };

  // The next token (from the push-back stack, else from the lexer, else the
  // end mark once), or null when there is none.
  const CLRToken* NextToken();
  const CLRToken* LexToken();
  // The single action of (state, symbol), or null when none or several.
  const LRTransEntry* FindAction(int32_t state, const LRSymbolEntry* symbol) const;
  // Pops the production's phrase and pushes back its left symbol before the
  // current token; false when the stacks cannot hold that.
  bool Reduce(const LRProductionEntry* production);
  void BindCodes(const LRProductionEntry* production);
  bool Shift(int32_t state);
  bool PushBack(const LRSymbolEntry* symbol, const char* begin, const char* end);
  void PrintToken(const char* begin, int length) const;

  bool print_tokens_ = false;
  const LRTableImage* tables_;
  LRLexer lexer_;
  const char* cursor_ = nullptr;
  int remaining_ = 0;
  PushBackSlot push_back_[kPushBackSlots];
  int push_back_count_ = 0;
  int32_t token_index_stack_[kStackDepth];
  int token_index_count_ = 0;
  int32_t state_stack_[kStackDepth];
  int state_count_ = 0;
  CLRScanState scan_{};
  std::vector<CLRToken> tokens_;
  CLRToken current_{};
  intptr_t user_value_;
  bool error_skip_;
};
