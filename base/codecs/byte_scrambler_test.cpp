// The byte scramblers, their file helpers and the byte primitives.

#include "base/codecs/byte_scrambler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

// Pairs a scrambler with the function that undoes it, so one loop can test both variants; name is
// used just for the failure trace.
struct Variant {
  const char* name;
  ByteTransform scramble;
  ByteTransform unscramble;
};

const Variant kVariants[] = {{"A", &ScrambleBytesA, &UnscrambleBytesA}, {"B", &ScrambleBytesB, &UnscrambleBytesB}};

// Repeatable test data: 7 is odd, so 256 bytes in a row are all different. The bytes start 3, 10,
// 17, and index 37 wraps from 262 to 6.
std::vector<uint8_t> Pattern(int length) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return bytes;
}

TEST(ByteScrambler, EveryLengthRoundTripsInPlaceAndAsACopy) {
  for (const Variant& variant : kVariants) {
    // Starting at 0 and stepping by one covers the empty buffer and whatever tail a length leaves
    // over from a larger unit.
    for (int length = 0; length <= 1000; ++length) {
      SCOPED_TRACE(std::string(variant.name) + " length " + std::to_string(length));
      const std::vector<uint8_t> input = Pattern(length);

      std::vector<uint8_t> bytes = input;
      TransformResult result = {};
      variant.scramble(&result, bytes.data(), length, true);
      ASSERT_EQ(result.status, 0);
      ASSERT_EQ(result.data, bytes.data());
      ASSERT_EQ(result.length, length);
      // Shorter inputs need not change visibly; for them the round trip alone is required.
      if (length >= 4) {
        ASSERT_NE(bytes, input);
      }
      // Besides checking the inverse, this restores the bytes that the copy half below takes as
      // its input.
      variant.unscramble(&result, bytes.data(), length, true);
      ASSERT_EQ(bytes, input);

      TransformResult copy = {};
      // This runs for length 0 too, so an empty input must also report success and a pointer other
      // than the caller's.
      variant.scramble(&copy, bytes.data(), length, false);
      ASSERT_EQ(copy.status, 0);
      ASSERT_NE(copy.data, bytes.data());
      ASSERT_EQ(bytes, input);  // the caller's bytes stay as they were
      TransformResult back = {};
      variant.unscramble(&back, copy.data, length, false);
      ASSERT_EQ(std::vector<uint8_t>(back.data, back.data + back.length), input);
      // Copies belong to the caller and come from the malloc family, hence free(). The in-place
      // result points into the vector and must not be freed.
      std::free(copy.data);
      std::free(back.data);
    }
  }
}

// Two names bound to one algorithm would pass every round trip, so the same 16 bytes must come out
// different under A and B.
TEST(ByteScrambler, VariantsDiffer) {
  std::vector<uint8_t> a = Pattern(16);
  std::vector<uint8_t> b = a;
  TransformResult result = {};
  ScrambleBytesA(&result, a.data(), 16, true);
  ScrambleBytesB(&result, b.data(), 16, true);
  EXPECT_NE(a, b);
}

TEST(ByteScrambler, FileInPlaceAndCopy) {
  TempDir dir;
  std::string text(0x100000 + 777, '\0');  // two views
  // The value depends on the position, so a block that is skipped or written in the wrong place
  // would usually show.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 13);
  std::string source = dir / "source.bin";
  ASSERT_TRUE(WriteTextFile(source, text));

  std::string copy = dir / "copy.bin";
  ASSERT_TRUE(CopyAndTransformFile(source.c_str(), copy.c_str(), &ScrambleBytesB));
  EXPECT_EQ(ReadTextFile(source), text);
  EXPECT_NE(ReadTextFile(copy), text);
  // Undoing the copy through the other file helper also checks the 777 bytes that lie past the
  // first 0x100000.
  ASSERT_TRUE(TransformFileInPlace(copy.c_str(), &UnscrambleBytesB));
  EXPECT_EQ(ReadTextFile(copy), text);

  // An existing target is never overwritten, and the source is untouched.
  ASSERT_TRUE(WriteTextFile(copy, "kept"));
  EXPECT_FALSE(CopyAndTransformFile(source.c_str(), copy.c_str(), &ScrambleBytesA));
  EXPECT_EQ(ReadTextFile(copy), "kept");
  EXPECT_EQ(ReadTextFile(source), text);

  std::string empty = dir / "empty.bin";
  ASSERT_TRUE(WriteTextFile(empty, ""));
  // No blocks means nothing could fail, so an empty file counts as success, while a missing one
  // does not.
  EXPECT_TRUE(TransformFileInPlace(empty.c_str(), &ScrambleBytesA));
  EXPECT_FALSE(TransformFileInPlace((dir / "missing.bin").c_str(), &ScrambleBytesA));
  EXPECT_FALSE(CopyAndTransformFile((dir / "missing.bin").c_str(), (dir / "new.bin").c_str(), &ScrambleBytesA));
  // The failed copy must leave no content under the target name.
  EXPECT_EQ(ReadTextFile(dir / "new.bin"), "");
}

TEST(ByteScrambler, Primitives) {
  uint8_t byte = 0x81;
  // The answer is the byte count, not the rotated value. 0x81 is 1000 0001; moved left by 3, its
  // top bits 100 re-enter at the bottom, giving 0000 1100.
  EXPECT_EQ(RotateBytesLeft(&byte, 1, 3), 1);
  EXPECT_EQ(byte, 0x0C);
  RotateBytesRight(&byte, 1, 3);
  EXPECT_EQ(byte, 0x81);
  // A shift of 8 is a full turn and must leave the byte as it was.
  RotateBytesLeft(&byte, 1, 8);
  EXPECT_EQ(byte, 0x81);

  // Five bytes against a two-byte key end in the middle of the key, so the last byte meets key[0]:
  // 0xAA and 0x0F give 0x0A.
  uint8_t bytes[5] = {0xFF, 0xF0, 0x0F, 0x00, 0xAA};
  const uint8_t key[2] = {0x0F, 0xF0};
  EXPECT_EQ(AndWithKey(bytes, 5, key, 2), 5);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{0x0F, 0xF0, 0x0F, 0x00, 0x0A}));
  // Works on the result of the AND: the fourth byte 0x00 becomes 0xF0 and the fifth, 0x0A, becomes
  // 0x05.
  EXPECT_EQ(XorWithKey(bytes, 5, key, 2), 5);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0xF0, 0x05}));
  EXPECT_EQ(InvertBytes(bytes, 5), 5);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x0F, 0xFA}));

  EXPECT_EQ(InvertBytes(nullptr, 5), 0);
  EXPECT_EQ(InvertBytes(bytes, 0), 0);
  EXPECT_EQ(AndWithKey(bytes, 5, nullptr, 2), 0);
  EXPECT_EQ(XorWithKey(bytes, 5, key, 0), 0);
}

}  // namespace
