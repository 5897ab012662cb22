// The lexer of the table script.

#include "zora/zora_script_lexer.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace zora;

struct Keyword {
  const char* word;
  int token;
};

// Single-word keywords (a word that may start a two-word keyword is in the
// table below as well when it stands alone as a keyword).
const Keyword kWords[] = {
    {"add", TK_ADD_ENTITY},
    {"at", TK_AT},
    {"before", TK_BEFORE},
    {"bool", TK_BOOL},
    {"byte", TK_BYTE},
    {"contain", TK_CONTAIN},
    {"delete", TK_DELETE_ENTITY},
    {"double", TK_DOUBLE},
    {"from", TK_FROM},
    {"id", TK_ID},
    {"int", TK_INT},
    {"length", TK_LENGTH},
    {"long", TK_LONG},
    {"memory", TK_MEMORY},
    {"save", TK_SAVE},
    {"select", TK_SELECT_ENTITY},
    {"short", TK_SHORT},
    {"string", TK_STRING},
    {"time", TK_TIME},
    {"to", TK_TO},
    {"update", TK_UPDATE_ENTITY},
    {"where", TK_WHERE},
};

struct TwoWords {
  const char* first;
  const char* second;
  int token;
};

const TwoWords kTwoWords[] = {
    {"append", "field", TK_APPEND_FIELD},    {"backup", "table", TK_BACKUP_TABLE},
    {"begin", "with", TK_BEGIN_WITH},        {"create", "table", TK_CREATE_TABLE},
    {"delete", "all", TK_DELETE_ALL_ENTITY}, {"delete", "field", TK_DELETE_FIELD},
    {"destroy", "table", TK_DESTROY_TABLE},  {"end", "with", TK_END_WITH},
    {"insert", "field", TK_INSERT_FIELD},    {"not", "contain", TK_NOT_CONTAIN},
    {"update", "field", TK_UPDATE_FIELD},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool SameWord(const char* p, int length, const char* word) {
  return static_cast<size_t>(length) == strlen(word) && memcmp(p, word, length) == 0;
}

// A word at p (of `length` bytes out of `n`): a keyword, a two-word keyword
// or an identifier. Sets *token_length.
int ScanWord(const char* p, int n, int length, int* token_length) {
  *token_length = length;
  int i = length;
  while (i < n && IsBlank(p[i])) ++i;
  if (i > length) {
    for (const TwoWords& two : kTwoWords) {
      size_t second = strlen(two.second);
      if (SameWord(p, length, two.first) && static_cast<size_t>(n - i) >= second &&
          memcmp(p + i, two.second, second) == 0) {
        *token_length = i + static_cast<int>(second);
        return two.token;
      }
    }
  }
  for (const Keyword& keyword : kWords) {
    if (SameWord(p, length, keyword.word)) return keyword.token;
  }
  return TK_IDENTITY;
}

// A literal from its opening quote; its length, or 0 when it is not closed.
// A backslash takes the byte after it; a GBK double-byte character is taken
// whole, so a trail byte can neither close nor escape.
int ScanLiteral(const char* p, int n) {
  for (int i = 1; i < n;) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    unsigned char next = i + 1 < n ? static_cast<unsigned char>(p[i + 1]) : 0;
    if (c == '"') return i + 1;
    if (c == '\\' || (c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE && next != 0x7F)) {
      i += 2;
    } else {
      ++i;
    }
  }
  return 0;
}

// A comment from its '/'; its length, or 0 for a block comment left open.
int ScanComment(const char* p, int n) {
  if (p[1] == '*') {
    for (int i = 2; i + 1 < n; ++i) {
      if (p[i] == '*' && p[i + 1] == '/') return i + 2;
    }
    return 0;
  }
  for (int i = 2; i + 1 < n; ++i) {
    if (p[i] == '\r' && p[i + 1] == '\n') return i + 2;
  }
  return n;
}

struct Operator {
  const char* text;
  int token;
};

// Longer spellings first.
const Operator kOperators[] = {
    {"!=", TK_NOT_EQUAL}, {"&&", TK_AND},       {"<=", TK_LESS_EQUAL}, {"==", TK_EQUAL},     {">=", TK_GREATE_EQUAL},
    {"||", TK_OR},        {"!", TK_NOT},        {"(", TK_LL_BRACKET},  {")", TK_LR_BRACKET}, {"*", TK_STAR},
    {",", TK_COMMA},      {".", TK_DOT},        {";", TK_SIMIC},       {"<", TK_LESS},       {"=", TK_SET},
    {">", TK_GREATE},     {"[", TK_ML_BRACKET}, {"]", TK_MR_BRACKET},  {"{", TK_BL_BRACKET}, {"}", TK_BR_BRACKET},
};

int ScanOperator(const char* p, int n, int* length) {
  for (const Operator& op : kOperators) {
    int size = static_cast<int>(strlen(op.text));
    if (n >= size && memcmp(p, op.text, size) == 0) {
      *length = size;
      return op.token;
    }
  }
  return -1;
}

// The token at p; -1 with *open set when the text ends inside a token,
// -1 with *bad set for a character that starts none.
int ScanToken(const char* p, int n, int* length, bool* skip, bool* open, bool* bad) {
  char c = p[0];
  if (c == ' ' || c == '\t') {
    *length = 1;
    *skip = true;
    return TK_OTHER;
  }
  if (c == '\r') {
    if (n == 1) return *open = true, -1;
    if (p[1] != '\n') return *bad = true, -1;
    *length = 2;
    *skip = true;
    return TK_OTHER;
  }
  if (c == '/' && n >= 2 && (p[1] == '*' || p[1] == '/')) {
    *length = ScanComment(p, n);
    if (*length == 0) return *open = true, -1;
    *skip = true;
    return TK_OTHER;
  }
  if (c == '"') {
    *length = ScanLiteral(p, n);
    if (*length == 0) return *open = true, -1;
    return TK_D_STRING;
  }
  if (IsDigit(c)) {
    int i = 1;
    if (c != '0') {
      while (i < n && IsDigit(p[i])) ++i;
    }
    *length = i;
    return TK_INT_VAL;
  }
  if (IsLetter(c)) {
    int i = 1;
    while (i < n && (IsLetter(p[i]) || IsDigit(p[i]))) ++i;
    return ScanWord(p, n, i, length);
  }
  int token = ScanOperator(p, n, length);
  if (token >= 0) return token;
  if ((c == '&' || c == '|') && n == 1) return *open = true, -1;
  return *bad = true, -1;
}

}  // namespace

int ZORAScriptLexer(CLRScanState* state) {
  int n = state->scan_remaining;
  if (n <= 0) return -1;
  int length = 0;
  bool skip = false;
  bool open = false;
  bool bad = false;
  int token = ScanToken(state->scan_cursor, n, &length, &skip, &open, &bad);
  if (token < 0) {
    if (bad) printf("lexical error\n");
    if (state->syn_arg != 0) reinterpret_cast<ScriptLexResult*>(state->syn_arg)->lexical_error = true;
    return -1;
  }
  state->token_length = length;
  state->skip_token = skip ? 1 : 0;
  return token;
}
