// CMd5::Md5FileText of a 1 GiB file against `md5sum` on the same file (both
// reading it from the page cache, which the first run fills).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/codecs/md5.h"
#include "bench/bench_ratios.h"
#include "bench/codec_bench_support.h"
#include "tools/testing/test_support.h"

namespace {

constexpr uint64_t kFileSize = uint64_t{1} << 30;

// The data file, made once per run and removed at exit.
const std::string& DataFile() {
  // The directory must be declared before path, whose initializer uses it. The lambda runs once,
  // on the first call, and later calls return the same string. Calling abort skips static
  // destructors, so a failed write leaves the directory behind.
  static zel_test::TempDir dir;
  static const std::string path = [] {
    std::string name = dir / "data.bin";
    if (!codec_bench::WriteRandomFile(name, kFileSize)) {
      fprintf(stderr, "cannot write %s\n", name.c_str());
      abort();
    }
    return name;
  }();
  return path;
}

// md5sum's digest of the data file, upper case.
std::string SystemDigest(const zel_test::TempDir& dir) {
  std::string out = dir / "md5sum.txt";
  // Any failure returns an empty string, which cannot equal a digest of 32 characters, so the
  // caller's comparison fails.
  if (zel_test::RunProgramToFile({"/usr/bin/md5sum", DataFile()}, out) != 0) return "";
  char text[33] = {};
  FILE* file = fopen(out.c_str(), "rb");
  if (file == nullptr) return "";
  // md5sum prints the 32 hex digits first and the file name after them, so reading 32 bytes takes
  // the digest alone.
  size_t got = fread(text, 1, 32, file);
  fclose(file);
  std::string digest(text, got);
  std::transform(digest.begin(), digest.end(), digest.begin(), ::toupper);
  return digest;
}

void BM_Md5FileOurs(benchmark::State& state) {
  // Fetched before the loop, so making the file is not timed.
  const std::string& path = DataFile();
  CMd5 md5;
  for (auto _ : state) {
    const char* digest = md5.Md5FileText(path.c_str());
    if (digest == nullptr) state.SkipWithError("Md5FileText failed");
    benchmark::DoNotOptimize(digest);
  }
  // The check hashes the file once more with each side, after the loop, so neither pass counts in
  // the measured time.
  zel_test::TempDir dir;
  if (SystemDigest(dir) != md5.Md5FileText(path.c_str())) state.SkipWithError("digests differ");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Md5FileOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_Md5sumProgram(benchmark::State& state) {
  const std::string& path = DataFile();
  for (auto _ : state) {
    if (zel_test::RunProgramToFile({"/usr/bin/md5sum", path}, "") != 0) state.SkipWithError("md5sum failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
// Wall time is needed here because the hashing runs in a child process, whose CPU time is not the
// benchmark's own.
BENCHMARK(BM_Md5sumProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

ZEL_BENCH_RATIO("BM_Md5FileOurs", "BM_Md5sumProgram");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
