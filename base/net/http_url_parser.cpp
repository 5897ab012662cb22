#include "base/net/http_url_parser.h"

#include <cstring>

namespace base {
namespace {

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Bytes of the unreserved character or escape at `i`; 0 when there is none.
int32_t UnitAt(const char* text, int32_t i, int32_t length) {
  if (IsUnreserved(text[i])) return 1;
  if (text[i] == '%' && length - i >= 3 && IsHexDigit(text[i + 1]) && IsHexDigit(text[i + 2])) return 3;
  return 0;
}

// Skips unreserved characters and escapes from *i; false at any other byte
// that is not one of `stops` (or at the end).
bool SkipUnits(const char* text, int32_t* i, int32_t length, const char* stops) {
  while (*i < length && strchr(stops, text[*i]) == nullptr) {
    int32_t step = UnitAt(text, *i, length);
    if (step == 0) return false;
    *i += step;
  }
  return true;
}

// Reads the path from *i (just after its "/", or its first character) up to
// ";", "?", "#" or the end; false at an empty segment or a foreign byte.
bool ReadPath(char* text, int32_t* i, int32_t length, HttpUrlParts* parts) {
  parts->path = text + *i;
  bool segment_empty = true;
  while (*i < length && strchr(";?#", text[*i]) == nullptr) {
    if (text[*i] == '/') {
      if (segment_empty) return false;
      segment_empty = true;
      ++*i;
      continue;
    }
    int32_t step = UnitAt(text, *i, length);
    if (step == 0) return false;
    *i += step;
    segment_empty = false;
  }
  return true;
}

// Reads the query pairs after "?" up to "#" or the end.
bool ReadQuery(char* text, int32_t* i, int32_t length, HttpUrlParts* parts) {
  while (*i < length && text[*i] != '#') {
    int32_t name = *i;
    if (!SkipUnits(text, i, length, "=&#") || *i == name) return false;
    if (parts->query_count == kHttpUrlMaxQueryPairs) return false;
    HttpQueryPair& pair = parts->query[parts->query_count++];
    pair.name = text + name;
    if (*i < length && text[*i] == '=') {
      text[(*i)++] = '\0';
      int32_t value = *i;
      while (*i < length && text[*i] != '&' && text[*i] != '#') ++*i;
      if (*i > value) pair.value = text + value;
    }
    if (*i < length && text[*i] == '&') {
      text[(*i)++] = '\0';
      if (*i == length || text[*i] == '#') return false;  // "&" must be followed by a name
    }
  }
  return true;
}

// The zero that ends a part at `i`; answers the byte it replaced.
char CutAt(char* text, int32_t i, int32_t length) {
  char ended = i < length ? text[i] : '\0';
  text[i] = '\0';
  return ended;
}

// Everything from the path on; `i` is the path's first byte.
bool ReadFromPath(char* text, int32_t i, int32_t length, HttpUrlParts* parts) {
  if (!ReadPath(text, &i, length, parts)) return false;
  char next = CutAt(text, i, length);
  if (next == ';') {
    int32_t params = ++i;
    if (!SkipUnits(text, &i, length, "?#")) return false;
    if (i > params) parts->params = text + params;
    next = CutAt(text, i, length);
  }
  if (next == '?') {
    ++i;
    if (!ReadQuery(text, &i, length, parts)) return false;
    next = CutAt(text, i, length);
  }
  if (next == '#') {
    int32_t fragment = ++i;
    if (!SkipUnits(text, &i, length, "")) return false;
    if (i > fragment) parts->fragment = text + fragment;
    text[length] = '\0';
  }
  return true;
}

bool StartsWithHttpScheme(const char* text, int32_t length) {
  static const char kScheme[] = "http://";
  if (length < 7) return false;
  for (int32_t i = 0; i < 7; ++i) {
    char c = i < 4 && text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != kScheme[i]) return false;
  }
  return true;
}

}  // namespace
}  // namespace base

bool ParseHttpUrl(char* text, int32_t length, HttpUrlParts* parts) {
  using namespace base;
  if (text == nullptr || parts == nullptr || !StartsWithHttpScheme(text, length)) return false;
  int32_t i = 7;
  parts->host = text + i;
  if (!SkipUnits(text, &i, length, ":/") || i == 7) return false;
  char next = CutAt(text, i, length);
  if (next == ':') {
    int32_t port = ++i;
    while (i < length && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == port || (i < length && text[i] != '/')) return false;
    parts->port = text + port;
    next = CutAt(text, i, length);
  }
  if (next != '/') return true;
  return ReadFromPath(text, i + 1, length, parts);
}

bool ParseHttpUrlPath(char* text, int32_t length, HttpUrlParts* parts) {
  using namespace base;
  if (text == nullptr || parts == nullptr || length <= 0) return false;
  if (text[0] == '/') return ReadFromPath(text, 1, length, parts);
  if (UnitAt(text, 0, length) == 0) return false;
  return ReadFromPath(text, 0, length, parts);
}
