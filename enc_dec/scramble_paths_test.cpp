// Every way the scrambler runs on this processor gives the bytes of the
// definition, one table lookup per byte, whatever the start and length.

#include "enc_dec/scramble_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using enc_dec::ScrambleKey;
using enc_dec::ScramblePath;

ScrambleKey KeyOf(uint32_t key, const std::vector<uint8_t>& forward) {
  ScrambleKey out;
  out.key = key;
  for (int n = 0; n < 256; ++n) {
    out.forward[n] = forward[static_cast<size_t>(n)];
    out.inverse[forward[static_cast<size_t>(n)]] = static_cast<uint8_t>(n);
  }
  return out;
}

// A shuffled substitution, and one that swaps the table's halves and rows
// (a lookup that takes a byte's row or half from the wrong bits shows).
std::vector<ScrambleKey> PathTestKeys() {
  std::vector<uint8_t> shuffled(256);
  for (int n = 0; n < 256; ++n) shuffled[static_cast<size_t>(n)] = static_cast<uint8_t>(n);
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  std::vector<uint8_t> reversed(256);
  for (int n = 0; n < 256; ++n) reversed[static_cast<size_t>(n)] = static_cast<uint8_t>(255 - n);
  return {KeyOf(0x5A3C96E1, shuffled), KeyOf(0x01020304, reversed)};
}

// The definition: byte n meets key byte n mod 4, then the substitution.
std::vector<uint8_t> EncodedByteByByte(const ScrambleKey& key, const std::vector<uint8_t>& plain) {
  std::vector<uint8_t> out(plain.size());
  for (size_t n = 0; n < plain.size(); ++n)
    out[n] = key.forward[plain[n] ^ static_cast<uint8_t>(key.key >> (8 * (n % 4)))];
  return out;
}

TEST(ScramblePaths, EveryAvailablePathGivesTheBytesOfTheDefinitionAndUndoesThem) {
  std::vector<uint8_t> every_value_at_every_key_byte(1024);
  for (size_t n = 0; n < every_value_at_every_key_byte.size(); ++n) {
    every_value_at_every_key_byte[n] = static_cast<uint8_t>(n / 4);
  }
  std::mt19937 random(11);
  std::vector<std::vector<uint8_t>> plains = {every_value_at_every_key_byte};
  // Lengths around the 4-, 32- and 64-byte steps and a long run.
  for (size_t length : {0, 1, 3, 4, 5, 31, 32, 33, 63, 64, 65, 100, 127, 128, 129, 4099}) {
    std::vector<uint8_t> plain(length);
    for (uint8_t& byte : plain) byte = static_cast<uint8_t>(random());
    plains.push_back(plain);
  }
  constexpr size_t kGuard = 64;
  constexpr uint8_t kGuardByte = 0xA5;
  int paths_run = 0;
  for (ScramblePath path : {ScramblePath::kWords, ScramblePath::kAvx2, ScramblePath::kAvx512Vbmi}) {
    if (!enc_dec::ScramblePathAvailable(path)) continue;
    ++paths_run;
    for (const ScrambleKey& key : PathTestKeys()) {
      for (const std::vector<uint8_t>& plain : plains) {
        const std::vector<uint8_t> expected = EncodedByteByByte(key, plain);
        for (size_t start : {0, 1, 2, 3, 5}) {  // the run's address mod 4 and mod 64
          SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)) + ", length " + std::to_string(plain.size()) +
                       ", start " + std::to_string(start));
          std::vector<uint8_t> block(kGuard + start + plain.size() + kGuard, kGuardByte);
          uint8_t* run = block.data() + kGuard + start;
          std::copy(plain.begin(), plain.end(), run);
          enc_dec::ScrambleEncodeOn(path, key, run, plain.size());
          ASSERT_EQ(std::vector<uint8_t>(run, run + plain.size()), expected);
          enc_dec::ScrambleDecodeOn(path, key, run, plain.size());
          ASSERT_EQ(std::vector<uint8_t>(run, run + plain.size()), plain);
          // Nothing outside the run was written.
          block.erase(block.begin() + static_cast<std::ptrdiff_t>(kGuard + start),
                      block.begin() + static_cast<std::ptrdiff_t>(kGuard + start + plain.size()));
          EXPECT_EQ(block, std::vector<uint8_t>(block.size(), kGuardByte));
        }
      }
    }
  }
  EXPECT_GE(paths_run, 1);
  EXPECT_TRUE(enc_dec::ScramblePathAvailable(enc_dec::FastestScramblePath()));
}

}  // namespace
