#include "base/codecs/base64_core.h"

#include <array>
#include <cstring>

namespace base {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit value: a group of three bytes is two
// lookups instead of four.
constexpr std::array<char, 8192> MakePairTable() {
  std::array<char, 8192> table{};
  for (size_t i = 0; i < 4096; ++i) {
    table[2 * i] = kAlphabet[i >> 6];
    table[2 * i + 1] = kAlphabet[i & 63];
  }
  return table;
}

constexpr std::array<char, 8192> kPairs = MakePairTable();

// Writes the two groups of six bytes, read as one 64-bit load of which the
// last two bytes are not used.
void EncodeTwoGroups(const uint8_t* bytes, char* out) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  word = __builtin_bswap64(word);  // the first byte in the top bits
  std::memcpy(out, &kPairs[2 * ((word >> 52) & 4095)], 2);
  std::memcpy(out + 2, &kPairs[2 * ((word >> 40) & 4095)], 2);
  std::memcpy(out + 4, &kPairs[2 * ((word >> 28) & 4095)], 2);
  std::memcpy(out + 6, &kPairs[2 * ((word >> 16) & 4095)], 2);
}

}  // namespace

char* Base64EncodeTo(const uint8_t* bytes, size_t count, char* out) {
  const size_t whole = count / 3 * 3;
  size_t i = 0;
  for (; i + 8 <= whole; i += 6, out += 8) EncodeTwoGroups(bytes + i, out);
  for (; i < whole; i += 3, out += 4) {
    const uint32_t bits = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    std::memcpy(out, &kPairs[2 * (bits >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (bits & 4095)], 2);
  }
  const size_t rest = count - whole;
  if (rest == 0) return out;
  const uint32_t bits = (uint32_t{bytes[whole]} << 16) | (rest == 2 ? uint32_t{bytes[whole + 1]} << 8 : 0);
  out[0] = kAlphabet[bits >> 18];
  out[1] = kAlphabet[(bits >> 12) & 63];
  out[2] = rest == 2 ? kAlphabet[(bits >> 6) & 63] : '=';
  out[3] = '=';
  return out + 4;
}

}  // namespace base
