/*
 * Sends each run to the fastest path the processor offers, chosen once per function on its first
 * call, which C++ makes thread-safe.
 */
#include "enc_dec/scramble_bytes.h"

#include "enc_dec/scramble_paths.h"

namespace enc_dec {

void ScrambleEncode(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  static const ScramblePath path = FastestScramblePath();
  ScrambleEncodeOn(path, key, bytes, length);
}

void ScrambleDecode(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  static const ScramblePath path = FastestScramblePath();
  ScrambleDecodeOn(path, key, bytes, length);
}

}  // namespace enc_dec
