// The scrambler of "enc_dec_1" and "enc_dec_2": a 64 MiB buffer against a
// plain XOR of 4-byte words and memcpy; a 1 GiB file encoded in place
// through 1 MiB views against cp and a XOR pass over one mapping of the
// whole file. File benchmarks report the peak resident memory they reached
// (peak_rss_mib; for cp the child's).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/codec_bench_support.h"
#include "enc_dec/file_transform.h"
#include "enc_dec/scramble_bytes.h"
#include "tools/testing/test_support.h"

namespace {

// Three buffer benchmarks start from the same seeded 64 MiB of bytes, and three file benchmarks
// each write their own 1 GiB scratch file before their timed loop. The in-place passes never
// restore their input, so each iteration works on what the one before left behind. The pairs named
// at the end are compared by the runner that main starts.
constexpr size_t kBufferSize = 64u << 20;
constexpr uint64_t kFileSize = 1ull << 30;
constexpr uint32_t kKey = 0x5A3C96E1;

// A key with a fixed permutation (167 is odd, so n * 167 + 13 covers 0..255).
enc_dec::ScrambleKey BenchKey() {
  enc_dec::ScrambleKey key;
  key.key = kKey;
  for (int n = 0; n < 256; ++n) {
    // The cast wraps modulo 256: n = 2 gives 347, stored as 91, so inverse[91] becomes 2. An even
    // factor would map several n to one byte and leave holes in inverse.
    key.forward[n] = static_cast<uint8_t>(n * 167 + 13);
    key.inverse[key.forward[n]] = static_cast<uint8_t>(n);
  }
  return key;
}

// Leaves the last length % 4 bytes untouched; both callers pass multiples of 4. Going through
// memcpy keeps the word access valid at any alignment.
void XorWords(uint8_t* bytes, size_t length) {
  for (size_t n = 0; n + 4 <= length; n += 4) {
    uint32_t word;
    std::memcpy(&word, bytes + n, 4);
    word ^= kKey;
    std::memcpy(bytes + n, &word, 4);
  }
}

// Starts a new peak of resident memory for this process.
void ResetPeakRss() {
  // Writing 5 makes Linux set the peak back to the current resident size, so memory still resident
  // now keeps counting. The stream is flushed when it is destroyed on return.
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// This process's peak resident memory since ResetPeakRss, in MiB.
double PeakRssMib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives this value in KiB and stod stops at the unit: "VmHWM: 20480 kB" yields
    // 20.0.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

void BM_ScrambleBuffer(benchmark::State& state) {
  const enc_dec::ScrambleKey key = BenchKey();
  std::vector<uint8_t> data = codec_bench::RandomBytes(kBufferSize, 1);
  for (auto _ : state) {
    enc_dec::ScrambleEncode(key, data.data(), data.size());
    // Makes the compiler treat the buffer's writes as observed, so it can't drop them.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBufferSize);
}
BENCHMARK(BM_ScrambleBuffer)->Unit(benchmark::kMillisecond);

void BM_PlainXorBuffer(benchmark::State& state) {
  std::vector<uint8_t> data = codec_bench::RandomBytes(kBufferSize, 1);
  for (auto _ : state) {
    XorWords(data.data(), data.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBufferSize);
}
BENCHMARK(BM_PlainXorBuffer)->Unit(benchmark::kMillisecond);

void BM_MemcpyBuffer(benchmark::State& state) {
  std::vector<uint8_t> from = codec_bench::RandomBytes(kBufferSize, 1);
  // Zero-filling touches the target's pages before timing, which keeps first-use page faults out
  // of the loop.
  std::vector<uint8_t> to(kBufferSize);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBufferSize);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBufferSize);
}
BENCHMARK(BM_MemcpyBuffer)->Unit(benchmark::kMillisecond);

// A scratch folder holding one 1 GiB file of random bytes.
struct BigFile {
  BigFile() { ok = codec_bench::WriteRandomFile(path, kFileSize); }
  zel_test::TempDir dir;
  // Built from dir, so dir must stay declared above it; both are ready before the constructor body
  // writes the file.
  std::string path = dir / "big.bin";
  bool ok;
};

// Adapts ScrambleEncode to the callback's untyped key; key must point to a ScrambleKey.
void EncodeBlock(const void* key, uint8_t* bytes, size_t length) {
  enc_dec::ScrambleEncode(*static_cast<const enc_dec::ScrambleKey*>(key), bytes, length);
}

void BM_ScrambleFileInPlace(benchmark::State& state) {
  BigFile file;
  const enc_dec::ScrambleKey key = BenchKey();
  // Comes after BigFile, whose 64 MiB write pieces would otherwise count towards the peak.
  ResetPeakRss();
  for (auto _ : state) {
    if (!file.ok || !enc_dec::TransformFileInPlace(file.path.c_str(), EncodeBlock, &key)) {
      state.SkipWithError("file transform failed");
    }
  }
  state.counters["peak_rss_mib"] = PeakRssMib();
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
// Wall time is used because CPU time would miss waits for the disk.
BENCHMARK(BM_ScrambleFileInPlace)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpFile(benchmark::State& state) {
  BigFile file;
  const std::string copy = file.dir / "copy.bin";
  for (auto _ : state) {
    if (!file.ok || zel_test::RunProgramToFile({"/bin/cp", file.path, copy}, "") != 0) state.SkipWithError("cp failed");
  }
  rusage usage;
  // Reports the largest child waited for so far, not a sum, in KiB on Linux.
  getrusage(RUSAGE_CHILDREN, &usage);
  state.counters["peak_rss_mib"] = usage.ru_maxrss / 1024.0;
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_CpFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainXorWholeMapping(benchmark::State& state) {
  BigFile file;
  ResetPeakRss();
  for (auto _ : state) {
    const int fd = open(file.path.c_str(), O_RDWR | O_CLOEXEC);
    // MAP_SHARED carries the XOR through to the file, and touched pages count as resident, so the
    // peak can near 1024 MiB.
    void* view = fd >= 0 ? mmap(nullptr, kFileSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (!file.ok || view == MAP_FAILED) {
      state.SkipWithError("mapping failed");
    } else {
      XorWords(static_cast<uint8_t*>(view), kFileSize);
      munmap(view, kFileSize);
    }
    // Outside the branch because the descriptor may be open even when mapping failed.
    if (fd >= 0) close(fd);
  }
  state.counters["peak_rss_mib"] = PeakRssMib();
  state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(BM_PlainXorWholeMapping)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZEL_BENCH_RATIO("BM_ScrambleBuffer", "BM_PlainXorBuffer");
ZEL_BENCH_RATIO("BM_ScrambleBuffer", "BM_MemcpyBuffer");
ZEL_BENCH_RATIO("BM_ScrambleFileInPlace", "BM_PlainXorWholeMapping");
ZEL_BENCH_RATIO("BM_ScrambleFileInPlace", "BM_CpFile");
// The last argument must match the counter key both benchmarks set.
ZEL_BENCH_COUNTER_RATIO("BM_ScrambleFileInPlace", "BM_PlainXorWholeMapping", "peak_rss_mib");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
