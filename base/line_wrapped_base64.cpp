/*
 * Encodes bytes as base64 in lines of 76 characters, whole groups of three bytes first, then a
 * padded group for one or two left over. Null or empty input gives an empty text and still counts
 * as success.
 */
#include "base/line_wrapped_base64.h"

namespace base {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 19;

}  // namespace

bool Base64EncodeLines(const void* bytes, int64_t count, std::string& out) {
  out.clear();
  if (bytes == nullptr || count <= 0) return true;
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  const int64_t whole = count / 3 * 3;
  int groups = 0;
  for (int64_t i = 0; i < whole; i += 3) {
    const uint32_t v = (uint32_t{p[i]} << 16) | (uint32_t{p[i + 1]} << 8) | p[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
    // 19 groups take 57 input bytes; exactly 57 end in a line break, a shorter last line does not.
    if (++groups == kGroupsPerLine) {
      out += "\r\n";
      groups = 0;
    }
  }
  const int64_t rest = count - whole;
  if (rest > 0) {
    // Missing bytes count as zero bits: "M" gives "TQ==" and "Ma" gives "TWE=".
    const uint32_t v = (uint32_t{p[whole]} << 16) | (rest == 2 ? uint32_t{p[whole + 1]} << 8 : 0);
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return true;
}

}  // namespace base
