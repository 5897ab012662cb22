#pragma once
// The escapes of JSON strings as the codec reads and writes them. Both work
// on bytes: a backslash that is the second byte of a double-byte character
// is escaped and unescaped like any other, so a written text reads back
// byte for byte.

#include <string>
#include <string_view>

namespace metadata {

// The bytes between the quotes of a string token with its escapes undone:
// a backslash before '"', '/', '\\', 'b', 'n', 'r' or 't' gives '"', '/',
// '\\', a space, LF, CR or TAB; before any other byte that byte; a final
// lone backslash is dropped. `quoted` holds the quotes; a view shorter than
// two bytes gives an empty text.
std::string JsonUnescape(std::string_view quoted);

// JsonUnescape into `out` (replacing what it held), without a temporary.
void JsonUnescapeInto(std::string_view quoted, std::string* out);

// The first `room` bytes of JsonUnescape written to `out`; answers how many
// were written.
size_t JsonUnescapeTo(std::string_view quoted, char* out, size_t room);

// Appends `bytes` to `out` with TAB, LF, CR, '"' and '\\' escaped as "\t",
// "\n", "\r", "\"" and "\\\\", up to the first zero byte.
void JsonEscapeInto(std::string_view bytes, std::string* out);

}  // namespace metadata
