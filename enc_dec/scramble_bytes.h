#pragma once
// The byte scrambler of "enc_dec_1" and "enc_dec_2". Encoding combines byte n
// of a run (n counted from the run's start) by exclusive or with key byte
// n mod 4, then substitutes it; decoding undoes both in reverse order. This
// hides text from a casual look; it is not encryption and protects nothing
// against someone who has the plug-in and its setting file.

#include <cstddef>
#include <cstdint>

#include "enc_dec/scramble_key.h"

namespace enc_dec {

// Encodes `length` bytes at `bytes` (any alignment) in place.
void ScrambleEncode(const ScrambleKey& key, uint8_t* bytes, size_t length);

// Decodes `length` bytes at `bytes` (any alignment) in place; the exact
// inverse of ScrambleEncode over a run with the same start.
void ScrambleDecode(const ScrambleKey& key, uint8_t* bytes, size_t length);

}  // namespace enc_dec
