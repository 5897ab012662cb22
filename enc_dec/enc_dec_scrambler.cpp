/*
 * Runs the keyed byte scrambler over buffers and files. The encode and decode calls differ only in
 * a flag that picks one of two block adapters. Buffers are transformed here, while files go to the
 * file transform with the adapter and the object's own key as its context.
 */
#include "enc_dec/enc_dec_scrambler.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "enc_dec/file_transform.h"
#include "enc_dec/scramble_bytes.h"

namespace {

// The file transform calls this once per view, and each call starts again at key byte 0. Views
// begin at multiples of 2 MiB, which 4 divides, so the result equals one run over the whole file.
void EncodeBlock(const void* key, uint8_t* bytes, size_t length) {
  enc_dec::ScrambleEncode(*static_cast<const enc_dec::ScrambleKey*>(key), bytes, length);
}

void DecodeBlock(const void* key, uint8_t* bytes, size_t length) {
  enc_dec::ScrambleDecode(*static_cast<const enc_dec::ScrambleKey*>(key), bytes, length);
}

}  // namespace

EncDecResult* CEncDecScrambler::EncodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) {
  return TransformBuffer(result, data, length, in_place, true);
}

EncDecResult* CEncDecScrambler::DecodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place) {
  return TransformBuffer(result, data, length, in_place, false);
}

EncDecResult* CEncDecScrambler::TransformBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t in_place,
                                                bool encode) {
  uint8_t* work = data;
  if (in_place == 0) {
    // malloc(0) may answer null, which would look like a failed allocation, so an empty copy asks
    // for 1 byte.
    work = static_cast<uint8_t*>(std::malloc(length != 0 ? length : 1));
    if (work == nullptr) {
      *result = {nullptr, 0, 256};
      return result;
    }
    if (length != 0) std::memcpy(work, data, length);
  }
  (encode ? EncodeBlock : DecodeBlock)(&key_, work, length);
  *result = {work, length, 0};
  return result;
}

bool CEncDecScrambler::EncodeFile(const char* source, const char* destination) {
  return TransformFile(source, destination, true);
}

bool CEncDecScrambler::DecodeFile(const char* source, const char* destination) {
  return TransformFile(source, destination, false);
}

bool CEncDecScrambler::TransformFile(const char* source, const char* destination, bool encode) const {
  if (source == nullptr || destination == nullptr) return false;
  enc_dec::BlockProc proc = encode ? EncodeBlock : DecodeBlock;
  // Only the spelling is compared, so "a.xml" and "./a.xml" take the copying route below.
  if (std::strcmp(source, destination) == 0) return enc_dec::TransformFileInPlace(destination, proc, &key_);
  return enc_dec::TransformFileToPath(source, destination, proc, &key_);
}

CVexoEncDec* CEncDec1::Clone() { return new (std::nothrow) CEncDec1(factory(), key()); }

CVexoEncDec* CEncDec2::Clone() { return new (std::nothrow) CEncDec2(factory(), key()); }
