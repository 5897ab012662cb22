#include "base/codecs/base64.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "base/codecs/base64_core.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kNotBase64 = 0xFF;

// The 6-bit value of each alphabet character; kNotBase64 for every other
// byte ("=" included).
constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = kNotBase64;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<uint8_t>(i);
  return table;
}

constexpr std::array<uint8_t, 256> kDecode = MakeDecodeTable();

// Decodes one group of four alphabet characters into three bytes; false,
// nothing written, when any of the four is outside the alphabet.
bool DecodeGroup(const unsigned char* in, uint8_t* out) {
  const uint32_t a = kDecode[in[0]], b = kDecode[in[1]], c = kDecode[in[2]], d = kDecode[in[3]];
  if (((a | b | c | d) & 0x80) != 0) return false;
  const uint32_t bits = (a << 18) | (b << 12) | (c << 6) | d;
  out[0] = static_cast<uint8_t>(bits >> 16);
  out[1] = static_cast<uint8_t>(bits >> 8);
  out[2] = static_cast<uint8_t>(bits);
  return true;
}

#if defined(__SSE2__)
// Writes a group's 24 bits as three bytes at `out`, and a fourth byte that
// the next group's bytes then cover.
void PutGroup(uint32_t bits, uint8_t* out) {
  const uint32_t bytes = __builtin_bswap32(bits << 8);
  std::memcpy(out, &bytes, sizeof(bytes));
}

// Decodes sixteen alphabet characters at `in` into twelve bytes at `out`;
// false, nothing written, when any of them is outside the alphabet.
bool DecodeBlock(const unsigned char* in, uint8_t* out) {
  const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Signed compares: a byte from 0x80 up is below every range.
  const auto within = [&text](char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(text, _mm_set1_epi8(static_cast<char>(high + 1))));
  };
  const __m128i upper = within('A', 'Z');
  const __m128i lower = within('a', 'z');
  const __m128i digit = within('0', '9');
  const __m128i plus = _mm_cmpeq_epi8(text, _mm_set1_epi8('+'));
  const __m128i slash = _mm_cmpeq_epi8(text, _mm_set1_epi8('/'));
  const __m128i known = _mm_or_si128(_mm_or_si128(upper, lower), _mm_or_si128(digit, _mm_or_si128(plus, slash)));
  if (_mm_movemask_epi8(known) != 0xFFFF) return false;
  // What each character adds to reach its 6-bit value: 'A' 0, 'a' 26, '0' 52, '+' 62, '/' 63.
  const __m128i offset = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(upper, _mm_set1_epi8(-65)), _mm_and_si128(lower, _mm_set1_epi8(-71))),
      _mm_or_si128(_mm_and_si128(digit, _mm_set1_epi8(4)),
                   _mm_or_si128(_mm_and_si128(plus, _mm_set1_epi8(19)), _mm_and_si128(slash, _mm_set1_epi8(16)))));
  const __m128i values = _mm_add_epi8(text, offset);
  // Two values to 12 bits in each 16-bit lane, two of those to a group's 24
  // bits in each 32-bit lane.
  const __m128i pairs =
      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 6), _mm_srli_epi16(values, 8));
  const __m128i groups =
      _mm_or_si128(_mm_slli_epi32(_mm_and_si128(pairs, _mm_set1_epi32(0xFFFF)), 12), _mm_srli_epi32(pairs, 16));
  // Taken out through registers: read back from memory, each 32-bit lane
  // would wait for the 128-bit store to land.
  const auto low = static_cast<uint64_t>(_mm_cvtsi128_si64(groups));
  const auto high = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(groups, groups)));
  PutGroup(static_cast<uint32_t>(low), out);
  PutGroup(static_cast<uint32_t>(low >> 32), out + 3);
  PutGroup(static_cast<uint32_t>(high), out + 6);
  // The last group writes its three bytes only.
  const auto last = static_cast<uint32_t>(high >> 32);
  out[9] = static_cast<uint8_t>(last >> 16);
  out[10] = static_cast<uint8_t>(last >> 8);
  out[11] = static_cast<uint8_t>(last);
  return true;
}
#endif

#if defined(__x86_64__)
// For 32 characters a step where the processor has AVX2 (chosen at run
// time): each character's low four bits pick the set of high four bits the
// alphabet has with them, so a character is in the alphabet exactly when its
// high four bits are in that set; its high four bits then pick what it
// adds to reach its value ("/" alone differs from the rest of its row).
struct Avx2Tables {
  std::array<uint8_t, 16> highs_of_low{};  // bit h set: (h << 4 | low) is in the alphabet
  std::array<int8_t, 16> offset_of_high{};
};

constexpr Avx2Tables MakeAvx2Tables() {
  Avx2Tables tables;
  for (int i = 0; i < 64; ++i) {
    const auto c = static_cast<unsigned char>(kAlphabet[i]);
    tables.highs_of_low[c & 0x0F] = static_cast<uint8_t>(tables.highs_of_low[c & 0x0F] | (1 << (c >> 4)));
    if (c != '/') tables.offset_of_high[c >> 4] = static_cast<int8_t>(i - c);
  }
  return tables;
}

