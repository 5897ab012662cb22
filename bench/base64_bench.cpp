// CBase64 encoding and decoding of a 64 MiB file (mapped, result in memory)
// against the `base64` program on the same file (output to /dev/null).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/codecs/base64.h"
#include "base/mapped/map_file_reader.h"
#include "bench/bench_ratios.h"
#include "bench/codec_bench_support.h"
#include "tools/testing/test_support.h"

namespace {

constexpr uint64_t kDataSize = uint64_t{64} << 20;

struct Files {
  zel_test::TempDir dir;
  std::string plain = dir / "data.bin";
  std::string encoded = dir / "data.b64";
};

// Writes the file at `path` again in one piece. Both data files are then
// written the way WriteRandomFile writes, in large pieces, and lie in the
// page cache alike: on some virtual machines a file written in small pieces
// (as the `base64` program writes) costs several times more to map and touch
// than one written in large pieces, which would be measured as decoding time.
bool RewriteInOnePiece(const std::string& path) {
  FILE* in = fopen(path.c_str(), "rb");
  if (in == nullptr) return false;
  std::vector<char> bytes;
  char piece[1 << 16];
  for (size_t got; (got = fread(piece, 1, sizeof piece, in)) > 0;) bytes.insert(bytes.end(), piece, piece + got);
  fclose(in);
  FILE* out = fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return fclose(out) == 0 && written;
}

// The data file and its encoding (made by `base64 -w0`), once per run.
const Files& DataFiles() {
  static Files files;
  static bool made = [] {
    if (!codec_bench::WriteRandomFile(files.plain, kDataSize) ||
        zel_test::RunProgramToFile({"/usr/bin/base64", "-w0", files.plain}, files.encoded) != 0 ||
        !RewriteInOnePiece(files.encoded)) {
      fprintf(stderr, "cannot make the data files\n");
      abort();
    }
    return true;
  }();
  (void)made;
  return files;
}

// Maps `path` and runs `code` over its bytes; false when it cannot be mapped.
template <typename Code>
bool WithMappedFile(const std::string& path, Code code) {
  CMapFileReader reader(0x100000);
  if (reader.Open(path.c_str(), false, 1, 0, 0xFFFFFFFF) <= 0 || reader.BlockCount() != 1) return false;
  const MapBlock* block = reader.FirstBlock();
  code(block->begin, static_cast<size_t>(block->end - block->begin));
  return true;
}

void BM_Base64EncodeOurs(benchmark::State& state) {
  const Files& files = DataFiles();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    bool ok =
        WithMappedFile(files.plain, [&](const char* data, size_t size) { CBase64().Base64Encode(data, size, out); });
    if (!ok) state.SkipWithError("cannot map the data file");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_Base64EncodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Base64EncodeProgram(benchmark::State& state) {
  const Files& files = DataFiles();
  for (auto _ : state) {
    if (zel_test::RunProgramToFile({"/usr/bin/base64", "-w0", files.plain}, "") != 0) {
      state.SkipWithError("base64 failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_Base64EncodeProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Base64DecodeOurs(benchmark::State& state) {
  const Files& files = DataFiles();
  std::vector<uint8_t> out;
  for (auto _ : state) {
    bool ok =
        WithMappedFile(files.encoded, [&](const char* text, size_t size) { CBase64().Base64Decode(text, size, out); });
    if (!ok || out.size() != kDataSize) state.SkipWithError("decoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_Base64DecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_Base64DecodeProgram(benchmark::State& state) {
  const Files& files = DataFiles();
  for (auto _ : state) {
    if (zel_test::RunProgramToFile({"/usr/bin/base64", "-d", files.encoded}, "") != 0) {
      state.SkipWithError("base64 -d failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_Base64DecodeProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

ZEL_BENCH_RATIO("BM_Base64EncodeOurs", "BM_Base64EncodeProgram");
ZEL_BENCH_RATIO("BM_Base64DecodeOurs", "BM_Base64DecodeProgram");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
