#pragma once
// The table-driven LR(1) driver shared by every grammar of the program.
//
// A parse builds no tree. It walks the grammar's action codes one of two
// ways; each code is bound to a right-hand position of a production and
// comes with the text of the token that filled it (a terminal's text, or an
// empty view for a non-terminal).
//
// Shift order (Parse, ParseWithReduce): every shifted token, terminals and
// non-terminals alike, goes into one list, the parse tree in post-order:
// terminals in text order, each non-terminal directly after the last token
// of its phrase, the start symbol last. A reduction binds its codes to the
// tokens of its phrase. After a successful parse the caller walks the list
// and switches on the codes:
//
//   CLRParser parser(image, MyLex, user_value, false);
//   if (!parser.Parse(text, length, false)) return false;
//   for (const CLRToken& token : parser.GetTokens()) {
//     switch (token.tk_code) {
//       case 3: Use(GetTokenTxt(text, token.tk_text)); break;
//       ...
//     }
//   }
//
// Streaming (ParseStreaming): each reduction hands its bound codes to a
// CLRCodeSink at once, in right-hand order; the parser keeps only its
// stacks. A grammar may stream only where its codes come out in the same
// order both ways (no code bound to a terminal that precedes a non-terminal
// whose phrase holds codes); its owner tests that. The sink has seen codes
// even when the parse fails in the end: it must be able to drop what they
// built.
//
// In pieces (ParseInPieces): shift order, but whenever the whole text read
// so far has been reduced to the one token left on the stack (as a left-
// recursive list of statements does after each statement), the tokens
// before it are final and go to a CLRTokenSink, and the list starts again
// from that token. The sink sees the same tokens in the same order as the
// walk of a whole list, in stretches, and the list stays as small as a
// statement. The sink has seen tokens even when the parse fails in the end:
// it must be able to drop what they built.
//
// Views are offsets into the caller's text, which must outlive their use.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/lr/lr_scan_state.h"
#include "base/lr/lr_table_image.h"
#include "base/lr/lr_token.h"

// Receives the action codes of a streaming parse.
class CLRCodeSink {
 public:
  virtual ~CLRCodeSink() = default;
  // Code `code` is bound to a position that `text` filled (an empty view for
  // a non-terminal); called as the production is reduced.
  virtual void OnCode(int code, LRTextView text) = 0;
};

// Receives the tokens of a parse in pieces, in shift order.
class CLRTokenSink {
 public:
  virtual ~CLRTokenSink() = default;
  // [begin, end): the next final tokens; valid only during the call.
  virtual void OnTokens(const CLRToken* begin, const CLRToken* end) = 0;
};

class CLRParser {
 public:
  static constexpr int kPushBackSlots = 128;
  static constexpr int kStackDepth = 1024;
  // A parse in pieces hands tokens over once at least this many wait.
  static constexpr size_t kPieceTokens = 4096;

  // Keeps `tables` (which must outlive the parser), the lexer and the user
  // value handed to it as syn_arg; with `error_skip` a terminal without an
  // action is dropped instead of failing the parse.
  CLRParser(const LRTableImage* tables, LRLexer lexer, intptr_t user_value, bool error_skip);
  ~CLRParser();
  CLRParser(const CLRParser&) = delete;
  CLRParser& operator=(const CLRParser&) = delete;

  // Parses `length` bytes of `text` in shift order; true when the grammar
  // accepts them. Calls `on_reduce` (when given) with the reduce code of
  // every reduced production that has one. With `print_tokens` every token
  // the lexer delivers is printed (at most 1023 bytes and a line feed). A
  // failed parse (syntax or lexical error, input nested deeper than the
  // stacks allow, a table that reduces without end, memory exhausted)
  // leaves in the token list what was shifted so far.
  bool ParseWithReduce(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens);

  // ParseWithReduce without a callback.
  bool Parse(const char* text, int length, bool print_tokens);

