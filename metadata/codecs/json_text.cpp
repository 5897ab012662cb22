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

}  // namespace

std::string JsonUnescape(std::string_view quoted) {
  std::string text;
  if (quoted.size() < 2) return text;
  const std::string_view inner = quoted.substr(1, quoted.size() - 2);
  text.reserve(inner.size());
  for (size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] != '\\') {
      text.push_back(inner[i]);
    } else if (++i < inner.size()) {
      text.push_back(Unescaped(inner[i]));
    }
  }
  return text;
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
