#include "enc_dec/scramble_bytes.h"

#include <bit>
#include <cstring>

namespace enc_dec {
namespace {

static_assert(std::endian::native == std::endian::little, "words are read as little-endian values");

// Key byte n mod 4 of the little-endian key.
uint8_t KeyByte(uint32_t key, size_t n) { return static_cast<uint8_t>(key >> (8 * (n % 4))); }

// Substitutes the four bytes of a word through `table`.
uint32_t SubstituteWord(const uint8_t* table, uint32_t word) {
  return static_cast<uint32_t>(table[word & 0xFF]) | static_cast<uint32_t>(table[(word >> 8) & 0xFF]) << 8 |
         static_cast<uint32_t>(table[(word >> 16) & 0xFF]) << 16 | static_cast<uint32_t>(table[word >> 24]) << 24;
}

}  // namespace

// Whole words go through memcpy, so the run may start at any address.
void ScrambleEncode(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  size_t n = 0;
  for (; length - n >= 4; n += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + n, 4);
    word = SubstituteWord(key.forward, word ^ key.key);
    std::memcpy(bytes + n, &word, 4);
  }
  for (; n < length; ++n) bytes[n] = key.forward[bytes[n] ^ KeyByte(key.key, n)];
}

void ScrambleDecode(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  size_t n = 0;
  for (; length - n >= 4; n += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + n, 4);
    word = SubstituteWord(key.inverse, word) ^ key.key;
    std::memcpy(bytes + n, &word, 4);
  }
  for (; n < length; ++n) bytes[n] = key.inverse[bytes[n]] ^ KeyByte(key.key, n);
}

}  // namespace enc_dec
