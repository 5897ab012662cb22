/*
 * Cuts package text into tokens, one per call: the first unread byte decides the kind, a helper
 * measures the length, and Deliver stores the result in the scan state. The cursor is left alone,
 * so the caller must advance it by token_length. Blanks, comments and stray bytes come back as
 * TK_OTHER, marked to be skipped. A PackageTextScan passed through syn_arg remembers what the text
 * has shown so far, so each text needs a fresh one.
 */
#include "metadata/codecs/package_text_lexer.h"

#include <cstring>

namespace {

using namespace package_text_tk;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsWordByte(char c) { return IsWordStart(c) || IsDigit(c); }

// The miss is -1 because 0 is a real id, the comma's.
int Punctuation(char c) {
  switch (c) {
    case ',': return TK_COMMA;
    case ';': return TK_SIMIC;
    case '=': return TK_SET;
    case '[': return TK_ML_BRACKET;
    case ']': return TK_MR_BRACKET;
    case '{': return TK_BL_BRACKET;
    case '}': return TK_BR_BRACKET;
    default: return -1;
  }
}

// The keyword the word of `length` bytes at `p` is, else an identifier.
int WordId(const char* p, int length) {
  static const struct {
    const char* word;
    int id;
  } kKeywords[] = {{"length", TK_LENGTH},
                   {"package", TK_PACKAGE},
                   {"cmd", TK_CMD},
                   {"client_id", TK_CLIENT_ID},
                   {"server_id", TK_SERVER_ID}};
  for (const auto& keyword : kKeywords) {
    // Comparing lengths first keeps "lengthy" from matching "length"; the text has no terminator
    // to rely on.
    if (std::strlen(keyword.word) == static_cast<size_t>(length) &&
        std::memcmp(p, keyword.word, static_cast<size_t>(length)) == 0)
      return keyword.id;
  }
  return TK_IDENTITY;
}

// The length of the string at `p` (the opening quote first), quotes
// included, or 0 when the text ends before its closing quote.
int StringLength(const char* p, int n) {
  for (int i = 1; i < n; ++i) {
    // Steps over the escaped byte, so the six bytes "a\"b" end at the last quote and give 6.
    if (p[i] == '\\') {
      ++i;
    } else if (p[i] == '"') {
      return i + 1;
    }
  }
  return 0;
}

// The length of the comment at `p` ('/' first); 1 for a lone '/' and for a
// block comment without its end.
int CommentLength(const char* p, int n) {
  if (n >= 2 && p[1] == '/') {
    // Stops before the CR; a LF alone does not end the comment.
    const void* cr = std::memchr(p + 2, '\r', static_cast<size_t>(n - 2));
    return cr != nullptr ? static_cast<int>(static_cast<const char*>(cr) - p) : n;
  }
  if (n >= 2 && p[1] == '*') {
    for (int i = 2; i + 1 < n; ++i) {
      if (p[i] == '*' && p[i + 1] == '/') return i + 2;
    }
  }
  return 1;
}

int Deliver(CLRScanState* state, int id, int length) {
  state->token_length = length;
  if (id == TK_OTHER) state->skip_token = 1;
  return id;
}

}  // namespace

int PackageTextLexer(CLRScanState* state) {
  const char* p = state->scan_cursor;
  const int n = state->scan_remaining;
  if (n <= 0) return -1;
  const char c = p[0];
  auto* scan = reinterpret_cast<PackageTextScan*>(state->syn_arg);
  const int punctuation = Punctuation(c);
  if (punctuation >= 0) {
    if (punctuation == TK_BL_BRACKET && scan != nullptr) scan->in_records = true;
    return Deliver(state, punctuation, 1);
  }
  if (IsWordStart(c)) {
    int length = 1;
    while (length < n && IsWordByte(p[length])) ++length;
    const bool header_words = scan == nullptr || !scan->in_records;
    return Deliver(state, header_words ? WordId(p, length) : TK_IDENTITY, length);
  }
  if (IsDigit(c)) {
    int length = 1;
    // A leading 0 stands alone: "012" gives 0, then 12.
    if (c != '0') {
      while (length < n && IsDigit(p[length])) ++length;
    }
    return Deliver(state, TK_INT_VAL, length);
  }
  if (c == '"') {
    const int length = scan != nullptr && scan->string_unclosed ? 0 : StringLength(p, n);
    if (length > 0) return Deliver(state, TK_D_STRING, length);
    // Later quotes were all passed as escaped, so a scan from any of them would fail too.
    if (scan != nullptr) scan->string_unclosed = true;
    return Deliver(state, TK_OTHER, 1);
  }
  if (c == '/') {
    if (scan != nullptr && scan->comment_unclosed && n >= 2 && p[1] == '*') return Deliver(state, TK_OTHER, 1);
    const int length = CommentLength(p, n);
    // Length 1 also means a lone '/', hence the second look at the '*'.
    if (scan != nullptr && length == 1 && n >= 2 && p[1] == '*') scan->comment_unclosed = true;
    return Deliver(state, TK_OTHER, length);
  }
  return Deliver(state, TK_OTHER, 1);
}
