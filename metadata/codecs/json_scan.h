#pragma once
// The token scanners of the JSON lexer, shared by JsonLexer (the lexer of
// the table-driven parse) and the direct walk of json_walk.h, so that both
// cut a text into the same tokens. Inline: the walk calls them per token.

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "metadata/codecs/json_lexer.h"

namespace json_scan {

// Sentinel answers of ScanToken.
constexpr int kError = -1;     // a lexical error
constexpr int kUnclosed = -2;  // the text ends inside the token

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

inline int BlankLength(const char* p, int n) {
  int i = 0;
  while (i < n && IsBlank(p[i])) ++i;
  return i;
}

// The length of the comment at `p` ("/" first), kError when "/" is not
// followed by "*" or "/", kUnclosed for a block comment without its end.
inline int CommentLength(const char* p, int n) {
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
inline int StringLength(const char* p, int n) {
  int i = 1;
#if defined(__SSE2__)
  // Sixteen bytes at a time up to the first quote or backslash.
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  while (i + 16 <= n) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)));
    if (found == 0) {
      i += 16;
      continue;
    }
    i += __builtin_ctz(static_cast<unsigned>(found));
    if (p[i] == '"') return i + 1;
    i += 2;  // the backslash and the byte it takes
  }
#endif
  for (; i < n; ++i) {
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
inline int NumberLength(const char* p, int n, bool* is_double) {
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

// The keyword `word` (of `length` bytes) at `p`: its length, or kError when
// the text differs.
inline int KeywordLength(const char* p, int n, const char* word, int length) {
  if (n < length || std::memcmp(p, word, static_cast<size_t>(length)) != 0) return kError;
  return length;
}

inline int Punctuation(char c) {
  switch (c) {
    case ',': return json_tk::TK_COMMA;
    case ':': return json_tk::TK_COLON;
    case '[': return json_tk::TK_ML_BRACKET;
    case ']': return json_tk::TK_MR_BRACKET;
    case '{': return json_tk::TK_BL_BRACKET;
    case '}': return json_tk::TK_BR_BRACKET;
    default: return -1;
  }
}

// The token at `p` (`n` > 0 bytes): sets *length and answers its terminal
// id (TK_OTHER for blanks and comments), or sets *length to kError or
// kUnclosed and answers -1. Prints nothing.
inline int ScanToken(const char* p, int n, int* length) {
  const char c = p[0];
  int id = Punctuation(c);
  if (id >= 0) {
    *length = 1;
    return id;
  }
  if (IsBlank(c)) {
    id = json_tk::TK_OTHER;
    *length = BlankLength(p, n);
  } else if (c == '/') {
    id = json_tk::TK_OTHER;
    *length = CommentLength(p, n);
  } else if (c == '"') {
    id = json_tk::TK_JSON_STRING;
    *length = StringLength(p, n);
  } else if (c == 't') {
    id = json_tk::TK_TRUE;
    *length = KeywordLength(p, n, "true", 4);
  } else if (c == 'f') {
    id = json_tk::TK_FALSE;
    *length = KeywordLength(p, n, "false", 5);
  } else if (c == 'n') {
    id = json_tk::TK_NULL;
    *length = KeywordLength(p, n, "null", 4);
  } else if (c == '+' || c == '-' || IsDigit(c)) {
    bool is_double = false;
    *length = NumberLength(p, n, &is_double);
    id = is_double ? json_tk::TK_JSON_DOUBLE : json_tk::TK_JSON_INT;
  } else {
    *length = kError;
  }
  return *length < 0 ? -1 : id;
}

}  // namespace json_scan
