#pragma once
// The lexer of the table script: one token per call, for the LR parser.

#include "base/lr/lr_scan_state.h"

namespace zora {

// Input ids of the table script's terminals (the order of the grammar's
// alphabet) and of its end mark.
enum ScriptToken : int {
  TK_NOT,
  TK_NOT_EQUAL,
  TK_AND,
  TK_LL_BRACKET,
  TK_LR_BRACKET,
  TK_STAR,
  TK_COMMA,
  TK_DOT,
  TK_SIMIC,
  TK_LESS,
  TK_LESS_EQUAL,
  TK_SET,
  TK_EQUAL,
  TK_GREATE,
  TK_GREATE_EQUAL,
  TK_ML_BRACKET,
  TK_MR_BRACKET,
  TK_BL_BRACKET,
  TK_OR,
  TK_BR_BRACKET,
  TK_ADD_ENTITY,
  TK_APPEND_FIELD,
  TK_AT,
  TK_BACKUP_TABLE,
  TK_BEFORE,
  TK_BEGIN_WITH,
  TK_BOOL,
  TK_BYTE,
  TK_CONTAIN,
  TK_CREATE_TABLE,
  TK_DELETE_ALL_ENTITY,
  TK_DELETE_ENTITY,
  TK_DELETE_FIELD,
  TK_DESTROY_TABLE,
  TK_DOUBLE,
  TK_D_STRING,
  TK_END_WITH,
  TK_FROM,
  TK_ID,
  TK_IDENTITY,
  TK_INSERT_FIELD,
  TK_INT,
  TK_INT_VAL,
  TK_LENGTH,
  TK_LONG,
  TK_MEMORY,
  TK_NOT_CONTAIN,
  TK_OTHER,
  TK_SAVE,
  TK_SELECT_ENTITY,
  TK_SHORT,
  TK_STRING,
  TK_TIME,
  TK_TO,
  TK_UPDATE_ENTITY,
  TK_UPDATE_FIELD,
  TK_WHERE,
  END_OF_FILE
};

// Where the lexer reports that the text could not be read to its end (a
// character that starts no token, or a literal, block comment or operator
// left open at the end). Pass its address as the scan state's syn_arg.
struct ScriptLexResult {
  bool lexical_error = false;
};

}  // namespace zora

// Scans the token at the state's cursor: answers its input id and sets its
// length (and the skip flag for blanks, line ends and comments), or answers
// -1 at the end of the text and when no token can be formed. A character
// that starts no token prints "lexical error\n" on standard output. Every
// -1 other than the end of the text is also recorded in the
// zora::ScriptLexResult that syn_arg points to (when it is not 0).
int ZORAScriptLexer(CLRScanState* state);
