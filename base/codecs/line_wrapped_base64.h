#pragma once
// Base64 with a CR LF after every 76 characters, as mail bodies carry it.

#include <cstdint>
#include <string>

namespace base {

// Replaces `out` with the standard Base64 text of `count` bytes, "\r\n"
// after every 19 complete groups (also at the very end); the padded final
// group does not count towards a line. Null or count <= 0 gives "". Always
// true.
bool Base64EncodeLines(const void* bytes, int64_t count, std::string& out);

}  // namespace base
