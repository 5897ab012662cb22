/*
 * Undoes and writes JSON string escapes byte by byte. The unescaping functions share one loop that
 * strips the quotes and hands each resulting byte to a callback, which decides where the byte goes
 * and can end the loop early. Escaping adds no quotes around what it appends.
 */
#include "metadata/codecs/json_text.h"

namespace metadata {

namespace {

char Unescaped(char c) {
  switch (c) {
    case 'b': return ' ';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

// Calls `put` with each unescaped byte of `quoted` until it answers false.
template <typename Put>
void ForEachUnescaped(std::string_view quoted, Put put) {
  if (quoted.size() < 2) return;
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\\') {
      if (!put(inner[i])) return;
    } else if (++i < inner.size()) {
      if (!put(Unescaped(inner[i]))) return;
    }
  }
}

}  // namespace

std::string JsonUnescape(std::string_view quoted) {
  std::string text;
  JsonUnescapeInto(quoted, &text);
  return text;
}

void JsonUnescapeInto(std::string_view quoted, std::string* out) {
  // Cleared before `quoted` is read, so `quoted` must not be a view into `*out`. An escape shrinks
  // two bytes to one, so the length between the quotes is an upper bound for the reservation.
  out->clear();
  if (quoted.size() >= 2) out->reserve(quoted.size() - 2);
  ForEachUnescaped(quoted, [out](char c) {
    out->push_back(c);
    return true;
  });
}

size_t JsonUnescapeTo(std::string_view quoted, char* out, size_t room) {
  size_t written = 0;
  ForEachUnescaped(quoted, [&](char c) {
    // Tested before the write, so a `room` of 0 leaves `out` untouched.
    if (written == room) return false;
    out[written++] = c;
    return true;
  });
  return written;
}

void JsonEscapeInto(std::string_view bytes, std::string* out) {
  for (char c : bytes) {
    switch (c) {
      case '\0': return;
      case '\t': out->append("\\t"); break;
      case '\n': out->append("\\n"); break;
      case '\r': out->append("\\r"); break;
      case '"': out->append("\\\""); break;
      case '\\': out->append("\\\\"); break;
      default: out->push_back(c); break;
    }
  }
}

}  // namespace metadata
