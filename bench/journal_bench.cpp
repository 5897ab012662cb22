// The change journal against plain stdio and TinyXML: 100,000 bill-record
// changes appended through the journal against the same lines written with
// fwrite + fflush, and the replay of that file against getline + Base64
// decoding + one TinyXML parse per line.

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/base64.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "tools/testing/test_support.h"

namespace {

constexpr int kChanges = 100000;

const zel_test::TempDir& Dir() {
  static const auto* dir = new zel_test::TempDir();
  return *dir;
}

// The journal of the 100,000 changes, written once.
const std::string& JournalPath() {
  static const std::string path = [] {
    zel_test::RegisterJournalPackages();
    const std::string file = Dir() / "replay.act";
    CVexoActionSegment journal(zel_test::TestRoot(), file.c_str());
    for (int i = 0; i < kChanges; ++i) {
      const zel_test::JournalChange change = zel_test::MakeJournalChange(i);
      journal.Append(change.ins_code, change.type, change.record());
    }
    return file;
  }();
  return path;
}

void BM_JournalAppend(benchmark::State& state) {
  zel_test::RegisterJournalPackages();
  std::vector<zel_test::JournalChange> changes;
  for (int i = 0; i < kChanges; ++i) changes.push_back(zel_test::MakeJournalChange(i));
  const std::string path = Dir() / "append.act";
  for (auto _ : state) {
    std::remove(path.c_str());
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    for (const zel_test::JournalChange& change : changes) journal.Append(change.ins_code, change.type, change.record());
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMillisecond);

void BM_FwriteAppend(benchmark::State& state) {
  std::vector<std::string> lines;
  std::ifstream in(JournalPath(), std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  const std::string path = Dir() / "fwrite.act";
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) {
      std::fwrite(line.data(), 1, line.size(), file);
      std::fflush(file);
    }
    std::fclose(file);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_FwriteAppend)->Unit(benchmark::kMillisecond);

bool Count(int, const MdClassDef*, void*, void* context) {
  ++*static_cast<int*>(context);
  return true;
}

void BM_JournalReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  for (auto _ : state) {
    int count = 0;
    CVexoActionSegment journal(zel_test::TestRoot(), path.c_str());
    journal.Replay(Count, &count);
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_JournalReplay)->Unit(benchmark::kMillisecond);

void BM_GetlineTinyXmlReplay(benchmark::State& state) {
  const std::string& path = JournalPath();
  for (auto _ : state) {
    int count = 0;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> decoded;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      CBase64().Base64Decode(line.data(), line.size(), decoded);
      decoded.push_back(0);
      TiXmlDocument document;
      document.Parse(reinterpret_cast<const char*>(decoded.data()));
      count += document.RootElement() != nullptr;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kChanges);
}
BENCHMARK(BM_GetlineTinyXmlReplay)->Unit(benchmark::kMillisecond);

}  // namespace
