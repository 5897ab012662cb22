#pragma once
// What an LR parse hands to its lexer and to its reduce callback.

#include <cstdint>

struct CLRScanState {
  const char* scan_cursor;  // where the next token starts; the lexer never moves it
  int scan_remaining;       // bytes left from the cursor to the end of the text
  int token_length;         // set by the lexer: bytes of the token at the cursor
  uint8_t skip_token;       // set by the lexer: 1 drops the token (blanks, comments)
  intptr_t syn_arg;         // the parser's user value, pointer-sized (it may carry an address)
};

// Answers the input_id of the terminal at the cursor and sets token_length
// (never more than scan_remaining), or answers -1 at the end of the input and
// on a lexical error. The parser clears token_length and skip_token before
// each call.
typedef int (*LRLexer)(CLRScanState* state);

// Called when a production with a reduce code is reduced.
typedef void (*LRReduceCallback)(int reduct_code_index, CLRScanState* state);
