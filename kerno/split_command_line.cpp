#include "kerno/split_command_line.h"

#include "platform/gbk.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Bytes of the character at `p`: 2 for a GBK lead byte with a trail byte
// after it, else 1.
int CharLength(const char* p) {
  return platform::IsGbkLeadByte(static_cast<unsigned char>(p[0])) &&
                 platform::IsGbkTrailByte(static_cast<unsigned char>(p[1]))
             ? 2
             : 1;
}

// Reads the quoted token whose opening quote `*cursor` points at; on success
// stores it and leaves `*cursor` after the closing quote. A GBK character
// whose trail byte is 0x5C is not a backslash: double-byte characters are
// stepped over whole (no trail byte is a quote).
bool ReadQuoted(const char** cursor, std::vector<std::string>& tokens) {
  const char* start = *cursor + 1;
  const char* p = start;
  bool after_backslash = false;
  while (*p != '\0' && *p != '"') {
    after_backslash = *p == '\\';
    p += CharLength(p);
  }
  if (*p == '\0') return false;                      // no closing quote
  if (after_backslash) return false;                 // a quote after a backslash
  if (p[1] != '\0' && !IsBlank(p[1])) return false;  // glued to what follows
  tokens.emplace_back(start, p);
  *cursor = p + 1;
  return true;
}

// Reads the unquoted token at `*cursor`; on success stores it and leaves
// `*cursor` at the blank or the end after it.
bool ReadPlain(const char** cursor, std::vector<std::string>& tokens) {
  const char* start = *cursor;
  const char* p = start;
  while (*p != '\0' && !IsBlank(*p)) {
    if (*p == '"') return false;
    ++p;
  }
  tokens.emplace_back(start, p);
  *cursor = p;
  return true;
}

}  // namespace

bool SplitCommandLine(const char* text, std::vector<std::string>& tokens) {
  if (text == nullptr) return false;
  bool any = false;
  const char* cursor = text;
  for (;;) {
    while (IsBlank(*cursor)) ++cursor;
    if (*cursor == '\0') return any;
    const bool read = *cursor == '"' ? ReadQuoted(&cursor, tokens) : ReadPlain(&cursor, tokens);
    if (!read) return false;
    any = true;
  }
}
