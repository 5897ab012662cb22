#pragma once
// One token of an LR parse, the text view it carries, and the two functions
// that give a token's text.

#include <cstdint>
#include <string_view>

#include "base/lr/lr_table_image.h"

// A stretch of a parsed text: `length` bytes from `offset` bytes after its
// start. Views stay meaningful as long as the text they were cut from.
struct LRTextView {
  int32_t offset;
  int32_t length;
};

// A shifted token, terminal or non-terminal, as the shift-order walk keeps
// it (12 bytes: a document has millions of them).
struct CLRToken {
  LRTextView tk_text;  // its text in the parsed text; {0, 0} for a non-terminal
  int16_t tk_symbol;   // the symbol's input_id
  int16_t tk_code;     // index of the code bound to the position it filled, or -1
};
static_assert(sizeof(CLRToken) <= 12, "tokens stay small");

// The bytes of `view` in `text`, the text the view was cut from.
inline std::string_view LRViewText(const char* text, LRTextView view) {
  if (text == nullptr || view.offset < 0 || view.length <= 0) return {};
  return std::string_view(text + view.offset, static_cast<size_t>(view.length));
}

// Copies the bytes of `view` in `text` (at most 10239 of them) into this
// thread's token-text buffer, terminates it and returns the buffer; the next
// call of GetTokenTxt or GetDString on the same thread overwrites it. An
// empty view (a non-terminal) gives an empty text.
char* GetTokenTxt(const char* text, LRTextView view);

// As GetTokenTxt, without the view's first and last byte (the quotes of a
// quoted string) and without escape processing; a view shorter than two
// bytes gives an empty text.
char* GetDString(const char* text, LRTextView view);
