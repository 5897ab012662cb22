// Buffer operations of the plug-in's algorithms, loaded through the host.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "enc_dec/testing/enc_dec_test_util.h"

namespace {

using zel_test::CopyPtr;
using zel_test::EncDecPtr;
using zel_test::PluginAlgorithm;
using zel_test::SampleBytes;

// The bytes the algorithm makes of `input`, encoded in place.
std::vector<uint8_t> Encoded(CVexoEncDec* algorithm, std::vector<uint8_t> input) {
  // The parameter is the helper's own copy and mode 1 codes it where it lies, so returning it
  // gives the coded bytes. The result block is not looked at here; the round-trip test checks it.
  EncDecResult result;
  algorithm->EncodeBuffer(&result, input.data(), static_cast<uint32_t>(input.size()), 1);
  return input;
}

// Each pass encodes and decodes one length in one mode, checking the result block, who owns the
// bytes and whether the input was touched.
TEST(EncDecBuffer, ScramblersRoundTripEveryLengthAtAnOddAddressInBothModes) {
  for (const char* name : {"enc_dec_1", "enc_dec_2"}) {
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr) << name;
    for (uint8_t in_place : {1, 0}) {
      // The lengths cover no data, less than four bytes, exactly four, and four with a remainder:
      // 4099 is 1024 * 4 + 3.
      for (uint32_t length : {0u, 1u, 4u, 5u, 7u, 4099u}) {
        SCOPED_TRACE(std::string(name) + (in_place ? " in place, " : " copy, ") + std::to_string(length));
        const std::vector<uint8_t> original = SampleBytes(length);
        // The extra byte also keeps the pointer non-null for length 0, where an empty vector could
        // give null.
        std::vector<uint8_t> storage(length + 1);  // the data starts 1 byte into the block
        uint8_t* data = storage.data() + 1;
        // Skipped for length 0 because memcpy must not be given a null pointer, even for no bytes.
        if (length != 0) std::memcpy(data, original.data(), length);

        // The 99s make sure that a status of 0 and the right length were written by the call and
        // not left over.
        EncDecResult encoded = {nullptr, 99, 99};
        EXPECT_EQ(algorithm->EncodeBuffer(&encoded, data, length, in_place), &encoded);
        ASSERT_EQ(encoded.status, 0u);
        ASSERT_NE(encoded.data, nullptr);
        EXPECT_EQ(encoded.length, length);
        // In copy mode the test owns the returned block and CopyPtr releases it. In place the
        // pointer leads into storage, so the holder stays null.
        CopyPtr encoded_copy(in_place ? nullptr : encoded.data);
        EXPECT_EQ(encoded.data == data, in_place != 0);
        // Two empty vectors are equal, so the check for changed bytes needs at least one byte.
        if (length > 0) {
          EXPECT_NE(std::vector<uint8_t>(encoded.data, encoded.data + length), original);
        }
        // The reference is encoded in place in another buffer, so the coded bytes may depend
        // neither on the address nor on the mode.
        EXPECT_EQ(std::vector<uint8_t>(encoded.data, encoded.data + length), Encoded(algorithm.get(), original));
        if (!in_place) {
          EXPECT_EQ(std::vector<uint8_t>(data, data + length), original);  // the input is untouched
        }

        // Taken before decoding, because an in-place decode overwrites these bytes and a copying
        // one must leave them as they are.
        std::vector<uint8_t> coded(encoded.data, encoded.data + length);
        EncDecResult decoded = {nullptr, 99, 99};
        algorithm->DecodeBuffer(&decoded, encoded.data, length, in_place);
        ASSERT_EQ(decoded.status, 0u);
        CopyPtr decoded_copy(in_place ? nullptr : decoded.data);
        EXPECT_EQ(decoded.data == encoded.data, in_place != 0);
        EXPECT_EQ(std::vector<uint8_t>(decoded.data, decoded.data + length), original);
        if (!in_place) {
          EXPECT_EQ(std::vector<uint8_t>(encoded.data, encoded.data + length), coded);
        }
      }
    }
  }
}

