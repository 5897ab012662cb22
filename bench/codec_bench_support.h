#pragma once
// Data of the codec benchmarks: pseudo-random bytes and files of them. The
// scratch folders and reference programs come from tools/testing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace codec_bench {

// Fills `size` bytes with pseudo-random data (xorshift; fast, not constant).
inline std::vector<uint8_t> RandomBytes(size_t size, uint64_t seed) {
  std::vector<uint8_t> data(size);
  uint64_t x = seed | 1;
  for (size_t i = 0; i < size; i += 8) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    for (size_t k = 0; k < 8 && i + k < size; ++k) data[i + k] = static_cast<uint8_t>(x >> (8 * k));
  }
  return data;
}

// Writes `size` pseudo-random bytes to `path` in 64 MiB pieces; false on failure.
inline bool WriteRandomFile(const std::string& path, uint64_t size) {
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = true;
  for (uint64_t done = 0; ok && done < size; done += 64u << 20) {
    std::vector<uint8_t> piece = RandomBytes(std::min<uint64_t>(64u << 20, size - done), done + 1);
    ok = fwrite(piece.data(), 1, piece.size(), file) == piece.size();
  }
  return fclose(file) == 0 && ok;
}

}  // namespace codec_bench
