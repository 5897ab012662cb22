#include "metadata/codecs/json_lexer.h"

#include <cstdio>
#include <cstring>

namespace {

using namespace json_tk;

// Sentinel lengths of the scanners below.
constexpr int kError = -1;     // a lexical error
constexpr int kUnclosed = -2;  // the text ends inside the token

int LexicalError() {
  std::printf("lexical error\n");
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int BlankLength(const char* p, int n) {
  int i = 0;
  while (i < n && IsBlank(p[i])) ++i;
  return i;
}

// The length of the comment at `p` ("/" first), kError when "/" is not
// followed by "*" or "/", kUnclosed for a block comment without its end.
int CommentLength(const char* p, int n) {
  if (n < 2 || (p[1] != '*' && p[1] != '/')) return kError;
  if (p[1] == '/') {
    for (int i = 2; i + 1 < n; ++i) {
      if (p[i] == '\r' && p[i + 1] == '\n') return i + 2;
    }
    return n;
  }
  for (int i = 2; i + 1 < n; ++i) {
    if (p[i] == '*' && p[i + 1] == '/') return i + 2;
  }
  return kUnclosed;
}

// The length of the string at `p` (the opening quote first), quotes
// included, or kUnclosed.
int StringLength(const char* p, int n) {
  for (int i = 1; i < n; ++i) {
    if (p[i] == '\\') {
      ++i;
    } else if (p[i] == '"') {
      return i + 1;
    }
  }
  return kUnclosed;
}

// The number at `p` (a sign or a digit first): its length, or kError; sets
// *is_double when it has a fraction.
int NumberLength(const char* p, int n, bool* is_double) {
  int i = (p[0] == '+' || p[0] == '-') ? 1 : 0;
  const bool signed_number = i == 1;
  if (i >= n || !IsDigit(p[i])) return kError;
  const bool zero = p[i] == '0';
  ++i;
  if (!zero) {
    while (i < n && IsDigit(p[i])) ++i;
  }
  *is_double = i + 1 < n && p[i] == '.' && IsDigit(p[i + 1]);
  if (!*is_double) return (signed_number && zero) ? kError : i;
  i += 2;
  while (i < n && IsDigit(p[i])) ++i;
  return i;
}

// The keyword `word` at `p`: its length, or kError when the text differs.
int KeywordLength(const char* p, int n, const char* word) {
  const int length = static_cast<int>(std::strlen(word));
  if (n < length || std::memcmp(p, word, static_cast<size_t>(length)) != 0) return kError;
  return length;
}

int Punctuation(char c) {
  switch (c) {
    case ',': return TK_COMMA;
    case ':': return TK_COLON;
    case '[': return TK_ML_BRACKET;
    case ']': return TK_MR_BRACKET;
    case '{': return TK_BL_BRACKET;
    case '}': return TK_BR_BRACKET;
    default: return -1;
  }
}

// Sets the token's length from a scanner's answer; the id, or -1.
int Deliver(CLRScanState* state, int id, int length) {
  if (length == kUnclosed) return -1;
  if (length == kError) return LexicalError();
  state->token_length = length;
  if (id == TK_OTHER) state->skip_token = 1;
  return id;
}

}  // namespace

int JsonLexer(CLRScanState* state) {
  const char* p = state->scan_cursor;
  const int n = state->scan_remaining;
  if (n <= 0) return -1;
  const char c = p[0];
  const int punctuation = Punctuation(c);
  if (punctuation >= 0) return Deliver(state, punctuation, 1);
  if (IsBlank(c)) return Deliver(state, TK_OTHER, BlankLength(p, n));
  if (c == '/') return Deliver(state, TK_OTHER, CommentLength(p, n));
  if (c == '"') return Deliver(state, TK_JSON_STRING, StringLength(p, n));
  if (c == 't') return Deliver(state, TK_TRUE, KeywordLength(p, n, "true"));
  if (c == 'f') return Deliver(state, TK_FALSE, KeywordLength(p, n, "false"));
  if (c == 'n') return Deliver(state, TK_NULL, KeywordLength(p, n, "null"));
  if (c == '+' || c == '-' || IsDigit(c)) {
    bool is_double = false;
    const int length = NumberLength(p, n, &is_double);
    return Deliver(state, is_double ? TK_JSON_DOUBLE : TK_JSON_INT, length);
  }
  return LexicalError();
}
