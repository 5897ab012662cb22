#include "base/codecs/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  CBase64 codec;
  for (const auto& [plain, encoded] : cases) {
    SCOPED_TRACE(encoded);
    std::vector<uint8_t> out = Bytes("stale contents");
    EXPECT_TRUE(codec.Base64Encode(plain.data(), plain.size(), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), encoded);
    EXPECT_EQ(codec.Base64EncodeToString(plain.data(), plain.size()), encoded);
    if (encoded.empty()) continue;
    std::vector<uint8_t> decoded;
    EXPECT_TRUE(codec.Base64Decode(encoded.data(), encoded.size(), decoded));
    EXPECT_EQ(decoded, Bytes(plain));
  }
}

TEST(Base64Test, DecodingStopsAtTheFirstForeignCharacter) {
  CBase64 codec;
  std::vector<uint8_t> out = {9};
  EXPECT_FALSE(codec.Base64Decode(nullptr, 4, out));
  EXPECT_FALSE(codec.Base64Decode("", 0, out));
  EXPECT_FALSE(codec.Base64Decode("Zm9vY", 5, out));
  EXPECT_EQ(out, std::vector<uint8_t>{9});

  // "=" in third place and a letter in fourth: two bytes, the first decoded.
  EXPECT_TRUE(codec.Base64Decode("QQ=A", 4, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{'A', 0}));

  out.clear();
  EXPECT_TRUE(codec.Base64Decode("Zm9v!mFy", 8, out));
  EXPECT_EQ(out, (std::vector<uint8_t>{'f', 'o', 'o', 0, 0, 0}));
  EXPECT_TRUE(codec.Base64Decode("Zm9vY\r\nA", 8, out));  // a lone leftover gives nothing
  EXPECT_EQ(out, (std::vector<uint8_t>{'f', 'o', 'o', 0, 0, 0}));

  // A foreign character at each place of a group that is not the last.
  const struct {
    const char* text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"Zm9v!mFyYmF6", {'f', 'o', 'o', 0, 0, 0, 0, 0, 0}},
      {"Zm9vY!FyYmF6", {'f', 'o', 'o', 0, 0, 0, 0, 0, 0}},
      {"Zm9vYm!yYmF6", {'f', 'o', 'o', 'b', 0, 0, 0, 0, 0}},
      {"Zm9vYmF=YmF6", {'f', 'o', 'o', 'b', 'a', 0, 0, 0, 0}},
      {"Zm9vYmFyYmF6", {'f', 'o', 'o', 'b', 'a', 'r', 'b', 'a', 'z'}},
  };
  for (const auto& c : cases) {
    out.clear();
    EXPECT_TRUE(codec.Base64Decode(c.text, 12, out));
    EXPECT_EQ(out, c.bytes) << c.text;
  }
}

// The decoder reads sixteen characters at a time where it can: a foreign
// character at any place of a long text still stops it where the character
// by character decoding stops.
TEST(Base64Test, AForeignCharacterAtAnyPlaceOfALongTextStopsTheDecodingThere) {
  const std::string valid = CBase64().Base64EncodeToString("The quick brown fox jumps over the lazy dog, twice!!", 52);
  ASSERT_EQ(valid.size(), 72u);
  for (size_t at = 0; at < valid.size(); ++at) {
    for (char foreign : {'!', '=', '\x80', '\xff', '\0', '.', '@', '[', '`', '{'}) {
      std::string text = valid;
      text[at] = foreign;
      // Whole groups before the foreign character, then the bytes its
      // group's first characters hold; zeros after.
      std::vector<uint8_t> expected(54, 0);
      CBase64().Base64Decode(valid.data(), at / 4 * 4 + (at % 4 >= 2 ? 4 : 0), expected);
      expected.resize(at / 4 * 3 + (at % 4 >= 2 ? at % 4 - 1 : 0));
      expected.resize(54 - (text[70] == '=' ? 1 : 0) - (text[71] == '=' ? 1 : 0), 0);
      std::vector<uint8_t> out;
      ASSERT_TRUE(CBase64().Base64Decode(text.data(), text.size(), out));
      EXPECT_EQ(out, expected) << at << " " << static_cast<int>(foreign);
    }
  }
}

// The decoding rules character by character: whole groups up to the first
// character outside the alphabet, then the bytes its group's first two or
// three characters hold, zeros after; the size the padding announces.
std::vector<uint8_t> DecodeCharacterByCharacter(const std::string& text) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t size = text.size() / 4 * 3;
  if (text[text.size() - 2] == '=') --size;
  if (text[text.size() - 1] == '=') --size;
  std::vector<uint8_t> bytes;
  uint32_t bits = 0;
  size_t held = 0;
  for (char c : text) {
    const size_t value = alphabet.find(c);
    if (value == std::string::npos) break;
    bits = bits << 6 | static_cast<uint32_t>(value);
    if (++held == 4) {
      for (int shift : {16, 8, 0}) bytes.push_back(static_cast<uint8_t>(bits >> shift));
      bits = 0;
      held = 0;
    }
  }
  if (held >= 2) {
    bits <<= 6 * (4 - held);
    for (size_t k = 0; k + 1 < held; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (16 - 8 * k)));
  }
  bytes.resize(size, 0);
  return bytes;
}

// The decoder takes 32 or 16 characters at a time where the processor
// allows: every byte value at every place of a text of many such blocks
// gives what the character by character rules give.
TEST(Base64Test, EveryByteAtEveryPlaceOfALongTextDecodesAsCharacterByCharacter) {
  std::mt19937 random(11);
  std::string data(240, '\0');
  for (char& c : data) c = static_cast<char>(random());
  const std::string valid = CBase64().Base64EncodeToString(data.data(), data.size());
  ASSERT_EQ(valid.size(), 320u);
  for (size_t at = 0; at < valid.size(); ++at) {
    for (int byte = 0; byte < 256; ++byte) {
      std::string text = valid;
      text[at] = static_cast<char>(byte);
      std::vector<uint8_t> out;
      ASSERT_TRUE(CBase64().Base64Decode(text.data(), text.size(), out));
      ASSERT_EQ(out, DecodeCharacterByCharacter(text)) << at << " " << byte;
    }
  }
}

TEST(Base64Test, MatchesTheSystemEncoderAndRoundTrips) {
  zel_test::TempDir dir;
  std::mt19937 random(7);
  for (size_t size : {1u, 2u, 3u, 1000u, 1u << 20}) {
    SCOPED_TRACE(size);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    ASSERT_TRUE(zel_test::WriteTextFile(dir / "data.bin", data));
    std::string expected;
    ASSERT_EQ(zel_test::RunProgram({"/usr/bin/base64", "-w0", "data.bin"}, dir.path(), &expected), 0);

    CBase64 codec;
    std::string encoded = codec.Base64EncodeToString(data.data(), data.size());
    EXPECT_TRUE(encoded == expected);
    std::vector<uint8_t> decoded;
    ASSERT_TRUE(codec.Base64Decode(encoded.data(), encoded.size(), decoded));
    EXPECT_TRUE(decoded == Bytes(data));
  }
}

}  // namespace
