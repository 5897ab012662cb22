#pragma once
// The lexer of the render script.
//
// Tokens, longest match first; on equal length a keyword beats an
// identifier and an identifier beats a hexadecimal value:
//   ( ) , : ; = [ ] { }      themselves
//   keywords                 lower case ("apply" ... "width"), and "RGB",
//                            "REV_RGB" in upper case
//   INCLUDE                  '#', blanks (0x20 only), "include"
//   IDENTITY                 [A-Za-z_][A-Za-z0-9_]*
//   INT_VAL                  "0" alone, or [1-9][0-9]*
//   HEX_VAL                  0x, 0X, x or X, then 1 to 8 of [0-9A-F]
//   D_STRING                 "..." where '\' takes the next byte and a GBK
//                            lead byte (0x81-0xFE) its trail byte
//   OTHER (skipped)          /* ... */, // to the line end, and any other
//                            single byte (blanks, '+', '.', a quote that
//                            opens no complete string, bytes >= 0x80)
// A minus sign is a lexical error: "lexical error\n" is printed and the
// scan ends, recorded in the RenderLexResult that syn_arg points to.

#include <cstdint>

#include "base/lr/lr_scan_state.h"

// The input ids of the render grammar's terminals.
enum RenderTokenId : int32_t {
  TK_LL_BRACKET = 0,
  TK_LR_BRACKET,
  TK_COMMA,
  TK_COLON,
  TK_SIMIC,
  TK_SET,
  TK_ML_BRACKET,
  TK_MR_BRACKET,
  TK_AS,
  TK_BL_BRACKET,
  TK_BR_BRACKET,
  TK_APPLY,
  TK_CELL,
  TK_COLOR,
  TK_CRLF,
  TK_D_STRING,
  TK_ELEMENT,
  TK_FONT,
  TK_HEIGHT,
  TK_HEX_VAL,
  TK_IDENTITY,
  TK_IMAGE,
  TK_INCLUDE,
  TK_INT_VAL,
  TK_LAYER,
  TK_LINE,
  TK_ONCLICK,
  TK_ONDCLICK,
  TK_ONRCLICK,
  TK_OTHER,
  TK_PEN,
  TK_PRINT,
  TK_RECT,
  TK_RECT_BORDER,
  TK_RENDER,
  TK_REV_RGB,
  TK_RGB,
  TK_ROW,
  TK_TABLE,
  TK_TEXT,
  TK_WIDTH,
  END_OF_FILE,
};

// Where the lexer records that it stopped on a lexical error rather than at
// the end of the text, and what it learnt of the text so far. Pass its
// address as the scan state's syn_arg; Reset it before each new text.
struct RenderLexResult {
  bool lexical_error = false;
  // Once a string or a block comment opened at some byte runs to the end of
  // the text unclosed, every one opened after it does too (their scans fall
  // in step with the first): from these bytes on each is answered at once,
  // so a long unclosed one costs linear time, not quadratic. Valid for the
  // text ending at `text_end` while the cursor does not move back.
  const char* text_end = nullptr;
  const char* last_cursor = nullptr;
  const char* open_string_from = nullptr;
  const char* open_comment_from = nullptr;

  void Reset() { *this = RenderLexResult(); }
};

// Scans the token at the state's cursor: answers its input id and sets its
// length (and the skip flag for OTHER), or answers -1 at the end of the text
// and on a lexical error (recorded in the RenderLexResult syn_arg points to,
// when it is not 0).
int RenderScriptLex(CLRScanState* state);
