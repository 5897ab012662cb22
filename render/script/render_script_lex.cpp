/*
 * Turns script text into grammar tokens, one per call, by measuring the candidates at the cursor
 * and picking one. Each measuring function answers a length, with 0 for no match, and Finish
 * stores the chosen length in the scan state. The caller moves the cursor on by that length. A
 * memo reached through syn_arg carries what is known of unclosed strings and comments from call to
 * call, and also records a lexical error.
 */
#include "render/script/render_script_lex.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

struct Keyword {
  std::string_view text;
  int32_t id;
};

// Exact, case-sensitive spellings.
constexpr Keyword kKeywords[] = {
    {"apply", TK_APPLY},       {"as", TK_AS},
    {"cell", TK_CELL},         {"color", TK_COLOR},
    {"crlf", TK_CRLF},         {"element", TK_ELEMENT},
    {"font", TK_FONT},         {"height", TK_HEIGHT},
    {"image", TK_IMAGE},       {"layer", TK_LAYER},
    {"line", TK_LINE},         {"onclick", TK_ONCLICK},
    {"ondclick", TK_ONDCLICK}, {"onrclick", TK_ONRCLICK},
    {"pen", TK_PEN},           {"print", TK_PRINT},
    {"rect", TK_RECT},         {"rect_border", TK_RECT_BORDER},
    {"render", TK_RENDER},     {"row", TK_ROW},
    {"table", TK_TABLE},       {"text", TK_TEXT},
    {"width", TK_WIDTH},       {"RGB", TK_RGB},
    {"REV_RGB", TK_REV_RGB},
};

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// Lower-case digits do not count, so "0x1f" gives the value 0x1 and then the identifier f.
bool IsHexDigit(unsigned char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

int32_t SingleCharToken(unsigned char c) {
  switch (c) {
    case '(': return TK_LL_BRACKET;
    case ')': return TK_LR_BRACKET;
    case ',': return TK_COMMA;
    case ':': return TK_COLON;
    case ';': return TK_SIMIC;
    case '=': return TK_SET;
    case '[': return TK_ML_BRACKET;
    case ']': return TK_MR_BRACKET;
    case '{': return TK_BL_BRACKET;
    case '}': return TK_BR_BRACKET;
    // 0 is a real id, that of '(', so "none" has to be negative.
    default: return -1;
  }
}

// The length and first-letter test spares most identifiers the table search. A new keyword outside
// those bounds would lex as an identifier until the test is widened.
int32_t KeywordOrIdentity(const char* text, int length) {
  // Keywords are 2 to 11 bytes long and start with a lower-case letter or 'R'.
  if (length < 2 || length > 11 || !((text[0] >= 'a' && text[0] <= 'w') || text[0] == 'R')) return TK_IDENTITY;
  std::string_view word(text, static_cast<size_t>(length));
  for (const Keyword& k : kKeywords) {
    if (k.text == word) return k.id;
  }
  return TK_IDENTITY;
}

int IdentityLength(const unsigned char* p, int n) {
  if (n == 0 || !IsLetter(p[0])) return 0;
  int i = 1;
  while (i < n && (IsLetter(p[i]) || IsDigit(p[i]))) ++i;
  return i;
}

int HexLength(const unsigned char* p, int n) {
  int prefix = 0;
  if (n >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    prefix = 2;
  } else if (n >= 1 && (p[0] == 'x' || p[0] == 'X')) {
    prefix = 1;
  } else {
    return 0;
  }
  // At most 8 digits are taken, so "0x123456789" splits into 0x12345678 and the integer 9.
  int i = prefix;
  while (i < n && i - prefix < 8 && IsHexDigit(p[i])) ++i;
  // A prefix without digits is no value: "0x" lexes as the integer 0 and the identifier x.
  return i > prefix ? i : 0;
}

int IntLength(const unsigned char* p, int n) {
  if (n == 0 || !IsDigit(p[0])) return 0;
  // A leading zero stands alone, so "012" becomes 0 and 12.
  if (p[0] == '0') return 1;
  int i = 1;
  while (i < n && IsDigit(p[i])) ++i;
  return i;
}

// '#', blanks, "include"; 0 when the bytes do not spell it.
int IncludeLength(const unsigned char* p, int n) {
  if (n == 0 || p[0] != '#') return 0;
  int i = 1;
  while (i < n && p[i] == ' ') ++i;
  // The length is tested first so that memcmp never reads past the end of the text.
  if (n - i < 7 || std::memcmp(p + i, "include", 7) != 0) return 0;
  return i + 7;
}

// The whole quoted string, or 0 when no closing quote ends it.
int StringLength(const unsigned char* p, int n) {
  if (n == 0 || p[0] != '"') return 0;
  for (int i = 1; i < n; ++i) {
    if (p[i] == '"') return i + 1;
    // An escape or a double-byte character takes the next byte with it, so
    // a GBK trail byte '\' never hides the closing quote.
    if (p[i] == '\\' || (p[i] >= 0x81 && p[i] <= 0xFE)) ++i;
  }
  return 0;
}

// A comment's length, or 0 when the bytes start none.
int CommentLength(const unsigned char* p, int n) {
  if (n < 2 || p[0] != '/') return 0;
  if (p[1] == '*') {
    for (int i = 2; i + 1 < n; ++i) {
      if (p[i] == '*' && p[i + 1] == '/') return i + 2;
    }
    return 0;
  }
  // "//" directly before a line end or the end of the text does not match here; its slashes are
  // then skipped as two single bytes.
  if (p[1] != '/' || n < 3 || p[2] == '\r' || p[2] == '\n') return 0;
  int i = 2;
  while (i < n && p[i] != '\r' && p[i] != '\n') ++i;
  return i;
}

int32_t Finish(CLRScanState* state, int32_t id, int length) {
  state->token_length = length;
  // The flag is only ever set here, so the caller must clear it before each scan.
  if (id == TK_OTHER) state->skip_token = 1;
  return id;
}

// What the lexer knows of unclosed strings and comments in this text; no
// knowledge without a result to keep it in.
class OpenEnds {
 public:
  OpenEnds(RenderLexResult* memo, const char* cursor, int remaining) : memo_(memo) {
    if (memo_ == nullptr) return;
    const char* end = cursor + remaining;
    // A different text end or a cursor that moved back means the remembered positions may not
    // apply, so both are forgotten.
    if (memo_->text_end != end || (memo_->last_cursor != nullptr && cursor < memo_->last_cursor)) {
      memo_->open_string_from = memo_->open_comment_from = nullptr;
      memo_->text_end = end;
    }
    memo_->last_cursor = cursor;
  }
  static bool KnownOpen(const char* from, const char* at) { return from != nullptr && at >= from; }
  int String(const unsigned char* p, int n) {
    auto at = reinterpret_cast<const char*>(p);
    // Reading p[0] needs at least one byte, which RenderScriptLex checks before it scans.
    if (memo_ != nullptr && p[0] == '"' && KnownOpen(memo_->open_string_from, at)) return 0;
    int length = StringLength(p, n);
    if (memo_ != nullptr && length == 0 && p[0] == '"') memo_->open_string_from = at;
    return length;
  }
  int Comment(const unsigned char* p, int n) {
    auto at = reinterpret_cast<const char*>(p);
    // Only block comments are remembered; a line comment needs no closing mark.
    bool block = n >= 2 && p[0] == '/' && p[1] == '*';
    if (memo_ != nullptr && block && KnownOpen(memo_->open_comment_from, at)) return 0;
    int length = CommentLength(p, n);
    if (memo_ != nullptr && length == 0 && block) memo_->open_comment_from = at;
    return length;
  }

 private:
  RenderLexResult* memo_;
};

// The token at `p`; -1 for a lexical error.
int32_t Scan(CLRScanState* state, const unsigned char* p, int n) {
  int32_t single = SingleCharToken(p[0]);
  if (single >= 0) return Finish(state, single, 1);
  // Reached only at the start of a token; a minus inside a string or comment is consumed with it.
  if (p[0] == '-') return -1;
  OpenEnds open_ends(reinterpret_cast<RenderLexResult*>(state->syn_arg), state->scan_cursor, n);
  if (int length = open_ends.String(p, n)) return Finish(state, TK_D_STRING, length);
  if (int length = open_ends.Comment(p, n)) return Finish(state, TK_OTHER, length);
  if (int length = IncludeLength(p, n)) return Finish(state, TK_INCLUDE, length);
  int identity = IdentityLength(p, n);
  int hex = HexLength(p, n);
  int integer = IntLength(p, n);
  // On a tie the identifier wins: "x1F" is three bytes either way and becomes an identifier.
  // "0x1F" cannot start one, so it falls through to the hexadecimal value.
  if (identity > 0 && identity >= hex) {
    return Finish(state, KeywordOrIdentity(reinterpret_cast<const char*>(p), identity), identity);
  }
  if (hex > 0 && hex > integer) return Finish(state, TK_HEX_VAL, hex);
  if (integer > 0) return Finish(state, TK_INT_VAL, integer);
  // Any other byte is taken singly, so the length is never 0 and the caller always advances.
  return Finish(state, TK_OTHER, 1);
}

}  // namespace

int RenderScriptLex(CLRScanState* state) {
  // The end of the text answers -1 just as an error does; only lexical_error tells them apart.
  if (state->scan_remaining <= 0) return -1;
  auto p = reinterpret_cast<const unsigned char*>(state->scan_cursor);
  int32_t id = Scan(state, p, state->scan_remaining);
  if (id < 0) {
    std::printf("lexical error\n");
    if (state->syn_arg != 0) reinterpret_cast<RenderLexResult*>(state->syn_arg)->lexical_error = true;
  }
  return id;
}
