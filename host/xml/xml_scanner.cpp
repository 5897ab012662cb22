#include "host/xml/xml_scanner.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/gbk.h"

using namespace xml_tk;

namespace {

struct Match {
  int id;  // -1: lexical error
  int length;
};

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsWordByte(unsigned char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\''; }

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Length of `ref` (a literal) when `text` starts with it, or 0.
template <size_t N>
int LengthIfStartsWith(std::string_view text, const char (&ref)[N]) {
  return text.size() >= N - 1 && std::memcmp(text.data(), ref, N - 1) == 0 ? static_cast<int>(N - 1) : 0;
}

// Length of the reference at the start of `text` (it starts with '&'), or 0.
int ReferenceLength(std::string_view text) {
  // The byte after '&' tells the one reference that can match.
  if (text.size() < 4) return 0;
  switch (text[1]) {
    case 'a': return text[2] == 'm' ? LengthIfStartsWith(text, "&amp;") : LengthIfStartsWith(text, "&apos;");
    case 'g': return LengthIfStartsWith(text, "&gt;");
    case 'l': return LengthIfStartsWith(text, "&lt;");
    case 'q': return LengthIfStartsWith(text, "&quot;");
    default: return 0;
  }
}

// The bytes a quoted value cannot simply pass: both quotes, '<', '>', '&'
// and GBK lead bytes.
constexpr auto kValueStops = [] {
  std::array<bool, 256> stops{};
  for (unsigned char c : {'"', '\'', '<', '>', '&'}) stops[c] = true;
  for (int c = 0x81; c <= 0xFE; ++c) stops[static_cast<size_t>(c)] = true;
  return stops;
}();

// Length of the value quoted by text[0] with its quotes, or 0 when it cannot
// be completed.
int QuotedLength(std::string_view text) {
  const char quote = text[0];
  size_t i = 1;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!kValueStops[c]) {
      ++i;
      continue;
    }
    if (c == static_cast<unsigned char>(quote)) return static_cast<int>(i + 1);
    if (c == '"' || c == '\'' || c == '<' || c == '>') return 0;
    if (c == '&') {
      int ref = ReferenceLength(text.substr(i));
      if (ref == 0) return 0;
      i += static_cast<size_t>(ref);
    } else {
      // A lead byte cut off from its trail byte (a text truncated inside a
      // character) must not swallow the closing quote.
      bool pair = i + 1 < text.size() && platform::IsGbkTrailByte(static_cast<unsigned char>(text[i + 1]));
      i += pair ? 2 : 1;
    }
  }
  return 0;
}

int BlankLength(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(static_cast<unsigned char>(text[i]))) ++i;
  return static_cast<int>(i);
}

// '<' and the tokens that begin with it.
Match ScanLess(std::string_view text) {
  const char next = text.size() >= 2 ? text[1] : '\0';
  if (next == '?') return {TK_VER_BEG, 2};
  if (next == '/') return {TK_CLOSE_FALG, 2};
  if (next != '!') return {TK_LESS, 1};
  if (StartsWith(text, "<!--")) {
    size_t end = text.find("-->", 4);
    if (end != std::string_view::npos) return {TK_OTHER, static_cast<int>(end + 3)};
  } else if (StartsWith(text, "<![CDATA[")) {
    size_t end = text.find("]]>", 9);
    if (end != std::string_view::npos) return {TK_CDATA, static_cast<int>(end + 3)};
  }
  return {TK_LESS, 1};
}

// The keyword id of `word`, or TK_IDENTITY; `text` starts with it.
int KeywordOf(std::string_view word, std::string_view text) {
  switch (word[0]) {  // most names are no keyword: one byte tells
    case 'x':
      if (word != "xml") return TK_IDENTITY;
      return StartsWith(text, "xml-stylesheet") ? TK_STYLE_SHEET : TK_XML;
    case 'v': return word == "version" ? TK_VERSION : TK_IDENTITY;
    case 'e': return word == "encoding" ? TK_ENCODING : TK_IDENTITY;
    case 's': return word == "standalone" ? TK_STANDALONE : TK_IDENTITY;
    case 't': return word == "type" ? TK_TYPE : TK_IDENTITY;
    case 'h': return word == "href" ? TK_HREF : TK_IDENTITY;
    default: return TK_IDENTITY;
  }
}

Match ScanWord(std::string_view text) {
  size_t n = 1;
  while (n < text.size() && IsWordByte(static_cast<unsigned char>(text[n]))) ++n;
  const int id = KeywordOf(text.substr(0, n), text);
  return {id, id == TK_STYLE_SHEET ? 14 : static_cast<int>(n)};
}

// An apostrophe starts a quoted value or a blank run, whichever is longer.
Match ScanApostrophe(std::string_view text) {
  int value = QuotedLength(text);
  int blank = BlankLength(text);
  return value >= blank ? Match{TK_ATTRIBUTE, value} : Match{TK_SP, blank};
}

Match ScanToken(std::string_view text) {
  unsigned char c = static_cast<unsigned char>(text[0]);
  switch (c) {
    case '<': return ScanLess(text);
    case '>': return {TK_GREATE, 1};
    case '=': return {TK_EQUAL, 1};
    case '?': return StartsWith(text, "?>") ? Match{TK_VER_END, 2} : Match{TK_OTHER_VAL, 1};
    case '/': return StartsWith(text, "/>") ? Match{TK_SELF_CLOSE, 2} : Match{TK_OTHER_VAL, 1};
    case '"': {
      int value = QuotedLength(text);
      return value > 0 ? Match{TK_ATTRIBUTE, value} : Match{-1, 0};
    }
    case '\'': return ScanApostrophe(text);
    case ' ':
    case '\t':
    case '\r':
    case '\n': return {TK_SP, BlankLength(text)};
    case '&': {
      int ref = ReferenceLength(text);
      return ref > 0 ? Match{TK_OTHER_VAL, ref} : Match{-1, 0};
    }
    default:
      if (IsLetter(c) || c == '_') return ScanWord(text);
      return {TK_OTHER_VAL, 1};
  }
}

}  // namespace

int XmlScan(CLRScanState* state) {
  if (state->scan_remaining <= 0) return -1;
  Match m = ScanToken(std::string_view(state->scan_cursor, static_cast<size_t>(state->scan_remaining)));
  if (m.id < 0) {
    std::printf("parse error\n");
    return -1;
  }
  bool prolog = state->syn_arg != 0 && *reinterpret_cast<const bool*>(state->syn_arg);
  state->token_length = m.length;
  state->skip_token = (m.id == TK_OTHER || (m.id == TK_SP && prolog)) ? 1 : 0;
  return m.id;
}