constexpr Avx2Tables kAvx2Tables = MakeAvx2Tables();
// What "/" adds beyond the rest of its row ("+").
constexpr int kSlashCorrection = (63 - '/') - (62 - '+');

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Decodes 32 characters a step from `*in` into 24 bytes a step at `*out`
// while the step's characters lie before `end` and are all in the
// alphabet; moves both past what it decoded and writes nothing else.
__attribute__((target("avx2"))) void DecodeAvx2Blocks(const unsigned char** in, const unsigned char* end,
                                                      uint8_t** out) {
  const __m256i highs_of_low =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kAvx2Tables.highs_of_low.data())));
  const __m256i offset_of_high =
      _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(kAvx2Tables.offset_of_high.data())));
  // The bit of each high four bits; none from 8 up (no byte from 0x80 is in
  // the alphabet).
  const __m256i bit_of_high = _mm256_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 8, 16, 32,
                                               64, -128, 0, 0, 0, 0, 0, 0, 0, 0);
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  // Each 32-bit lane's group of 24 bits as its three bytes, first byte first.
  const __m256i group_bytes = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4,
                                               10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
  const __m256i packed_lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
  const unsigned char* at = *in;
  uint8_t* to = *out;
  while (end - at >= 32) {
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_and_si256(_mm256_srli_epi32(text, 4), nibble);
    const __m256i low = _mm256_and_si256(text, nibble);
    const __m256i allowed =
        _mm256_and_si256(_mm256_shuffle_epi8(highs_of_low, low), _mm256_shuffle_epi8(bit_of_high, high));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(allowed, _mm256_setzero_si256())) != 0) break;
    const __m256i slash = _mm256_cmpeq_epi8(text, _mm256_set1_epi8('/'));
    const __m256i offset = _mm256_add_epi8(_mm256_shuffle_epi8(offset_of_high, high),
                                           _mm256_and_si256(slash, _mm256_set1_epi8(kSlashCorrection)));
    const __m256i values = _mm256_add_epi8(text, offset);
    // Two values to 12 bits in each 16-bit lane, two of those to a group's
    // 24 bits in each 32-bit lane.
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, group_bytes), packed_lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to + 16), _mm256_extracti128_si256(bytes, 1));
    at += 32;
    to += 24;
  }
  *in = at;
  *out = to;
}
#endif

// Decodes character by character from `in` up to `end` or the first
// character outside the alphabet, writing no byte at or past `limit`; a final
// group of two or three characters gives one or two bytes.
void DecodeTail(const unsigned char* in, const unsigned char* end, uint8_t* out, const uint8_t* limit) {
  uint32_t bits = 0;
  int held = 0;  // characters of the current group
  for (; in < end && kDecode[*in] != kNotBase64; ++in) {
    bits = (bits << 6) | kDecode[*in];
    if (++held < 4) continue;
    const uint8_t group[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits)};
    for (int k = 0; k < 3 && out < limit; ++k) *out++ = group[k];
    bits = 0;
    held = 0;
  }
  if (held < 2) return;
  bits <<= 6 * (4 - held);
  const uint8_t group[2] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8)};
  for (int k = 0; k + 1 < held && out < limit; ++k) *out++ = group[k];
}

}  // namespace

bool CBase64::Base64Encode(const void* bytes, size_t count, std::vector<uint8_t>& out) {
  if (bytes == nullptr) count = 0;
  out.resize(base::Base64TextLength(count));
  if (count > 0) base::Base64EncodeTo(static_cast<const uint8_t*>(bytes), count, reinterpret_cast<char*>(out.data()));
  return true;
}

std::string CBase64::Base64EncodeToString(const void* bytes, size_t count) {
  if (bytes == nullptr) count = 0;
  std::string text(base::Base64TextLength(count), '\0');
  if (count > 0) base::Base64EncodeTo(static_cast<const uint8_t*>(bytes), count, text.data());
  return text;
}

bool CBase64::Base64Decode(const char* text, size_t length, std::vector<uint8_t>& out) {
  if (text == nullptr || length == 0 || length % 4 != 0) return false;
  size_t size = length / 4 * 3;
  if (text[length - 2] == '=') --size;
  if (text[length - 1] == '=') --size;
  out.resize(size);
  const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* last_group = in + length - 4;
  uint8_t* dest = out.data();
  // Only the last group can hold padding, so every group before it decodes
  // whole; the last one, and a group with a character outside the alphabet,
  // go through the character loop, which stops at that character.
#if defined(__x86_64__)
  if (HasAvx2()) DecodeAvx2Blocks(&in, last_group, &dest);
#endif
#if defined(__SSE2__)
  while (last_group - in >= 16 && DecodeBlock(in, dest)) {
    in += 16;
    dest += 12;
  }
#endif
  while (in < last_group && DecodeGroup(in, dest)) {
    in += 4;
    dest += 3;
  }
  DecodeTail(in, last_group + 4, dest, out.data() + size);
  return true;
}
