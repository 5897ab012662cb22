/*
 * Converts bytes to Base64 text with "=" padding and back, keeping no state between calls.
 * Encoding packs three bytes into 24 bits and looks up four 6-bit indexes, leaving a short last
 * group to a helper that pads. Decoding goes through a table derived from the same alphabet, so
 * both directions agree on it, and it sizes the output from the trailing "=" before it reads any
 * character.
 */
#include "base/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 6-bit value of each alphabet character; -1 for every other byte.
constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  // Zero can't mark a foreign byte, because it is the value of "A".
  for (size_t i = 0; i < table.size(); ++i) table[i] = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> kDecode = MakeDecodeTable();

// Writes the four characters of a group of up to three bytes (`count`).
void EncodeGroup(const uint8_t* in, size_t count, uint8_t* out) {
  // Absent bytes count as zero bits: the single byte 0x66 gives 0x660000, whose top two indexes
  // are 25 and 32, so the text is "Zg==".
  uint32_t bits = uint32_t{in[0]} << 16;
  if (count > 1) bits |= uint32_t{in[1]} << 8;
  if (count > 2) bits |= in[2];
  out[0] = kAlphabet[(bits >> 18) & 63];
  out[1] = kAlphabet[(bits >> 12) & 63];
  out[2] = count > 1 ? kAlphabet[(bits >> 6) & 63] : '=';
  out[3] = count > 2 ? kAlphabet[bits & 63] : '=';
}

}  // namespace

bool CBase64::Base64Encode(const void* bytes, size_t count, std::vector<uint8_t>& out) {
  // A null pointer encodes as empty input, which also empties `out`.
  if (bytes == nullptr) count = 0;
  out.resize((count + 2) / 3 * 4);
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  uint8_t* dest = out.data();
  size_t whole = count / 3 * 3;
  for (size_t i = 0; i < whole; i += 3, dest += 4) {
    uint32_t bits = (uint32_t{in[i]} << 16) | (uint32_t{in[i + 1]} << 8) | in[i + 2];
    dest[0] = kAlphabet[bits >> 18];
    dest[1] = kAlphabet[(bits >> 12) & 63];
    dest[2] = kAlphabet[(bits >> 6) & 63];
    dest[3] = kAlphabet[bits & 63];
  }
  if (whole < count) EncodeGroup(in + whole, count - whole, dest);
  return true;
}

std::string CBase64::Base64EncodeToString(const void* bytes, size_t count) {
  std::vector<uint8_t> encoded;
  Base64Encode(bytes, count, encoded);
  return std::string(encoded.begin(), encoded.end());
}

bool CBase64::Base64Decode(const char* text, size_t length, std::vector<uint8_t>& out) {
  if (text == nullptr || length == 0 || length % 4 != 0) return false;
  size_t size = length / 4 * 3;
  if (text[length - 2] == '=') --size;
  if (text[length - 1] == '=') --size;
  out.resize(size);
  uint32_t bits = 0;
  size_t held = 0;  // characters in the current group
  size_t written = 0;
  for (size_t i = 0; i < length; ++i) {
    // The cast keeps the index in 0..255 where plain char is signed.
    int value = kDecode[static_cast<unsigned char>(text[i])];
    if (value < 0) break;
    bits = (bits << 6) | static_cast<uint32_t>(value);
    if (++held < 4) continue;
    uint8_t group[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)};
    for (size_t k = 0; k < 3 && written < size; ++k) out[written++] = group[k];
    bits = 0;
    held = 0;
  }
  // A final group of two or three characters gives one or two bytes.
  if (held >= 2) {
    // Shifts the group up as if the absent characters were zeros: "Zg" holds 1632, which becomes
    // 0x660000 and yields the one byte 0x66.
    bits <<= 6 * (4 - held);
    uint8_t group[2] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8)};
    for (size_t k = 0; k + 1 < held && written < size; ++k) out[written++] = group[k];
  }
  return true;
}
