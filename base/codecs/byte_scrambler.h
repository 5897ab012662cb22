#pragma once
// Two reversible byte scramblers (variants A and B), whole-file application
// of a scrambler, and five generic byte-buffer primitives. They work on raw
// bytes and know nothing of the data's meaning.

#include <cstdint>

// Answer of a scrambler. Status 0: success, `data` holds `length` bytes (a
// new copy owned by the caller, free it with free(), unless the call was in
// place). kTransformNoMemory: the copy could not be made; data null, length 0.
struct TransformResult {
  uint8_t* data;
  int32_t length;
  int32_t status;
};

constexpr int32_t kTransformNoMemory = 0x100;

// A scrambler: fills *result from `length` bytes at `bytes`, in place or into
// a new copy, and answers result.
using ByteTransform = TransformResult* (*)(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place);

// Scramble or restore `length` bytes; an in-place call never allocates.
TransformResult* ScrambleBytesA(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place);
TransformResult* UnscrambleBytesA(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place);
TransformResult* ScrambleBytesB(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place);
TransformResult* UnscrambleBytesB(TransformResult* result, uint8_t* bytes, int32_t length, bool in_place);

// Applies `transform` in place to every block of the writable-mapped file, in
// file order. True when every block was transformed (an empty file has none);
// false when the file cannot be mapped or a transform fails, with the blocks
// before it transformed.
bool TransformFileInPlace(const char* path, ByteTransform transform);

// Copies `source` to the new file `target` and transforms the copy in place.
// False, changing nothing, when `target` exists or `source` cannot be read;
// a copy that fails later is removed.
bool CopyAndTransformFile(const char* source, const char* target, ByteTransform transform);

// Complements every byte; answers the count, 0 for a null buffer or length < 1.
int32_t InvertBytes(uint8_t* buffer, int32_t length);
// ANDs or XORs the buffer with the key repeated from its start; answers the
// count, 0 when either is null or has a length below 1.
int32_t AndWithKey(uint8_t* buffer, int32_t length, const uint8_t* key, int32_t key_length);
int32_t XorWithKey(uint8_t* buffer, int32_t length, const uint8_t* key, int32_t key_length);
// Rotates every byte by `shift` bits (0..8); answers the length (0 for a null
// buffer or a length below 1).
int32_t RotateBytesLeft(uint8_t* buffer, int32_t length, int shift);
int32_t RotateBytesRight(uint8_t* buffer, int32_t length, int shift);
