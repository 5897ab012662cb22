// Appending 100-byte lines to a new file through CMapFileWriter (the log
// and journal settings: window 2 MiB, initial size 512 KiB) against two
// references: write() of each line, which like the mapping keeps every line
// appended so far when the process is killed, and fwrite with a 64 KiB
// stream buffer, which does not. Each includes creating and closing the file.
//
// The ratios are of the medians of three repetitions of the 1,000,000-line
// cases (--benchmark_repetitions=3 --benchmark_filter=/1000000).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/mapped/map_file_writer.h"
#include "bench/bench_ratios.h"
#include "tools/testing/test_support.h"

namespace {

constexpr int kLineSize = 100;

// One line of the test: a number, filler and CR LF.
void MakeLine(char* line, int64_t number) {
  memset(line, 'x', kLineSize);
  int written = snprintf(line, kLineSize, "%012lld\t", static_cast<long long>(number));
  line[written] = 'x';
  line[kLineSize - 2] = '\r';
  line[kLineSize - 1] = '\n';
}

void BM_MapFileWriterAppend(benchmark::State& state) {
  zel_test::TempDir dir;
  std::string path = dir / "journal.act";
  const int64_t lines = state.range(0);
  char line[kLineSize];
  MakeLine(line, 1);
  for (auto _ : state) {
    unlink(path.c_str());
    CMapFileWriter writer(0x200000, 0x80000);
    if (!writer.Open(path.c_str(), true)) state.SkipWithError("open failed");
    for (int64_t i = 0; i < lines; ++i) {
      line[0] = static_cast<char>('0' + i % 10);
      writer.Write(line, kLineSize);
    }
    if (!writer.Close()) state.SkipWithError("close failed");
  }
  state.SetBytesProcessed(state.iterations() * lines * kLineSize);
}
BENCHMARK(BM_MapFileWriterAppend)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WritePerLineAppend(benchmark::State& state) {
  zel_test::TempDir dir;
  std::string path = dir / "journal.act";
  const int64_t lines = state.range(0);
  char line[kLineSize];
  MakeLine(line, 1);
  for (auto _ : state) {
    unlink(path.c_str());
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) state.SkipWithError("open failed");
    for (int64_t i = 0; i < lines; ++i) {
      line[0] = static_cast<char>('0' + i % 10);
      if (write(fd, line, kLineSize) != kLineSize) state.SkipWithError("write failed");
    }
    if (close(fd) != 0) state.SkipWithError("close failed");
  }
  state.SetBytesProcessed(state.iterations() * lines * kLineSize);
}
BENCHMARK(BM_WritePerLineAppend)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FwriteAppend(benchmark::State& state) {
  zel_test::TempDir dir;
  std::string path = dir / "journal.act";
  const int64_t lines = state.range(0);
  char line[kLineSize];
  MakeLine(line, 1);
  std::vector<char> buffer(0x10000);
  for (auto _ : state) {
    unlink(path.c_str());
    FILE* file = fopen(path.c_str(), "ab");
    if (file == nullptr) state.SkipWithError("open failed");
    setvbuf(file, buffer.data(), _IOFBF, buffer.size());
    for (int64_t i = 0; i < lines; ++i) {
      line[0] = static_cast<char>('0' + i % 10);
      fwrite(line, 1, kLineSize, file);
    }
    if (fclose(file) != 0) state.SkipWithError("close failed");
  }
  state.SetBytesProcessed(state.iterations() * lines * kLineSize);
}
BENCHMARK(BM_FwriteAppend)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

ZEL_BENCH_RATIO("BM_MapFileWriterAppend/1000000", "BM_WritePerLineAppend/1000000");
ZEL_BENCH_RATIO("BM_MapFileWriterAppend/1000000", "BM_FwriteAppend/1000000");
ZEL_BENCH_RATIO("BM_MapFileWriterAppend/10000", "BM_WritePerLineAppend/10000");
ZEL_BENCH_RATIO("BM_MapFileWriterAppend/10000", "BM_FwriteAppend/10000");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
