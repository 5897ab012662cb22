#pragma once
// The lexer of the JSON grammar (metadata/codecs/json_grammar.grammar): a longest
// match over bytes. Blanks (space, TAB, CR, LF), block comments "/* */" and
// line comments are dropped; a line comment runs from "//" up to and
// including the next CR LF (a lone LF does not end it) or to the end of the
// text. Numbers have an optional sign, no leading zero (so "01" is two
// numbers) and an optional fraction, no exponent; a sign before a zero
// needs a fraction. Keywords are lower case and are not checked for a
// letter after them. Strings run to the next double quote that no backslash
// escapes; a backslash always takes the byte after it.

#include "base/lr/lr_scan_state.h"

// Terminal ids of the JSON grammar; the names are the grammar's enum_defs.
namespace json_tk {
enum : int {
  TK_COMMA = 0,
  TK_COLON = 1,
  TK_ML_BRACKET = 2,
  TK_MR_BRACKET = 3,
  TK_BL_BRACKET = 4,
  TK_BR_BRACKET = 5,
  TK_FALSE = 6,
  TK_JSON_DOUBLE = 7,
  TK_JSON_INT = 8,
  TK_JSON_STRING = 9,
  TK_NULL = 10,
  TK_OTHER = 11,
  TK_TRUE = 12,
  END_OF_FILE = 13,
};
}  // namespace json_tk

// The lexer contract of CLRParser: answers the terminal id at the cursor
// and sets the token's length; answers -1 at the end of the text, at the end
// of the text inside a string or block comment, and on a byte that starts
// or continues no token (then after printing "lexical error\n" on standard
// output).
int JsonLexer(CLRScanState* state);