  // Parses as ParseWithReduce but hands the codes to `sink` as their
  // productions are reduced, and keeps no token list. `sink` must not be
  // null; a std::bad_alloc it throws fails the parse.
  bool ParseStreaming(const char* text, int length, LRReduceCallback on_reduce, CLRCodeSink* sink, bool print_tokens);

  // Parses as ParseWithReduce but hands the tokens to `sink` in pieces (see
  // above); on success the last piece ends with the start symbol. `sink`
  // must not be null; a std::bad_alloc it throws fails the parse.
  bool ParseInPieces(const char* text, int length, LRReduceCallback on_reduce, CLRTokenSink* sink, bool print_tokens);

  // The tokens of the last shift-order parse in post-order (of a parse in
  // pieces, those not yet handed over); valid until the next parse, Reset
  // or destruction.
  const std::vector<CLRToken>& GetTokens() const { return tokens_; }

  // The symbol entry of `token` in the parser's tables.
  const LRSymbolEntry* SymbolOf(const CLRToken& token) const { return &tables_->symbols_begin[token.tk_symbol]; }

  // Clears the cursor, the stacks, the current token and the token list.
  void Reset();

 private:
  // A token on its way to the parser: the symbol's input_id and its text.
  struct Pending {
    int32_t symbol;
    LRTextView text;
  };

  bool Run(const char* text, int length, LRReduceCallback on_reduce, bool print_tokens);
  bool Step(const LRTransEntry* action, const Pending& token, LRReduceCallback on_reduce, bool* keep_token);
  // The next token (from the push-back stack, else from the lexer, else the
  // end mark once), or null when there is none.
  const Pending* NextToken();
  const Pending* LexToken();
  // The single action of (state, symbol), or null when none or several.
  const LRTransEntry* FindAction(int32_t state, int32_t symbol) const;
  // FindAction through the state's sorted range (tables without a dense one).
  const LRTransEntry* FindActionInRange(int32_t state, int32_t symbol) const;
  // Pops the production's phrase and pushes back its left symbol before the
  // current token; false when the stacks cannot hold that.
  bool Reduce(const LRProductionEntry* production);
  // Reduce followed by the goto on the left symbol when that is a shift;
  // sets `keep_token` then (the current token comes next again).
  bool ReduceAndGo(const LRProductionEntry* production, bool* keep_token);
  void BindCodes(const LRProductionEntry* production);
  bool Shift(int32_t state, const Pending& token);
  bool PushBack(int32_t symbol, LRTextView text);
  // Hands every token but the one stacked to the piece sink and keeps that
  // one as the list's first.
  void HandOverPiece();
  void PrintToken(const char* begin, int length) const;

  bool print_tokens_ = false;
  const LRTableImage* tables_;
  LRLexer lexer_;
  const char* text_ = nullptr;  // start of the parsed text: views count from here
  const char* cursor_ = nullptr;
  int remaining_ = 0;
  Pending push_back_[kPushBackSlots];
  int push_back_count_ = 0;
  // Per stacked token: its place in the token list (shift order) or its
  // text (streaming).
  int32_t token_index_stack_[kStackDepth];
  LRTextView text_stack_[kStackDepth];
  int token_index_count_ = 0;
  int32_t state_stack_[kStackDepth];
  int state_count_ = 0;
  CLRScanState scan_{};
  std::vector<CLRToken> tokens_;
  Pending current_{};
  CLRCodeSink* sink_ = nullptr;         // set while a streaming parse runs
  CLRTokenSink* piece_sink_ = nullptr;  // set while a parse in pieces runs
  int reductions_since_shift_ = 0;
  // Copied from the tables when a parse starts: the lookups of every token.
  int32_t state_limit_ = 0;
  int symbol_count_ = 0;
  const int32_t* dense_actions_ = nullptr;
  int32_t dense_symbols_ = 0;
  int reduction_limit_ = 0;
  intptr_t user_value_;
  bool error_skip_;
};
