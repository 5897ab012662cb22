#pragma once
// The lexer of the package text grammar (metadata/codecs/package_text_grammar.grammar):
// a longest match over bytes. Words are matched whole and with their case:
// "length", "package", "cmd", "client_id" and "server_id" are keywords, any
// other run of letters, digits and '_' that starts with a letter or '_' is
// an identifier. Numbers have no sign and no leading zero ("012" is "0" and
// "12"). A string runs to the next double quote that no backslash escapes (a
// backslash always takes the byte after it). Skipped as OTHER: "/* */"
// comments, "//" comments up to the next CR (a lone LF does not end one), a
// lone '/', and any other single byte; a string or block comment that the
// text does not close skips only its first byte.
//
// The five keywords belong to the header, which comes before any record.
// Given a PackageTextScan (as the parser's user value), the lexer reads
// every word after the first '{' as an identifier, so that fields named
// "cmd" or "client_id" read back; without one (user value 0) a keyword is a
// keyword anywhere.

#include "base/lr/lr_scan_state.h"

// Terminal ids of the package text grammar; the names are its enum_defs.
namespace package_text_tk {
enum : int {
  TK_COMMA = 0,
  TK_SIMIC = 1,
  TK_SET = 2,
  TK_ML_BRACKET = 3,
  TK_MR_BRACKET = 4,
  TK_BL_BRACKET = 5,
  TK_BR_BRACKET = 6,
  TK_CLIENT_ID = 7,
  TK_CMD = 8,
  TK_D_STRING = 9,
  TK_IDENTITY = 10,
  TK_INT_VAL = 11,
  TK_LENGTH = 12,
  TK_OTHER = 13,
  TK_PACKAGE = 14,
  TK_SERVER_ID = 15,
  END_OF_FILE = 16,
};
}  // namespace package_text_tk

// What the lexer remembers over one text; a new text needs a new one.
struct PackageTextScan {
  bool in_records = false;  // a '{' has been read: words are identifiers
  // A string or block comment ran to the end of the text unclosed; every
  // later one would too, so their first bytes are skipped without a scan
  // (each rescan to the end would make a text of quotes quadratic).
  bool string_unclosed = false;
  bool comment_unclosed = false;
};

// The lexer contract of CLRParser: answers the terminal id at the cursor and
// sets the token's length (and skip_token for OTHER); -1 at the end of the
// text. Every byte starts a token, so there is no lexical error.
int PackageTextLexer(CLRScanState* state);