TEST(EncDecBuffer, EveryByteMeetsTheKeyOfItsOwnPosition) {
  for (const char* name : {"enc_dec_1", "enc_dec_2"}) {
    EncDecPtr algorithm = PluginAlgorithm(name);
    ASSERT_NE(algorithm, nullptr) << name;
    const std::vector<uint8_t> seven = SampleBytes(7);
    const std::vector<uint8_t> four(seven.begin(), seven.begin() + 4);
    const std::vector<uint8_t> seven_coded = Encoded(algorithm.get(), seven);
    // The first four bytes of the longer input must code the same as those four alone, so neither
    // the total length nor the bytes that follow may matter.
    EXPECT_EQ(std::vector<uint8_t>(seven_coded.begin(), seven_coded.begin() + 4), Encoded(algorithm.get(), four));
    // Equal bytes at positions 0 to 3 meet four different key bytes.
    const std::vector<uint8_t> same = Encoded(algorithm.get(), std::vector<uint8_t>(4, 'a'));
    // The check fails only when all four coded bytes are equal; one difference is enough.
    EXPECT_FALSE(same[0] == same[1] && same[1] == same[2] && same[2] == same[3]) << name;
  }
}

// Pins the shipped setting: data encoded by one build must decode in another.
TEST(EncDecBuffer, ShippedSettingGivesTheKnownAnswer) {
  // 17 characters, so the last one stands alone after four groups of four. A change to either
  // expected table means that data already encoded no longer decodes.
  const std::string text = "Known answer 0123";
  const std::vector<uint8_t> input(text.begin(), text.end());
  // clang-format off
  const std::vector<uint8_t> enc_dec_1 = {0x43, 0x83, 0x7D, 0x0A, 0x13, 0x97, 0x30, 0x23, 0xA8,
                                          0x51, 0xBB, 0xCC, 0xA7, 0xDD, 0x9D, 0x88, 0x32};
  const std::vector<uint8_t> enc_dec_2 = {0x61, 0x4F, 0x5C, 0x9B, 0xA5, 0x50, 0x47, 0xBB, 0xFE,
                                          0x8A, 0x38, 0x62, 0x70, 0x02, 0x46, 0xF4, 0xD5};
  // clang-format on
  EncDecPtr first = PluginAlgorithm("enc_dec_1");
  EncDecPtr second = PluginAlgorithm("enc_dec_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Encoded(first.get(), input), enc_dec_1);
  EXPECT_EQ(Encoded(second.get(), input), enc_dec_2);
}

TEST(EncDecBuffer, WrongScramblerGivesOtherBytes) {
  EncDecPtr first = PluginAlgorithm("enc_dec_1");
  EncDecPtr second = PluginAlgorithm("enc_dec_2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const std::vector<uint8_t> input = SampleBytes(256);
  std::vector<uint8_t> bytes = Encoded(first.get(), input);
  // The two algorithms must differ on the same input, or the decode below would prove nothing.
  EXPECT_NE(bytes, Encoded(second.get(), input));
  EncDecResult result;
  // Decodes the first algorithm's output with the second, in place, so bytes then holds the
  // mismatched result.
  second->DecodeBuffer(&result, bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
  EXPECT_NE(bytes, input);
}

TEST(EncDecBuffer, NoneAnswersTheCallersOwnBytesInBothModes) {
  EncDecPtr none = PluginAlgorithm("none");
  ASSERT_NE(none, nullptr);
  std::vector<uint8_t> bytes = SampleBytes(9);
  const std::vector<uint8_t> original = bytes;
  // Mode 2 is tried besides 0 and 1, as "none" has to answer alike whatever the mode.
  for (uint8_t in_place : {0, 1, 2}) {
    // Length 0 and status 99 are both wrong on purpose, so the call has to fill them in.
    EncDecResult result = {nullptr, 0, 99};
    none->EncodeBuffer(&result, bytes.data(), 9, in_place);
    EXPECT_EQ(result.data, bytes.data());
    EXPECT_EQ(result.length, 9u);
    EXPECT_EQ(result.status, 0u);
    result = {nullptr, 0, 99};
    none->DecodeBuffer(&result, bytes.data(), 9, in_place);
    EXPECT_EQ(result.data, bytes.data());
    EXPECT_EQ(result.status, 0u);
  }
  // Compared once after all six calls, since a change made by one of them would still show here
  // unless a later one undid it.
  EXPECT_EQ(bytes, original);
}

}  // namespace
