/*
 * Encodes whole 57-byte lines directly into a string sized beforehand, ending each with CR LF,
 * then encodes the remainder, which alone can need padding.
 */
#include "base/codecs/line_wrapped_base64.h"

#include "base/codecs/base64_core.h"

namespace base {
namespace {

constexpr size_t kLineBytes = 57;  // 19 groups of three bytes: 76 characters

}  // namespace

bool Base64EncodeLines(const void* bytes, int64_t count, std::string& out) {
  out.clear();
  if (bytes == nullptr || count <= 0) return true;
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  const size_t size = static_cast<size_t>(count);
  const size_t lines = size / kLineBytes;
  // 58 bytes need 80 characters plus one break of 2, so 82.
  out.resize(Base64TextLength(size) + 2 * lines);
  char* p = out.data();
  size_t done = 0;
  for (size_t line = 0; line < lines; ++line, done += kLineBytes) {
    p = Base64EncodeTo(in + done, kLineBytes, p);
    *p++ = '\r';
    *p++ = '\n';
  }
  Base64EncodeTo(in + done, size - done, p);
  return true;
}

}  // namespace base
