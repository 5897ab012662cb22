/*
 * Both directions do the same work, as nothing is transformed: buffer calls answer the pointer
 * they were given, and file calls share one helper that copies without a block procedure.
 */
#include "enc_dec/enc_dec_none.h"

#include <cstring>
#include <new>

#include "enc_dec/file_transform.h"

namespace {

bool CopyUnlessSame(const char* source, const char* destination) {
  // Equal paths answer true without touching the file, even a missing one. A null path skips
  // strcmp and is refused by TransformFileToPath.
  if (source != nullptr && destination != nullptr && std::strcmp(source, destination) == 0) return true;
  return enc_dec::TransformFileToPath(source, destination, nullptr, nullptr);
}

}  // namespace

CVexoEncDec* CEncDecNone::Clone() { return new (std::nothrow) CEncDecNone(factory_); }

EncDecResult* CEncDecNone::EncodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t) {
  *result = {data, length, 0};
  return result;
}

EncDecResult* CEncDecNone::DecodeBuffer(EncDecResult* result, uint8_t* data, uint32_t length, uint8_t) {
  *result = {data, length, 0};
  return result;
}

bool CEncDecNone::EncodeFile(const char* source, const char* destination) {
  return CopyUnlessSame(source, destination);
}

bool CEncDecNone::DecodeFile(const char* source, const char* destination) {
  return CopyUnlessSame(source, destination);
}
