// The Base64 codecs. Any text decodes without harm to the length its padding
// announces; any bytes encode and decode back to themselves; the line-wrapped
// text is the plain text with CR LF after every 76 characters of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "base/codecs/line_wrapped_base64.h"
#include "fuzz/fuzz_check.h"

namespace {

using zel_fuzz::Check;

void CheckDecodeOfAnyText(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<uint8_t> out;
  const bool decoded = CBase64().Base64Decode(text, size, out);
  Check(decoded == (size > 0 && size % 4 == 0), "decoding answers true exactly for whole groups");
  if (!decoded) return;
  size_t announced = size / 4 * 3;
  if (text[size - 2] == '=') --announced;
  if (text[size - 1] == '=') --announced;
  Check(out.size() == announced, "the decoded length is the one the padding announces");
}

// The decoding rules one character at a time: whole groups up to the first
// character outside the alphabet, then what its group's first two or three
// characters hold; zeros after.
std::vector<uint8_t> DecodeOneByOne(const char* text, size_t size, size_t announced) {
  static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  size_t held = 0;
  for (size_t i = 0; i < size; ++i) {
    const size_t value = kAlphabet.find(text[i]);
    if (value == std::string::npos) break;
    bits = bits << 6 | static_cast<uint32_t>(value);
    if (++held < 4) continue;
    for (int shift : {16, 8, 0}) bytes.push_back(static_cast<uint8_t>(bits >> shift));
    bits = 0;
    held = 0;
  }
  if (held >= 2) {
    bits <<= 6 * (4 - held);
    for (size_t k = 0; k + 1 < held; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (16 - 8 * k)));
  }
  bytes.resize(announced, 0);
  return bytes;
}

void CheckBlocksDecodeAsOneByOne(const uint8_t* data, size_t size) {
  // Whole groups of the input, so that the decoder's blocks are reached.
  const size_t length = size / 4 * 4;
  if (length == 0) return;
  const char* text = reinterpret_cast<const char*>(data);
  std::vector<uint8_t> out;
  Check(CBase64().Base64Decode(text, length, out), "whole groups decode");
  Check(out == DecodeOneByOne(text, length, out.size()), "the decoded bytes are the one-by-one decoding's");
}

void CheckRoundTrip(const uint8_t* data, size_t size) {
  std::vector<uint8_t> encoded;
  Check(CBase64().Base64Encode(data, size, encoded), "encoding answers true");
  Check(encoded.size() == (size + 2) / 3 * 4, "the encoded length is 4 per started group of 3");
  if (size == 0) return;
  std::vector<uint8_t> decoded;
  Check(CBase64().Base64Decode(reinterpret_cast<const char*>(encoded.data()), encoded.size(), decoded),
        "an encoded text decodes");
  Check(decoded == std::vector<uint8_t>(data, data + size), "decoding gives back the encoded bytes");
}

void CheckLineWrapping(const uint8_t* data, size_t size) {
  std::string wrapped;
  Check(base::Base64EncodeLines(data, static_cast<int64_t>(size), wrapped), "line-wrapped encoding answers true");
  const std::string plain = CBase64().Base64EncodeToString(data, size);
  std::string joined;
  size_t breaks = 0;
  for (size_t i = 0; i < wrapped.size(); ++i) {
    if (wrapped.compare(i, 2, "\r\n") != 0) {
      joined += wrapped[i];
      continue;
    }
    ++breaks;
    Check(joined.size() == 76 * breaks, "a line break follows every 76 characters");
    ++i;
  }
  Check(joined == plain, "the line-wrapped text holds the plain text");
  Check(breaks == size / 3 / 19, "one line break per 19 whole groups");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckDecodeOfAnyText(data, size);
  CheckBlocksDecodeAsOneByOne(data, size);
  CheckRoundTrip(data, size);
  CheckLineWrapping(data, size);
  return 0;
}
