#pragma once
// The ways the byte scrambler can run on this processor: the portable one
// (four table lookups per 32-bit word) and vector forms that look up 32 or
// 64 bytes at a time. Every way gives the same bytes; ScrambleEncode and
// ScrambleDecode take the fastest this processor has. Here so that each way
// can be checked against the others on any machine that has it.

#include <cstddef>
#include <cstdint>

#include "enc_dec/scramble_key.h"

namespace enc_dec {

enum class ScramblePath {
  kWords,       // any processor
  kAvx2,        // 16 in-lane shuffles over the table's 16-byte rows, 32 bytes a step
  kAvx512Vbmi,  // two 128-entry byte permutes, 64 bytes a step
};

// True when this processor (and its system) runs `path`.
bool ScramblePathAvailable(ScramblePath path);

// The fastest available path.
ScramblePath FastestScramblePath();

// ScrambleEncode and ScrambleDecode on `path`, which must be available.
void ScrambleEncodeOn(ScramblePath path, const ScrambleKey& key, uint8_t* bytes, size_t length);
void ScrambleDecodeOn(ScramblePath path, const ScrambleKey& key, uint8_t* bytes, size_t length);

}  // namespace enc_dec
