#pragma once
// The parameters of one byte scrambler: a 32-bit key and a substitution of
// the 256 byte values with its inverse. They come from the plug-in's setting
// file; keys are secrets of the data they protect and are never printed.

#include <cstdint>

namespace enc_dec {

struct ScrambleKey {
  uint32_t key = 0;           // byte n of a buffer meets byte (n mod 4) of it, byte 0 the least significant
  uint8_t forward[256] = {};  // what each byte value becomes when encoding
  uint8_t inverse[256] = {};  // forward undone
};

// Reads `key_text` (exactly 8 hex digits, most significant first) and
// `substitution_text` (exactly 512 hex digits: entry n is digits 2n and
// 2n+1) into *out, computing the inverse. False, *out unchanged, when either
// text is null or malformed or the substitution is not a permutation.
bool ParseScrambleKey(const char* key_text, const char* substitution_text, ScrambleKey* out);

}  // namespace enc_dec
