#pragma once
// One token of an LR parse and the two functions that give its text.

#include "base/lr_table_image.h"

// A shifted token, terminal or non-terminal.
struct CLRToken {
  const LRSymbolEntry* tk_symbol;
  const LRCodeEntry* tk_code;  // the code bound to the position it filled, or null
  const char* tk_begin;        // text range in the parsed text; both null for a non-terminal
  const char* tk_end;
};

// Copies the token's text (at most 10239 bytes) into this thread's token-text
// buffer, terminates it and returns the buffer; the next call of GetTokenTxt
// or GetDString on the same thread overwrites it. A token without text gives
// an empty text.
char* GetTokenTxt(const CLRToken* token);

// As GetTokenTxt, without the token's first and last byte (the quotes of a
// quoted string) and without escape processing; a token shorter than two
// bytes gives an empty text.
char* GetDString(const CLRToken* token);
