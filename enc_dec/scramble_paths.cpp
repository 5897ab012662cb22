#include "enc_dec/scramble_paths.h"

#include <immintrin.h>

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

// The portable path from byte n of the run on; n is a multiple of 4 (the
// vector paths stop at whole steps), so the key's phase holds. Whole words
// go through memcpy, so the run may start at any address.
void EncodeWordsFrom(const ScrambleKey& key, uint8_t* bytes, size_t length, size_t n) {
  for (; length - n >= 4; n += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + n, 4);
    word = SubstituteWord(key.forward, word ^ key.key);
    std::memcpy(bytes + n, &word, 4);
  }
  for (; n < length; ++n) bytes[n] = key.forward[bytes[n] ^ KeyByte(key.key, n)];
}

void DecodeWordsFrom(const ScrambleKey& key, uint8_t* bytes, size_t length, size_t n) {
  for (; length - n >= 4; n += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + n, 4);
    word = SubstituteWord(key.inverse, word) ^ key.key;
    std::memcpy(bytes + n, &word, 4);
  }
  for (; n < length; ++n) bytes[n] = key.inverse[bytes[n]] ^ KeyByte(key.key, n);
}

// The 256-entry table as sixteen rows of 16 bytes, each row in both lanes.
struct Avx2Rows {
  __m256i row[16];
};

__attribute__((target("avx2"))) Avx2Rows LoadAvx2Rows(const uint8_t* table) {
  Avx2Rows rows;
  for (int i = 0; i < 16; ++i) {
    rows.row[i] = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table + 16 * i)));
  }
  return rows;
}

// Looks up 32 bytes: every row is read with the low nibble, then a tree of
// blends picks the row by the high nibble's bits 4 to 7 (a blend takes its
// choice from bit 7 of each byte, so the bits are shifted up to it).
__attribute__((target("avx2"))) __m256i LookUpAvx2(const Avx2Rows& rows, __m256i x) {
  const __m256i low = _mm256_and_si256(x, _mm256_set1_epi8(0x0F));
  __m256i level[8];
  const __m256i bit4 = _mm256_slli_epi16(x, 3);
  for (int i = 0; i < 8; ++i) {
    level[i] = _mm256_blendv_epi8(_mm256_shuffle_epi8(rows.row[2 * i], low),
                                  _mm256_shuffle_epi8(rows.row[2 * i + 1], low), bit4);
  }
  const __m256i bit5 = _mm256_slli_epi16(x, 2);
  for (int i = 0; i < 4; ++i) level[i] = _mm256_blendv_epi8(level[2 * i], level[2 * i + 1], bit5);
  const __m256i bit6 = _mm256_slli_epi16(x, 1);
  for (int i = 0; i < 2; ++i) level[i] = _mm256_blendv_epi8(level[2 * i], level[2 * i + 1], bit6);
  return _mm256_blendv_epi8(level[0], level[1], x);
}

// 32 bytes a step; answers how many bytes it did (a multiple of 32).
__attribute__((target("avx2"))) size_t EncodeAvx2(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  const Avx2Rows rows = LoadAvx2Rows(key.forward);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(key.key));
  size_t n = 0;
  for (; length - n >= 32; n += 32) {
    auto* at = reinterpret_cast<__m256i*>(bytes + n);
    _mm256_storeu_si256(at, LookUpAvx2(rows, _mm256_xor_si256(_mm256_loadu_si256(at), mask)));
  }
  return n;
}

__attribute__((target("avx2"))) size_t DecodeAvx2(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  const Avx2Rows rows = LoadAvx2Rows(key.inverse);
  const __m256i mask = _mm256_set1_epi32(static_cast<int>(key.key));
  size_t n = 0;
  for (; length - n >= 32; n += 32) {
    auto* at = reinterpret_cast<__m256i*>(bytes + n);
    _mm256_storeu_si256(at, _mm256_xor_si256(LookUpAvx2(rows, _mm256_loadu_si256(at)), mask));
  }
  return n;
}

#define ZEL_SCRAMBLE_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The table as four registers of 64 entries.
struct VbmiQuarters {
  __m512i quarter[4];
};

ZEL_SCRAMBLE_VBMI VbmiQuarters LoadVbmiQuarters(const uint8_t* table) {
  VbmiQuarters quarters;
  for (int i = 0; i < 4; ++i) quarters.quarter[i] = _mm512_loadu_si512(table + 64 * i);
  return quarters;
}

// Looks up 64 bytes: each half of the table is one two-register permute
// by the low 7 bits; bit 7 picks the half.
ZEL_SCRAMBLE_VBMI __m512i LookUpVbmi(const VbmiQuarters& q, __m512i x) {
  const __m512i low_half = _mm512_permutex2var_epi8(q.quarter[0], x, q.quarter[1]);
  const __m512i high_half = _mm512_permutex2var_epi8(q.quarter[2], x, q.quarter[3]);
  return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), low_half, high_half);
}

ZEL_SCRAMBLE_VBMI size_t EncodeVbmi(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  const VbmiQuarters quarters = LoadVbmiQuarters(key.forward);
  const __m512i mask = _mm512_set1_epi32(static_cast<int>(key.key));
  size_t n = 0;
  for (; length - n >= 64; n += 64) {
    _mm512_storeu_si512(bytes + n, LookUpVbmi(quarters, _mm512_xor_si512(_mm512_loadu_si512(bytes + n), mask)));
  }
  return n;
}

ZEL_SCRAMBLE_VBMI size_t DecodeVbmi(const ScrambleKey& key, uint8_t* bytes, size_t length) {
  const VbmiQuarters quarters = LoadVbmiQuarters(key.inverse);
  const __m512i mask = _mm512_set1_epi32(static_cast<int>(key.key));
  size_t n = 0;
  for (; length - n >= 64; n += 64) {
    _mm512_storeu_si512(bytes + n, _mm512_xor_si512(LookUpVbmi(quarters, _mm512_loadu_si512(bytes + n)), mask));
  }
  return n;
}

#undef ZEL_SCRAMBLE_VBMI

}  // namespace

bool ScramblePathAvailable(ScramblePath path) {
  // The plug-in is a loaded module: make sure the processor was read.
  __builtin_cpu_init();
  switch (path) {
    case ScramblePath::kWords: return true;
    case ScramblePath::kAvx2: return __builtin_cpu_supports("avx2");
    case ScramblePath::kAvx512Vbmi:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
             __builtin_cpu_supports("avx512vbmi");
  }
  return false;
}

ScramblePath FastestScramblePath() {
  if (ScramblePathAvailable(ScramblePath::kAvx512Vbmi)) return ScramblePath::kAvx512Vbmi;
  if (ScramblePathAvailable(ScramblePath::kAvx2)) return ScramblePath::kAvx2;
  return ScramblePath::kWords;
}

void ScrambleEncodeOn(ScramblePath path, const ScrambleKey& key, uint8_t* bytes, size_t length) {
  size_t done = 0;
  if (path == ScramblePath::kAvx512Vbmi) done = EncodeVbmi(key, bytes, length);
  if (path == ScramblePath::kAvx2) done = EncodeAvx2(key, bytes, length);
  EncodeWordsFrom(key, bytes, length, done);
}

void ScrambleDecodeOn(ScramblePath path, const ScrambleKey& key, uint8_t* bytes, size_t length) {
  size_t done = 0;
  if (path == ScramblePath::kAvx512Vbmi) done = DecodeVbmi(key, bytes, length);
  if (path == ScramblePath::kAvx2) done = DecodeAvx2(key, bytes, length);
  DecodeWordsFrom(key, bytes, length, done);
}

}  // namespace enc_dec
