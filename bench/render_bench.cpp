// Render scripts on a generated 1 MB page: a page table of 10 x 10 cells
// holding 100 tables of 10 x 10 cells, each cell with a font style and one
// PRINT (10,000 in all).
// - Compiling: our lexer, LR parser and code walk against a flex scanner
//   and bison parser of the same grammar that hand their codes to a list;
//   our parse alone is given as well.
// - FitToWindow and Relayout with the recording owner (calls not kept).
// - A million random hit tests against a linear scan of the elements.
// - Growth on hostile input at 1x, 4x and 16x size, time and peak heap:
//   lexing an unclosed string full of escaped quotes, compiling and running
//   a page of many sibling tables, and indexing many elements whose edges
//   all differ. Each should grow about linearly (at most about 5x per 4x).
// The table at the end gives ours over the references and each growth step
// (the larger size over the one 4x smaller) in time and peak heap. Freed
// memory stays with the allocator (see main), so each size is timed alike.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "bench_ratios.h"
#include "render/engine/render_script_engine.h"
#include "render/script/render_compiler.h"
#include "render/script/render_grammar.h"
#include "render/testing/recording_render_owner.h"
#include "render_reference.h"

namespace {

constexpr int kSide = 10;
constexpr RenderRect kWindow{0, 0, 2000, 2000};

std::string InnerTable(int t) {
  std::string name = "t" + std::to_string(t);
  std::string script = "table = \"" + name + "\" : { row [10] = ";
  for (int r = 0; r < kSide; ++r) script += r > 0 ? ", {10, 1}" : "{10, 1}";
  script += ";\n";
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      std::string at = std::to_string(r) + "_" + std::to_string(c);
      script += "  cell [" + std::to_string(r) + "][" + std::to_string(c) + "] = {10, 1}, { font = {\"宋体\", " +
                std::to_string(9 + c) + ", \"TXT_LEFT TXT_VCENTER\"}; print(\"" + name + " cell " + at +
                "\", onclick=\"act_" + name + "_" + at + "\"); };\n";
    }
  }
  return script + "};\n";
}

std::string MakePage() {
  std::string script =
      "element = {\"ELE_HOT_TRACK|ELE_ACT_CLICK\"};\nlayer = \"page\" : table = \"page\" : { row [10] = ";
  for (int r = 0; r < kSide; ++r) script += r > 0 ? ", {10, 1}" : "{10, 1}";
  script += ";\n";
  for (int r = 0; r < kSide; ++r) {
    for (int c = 0; c < kSide; ++c) {
      script += "cell [" + std::to_string(r) + "][" + std::to_string(c) + "] = {10, 1}, {\n" +
                InnerTable(r * kSide + c) + "};\n";
    }
  }
  return script + "};\n";
}

const std::string& Page() {
  static const std::string page = MakePage();
  return page;
}

std::vector<std::pair<int, RsView>>* g_reference_codes = nullptr;

void CompileOurs(benchmark::State& state) {
  BuildRenderGrammar();
  const std::string& page = Page();
  RenderLexResult lex;
  CLRParser parser(RenderGrammarTables(), RenderScriptLex, reinterpret_cast<intptr_t>(&lex), false);
  size_t entries = 0;
  // One list, emptied per compile, as the engine keeps its own.
  RenderInstructionList out;
  for (auto _ : state) {
    out.Clear();
    if (!CompileRenderScript(parser, &lex, page.data(), static_cast<int>(page.size()), out, false)) {
      state.SkipWithError("the page did not compile");
      break;
    }
    entries = out.entries().size();
    benchmark::DoNotOptimize(out.entries().data());
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void ParseOurs(benchmark::State& state) {
  BuildRenderGrammar();
  const std::string& page = Page();
  RenderLexResult lex;
  CLRParser parser(RenderGrammarTables(), RenderScriptLex, reinterpret_cast<intptr_t>(&lex), false);
  for (auto _ : state) {
    if (!parser.Parse(page.data(), static_cast<int>(page.size()), false)) {
      state.SkipWithError("the page did not parse");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void CompileFlexBison(benchmark::State& state) {
  std::string buffer = Page();
  buffer.append(2, '\0');
  std::vector<std::pair<int, RsView>> codes;
  g_reference_codes = &codes;
  for (auto _ : state) {
    codes.clear();
    if (RsParseBuffer(buffer.data(), buffer.size() - 2) != 0) {
      state.SkipWithError("the reference did not parse the page");
      break;
    }
  }
  g_reference_codes = nullptr;
  if (codes.empty()) state.SkipWithError("the reference did not parse the page");
  state.counters["codes"] = static_cast<double>(codes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (buffer.size() - 2)));
}

struct LoadedPage {
  LoadedPage() {
    owner.SetRect(kWindow);
    owner.SetKeepCalls(false);
    engine.SetOwner(&owner);
    ok = engine.Compile(Page().data(), static_cast<int>(Page().size())) && engine.Relayout();
  }
  CRecordingRenderOwner owner;
  CRenderScriptEngine engine;
  bool ok = false;
};

void FitToWindow(benchmark::State& state) {
  LoadedPage page;
  if (!page.ok) state.SkipWithError("the page did not load");
  for (auto _ : state) benchmark::DoNotOptimize(page.engine.FitToWindow());
}

void Relayout(benchmark::State& state) {
  LoadedPage page;
  if (!page.ok) state.SkipWithError("the page did not load");
  for (auto _ : state) benchmark::DoNotOptimize(page.engine.Relayout());
  state.counters["elements"] = static_cast<double>(page.engine.printed_elements().size());
}

std::vector<std::pair<int32_t, int32_t>> RandomPoints() {
  std::mt19937 random(21);
  std::uniform_int_distribution<int32_t> coordinate(-10, kWindow.right + 10);
  std::vector<std::pair<int32_t, int32_t>> points(1000000);
  for (auto& point : points) point = {coordinate(random), coordinate(random)};
  return points;
}

// The latest element with left < x <= right and top < y <= bottom.
const PrintedElement* LinearHit(const std::vector<PrintedElement>& elements, int32_t x, int32_t y) {
  for (size_t i = elements.size(); i-- > 0;) {
    const RenderRect& b = elements[i].bounds;
    if (b.left < x && x <= b.right && b.top < y && y <= b.bottom) return &elements[i];
  }
  return nullptr;
}

void HitTestIndex(benchmark::State& state) {
  LoadedPage page;
  auto points = RandomPoints();
  for (auto _ : state) {
    for (auto [x, y] : points) benchmark::DoNotOptimize(page.engine.HitTest(x, y));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}

void HitTestLinear(benchmark::State& state) {
  LoadedPage page;
  auto points = RandomPoints();
  for (auto _ : state) {
    for (auto [x, y] : points) benchmark::DoNotOptimize(LinearHit(page.engine.printed_elements(), x, y));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * points.size()));
}

// The heap in use and its peak, counted by the operator new below.
std::atomic<int64_t> g_heap_in_use{0};
std::atomic<int64_t> g_heap_peak{0};

void NoteAllocated(void* p) {
  if (p == nullptr) return;
  int64_t now = g_heap_in_use += static_cast<int64_t>(malloc_usable_size(p));
  int64_t peak = g_heap_peak.load();
  while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {
  }
}

// Peak heap above what was in use when it was made, in MB.
class HeapPeak {
 public:
  HeapPeak() : base_(g_heap_in_use.load()) { g_heap_peak = base_; }
  double Megabytes() const { return static_cast<double>(g_heap_peak.load() - base_) / 1e6; }

 private:
  int64_t base_;
};

constexpr int kGrowth[] = {1, 4, 16};

// '"' then `escapes` escaped quotes and nothing to close the string.
void LexUnclosedString(benchmark::State& state) {
  std::string text = "\"";
  for (int64_t i = 0; i < state.range(0) * 25000; ++i) text += "\\\"";
  HeapPeak heap;
  int64_t tokens = 0;
  for (auto _ : state) {
    RenderLexResult lex;
    CLRScanState scan{text.data(), static_cast<int>(text.size()), 0, 0, reinterpret_cast<intptr_t>(&lex)};
    tokens = 0;
    while (scan.scan_remaining > 0) {
      scan.token_length = 0;
      if (RenderScriptLex(&scan) < 0) break;
      scan.scan_cursor += scan.token_length;
      scan.scan_remaining -= scan.token_length;
      ++tokens;
    }
  }
  state.counters["KB"] = static_cast<double>(text.size()) / 1e3;
  state.counters["tokens"] = static_cast<double>(tokens);
  state.counters["peak_MB"] = heap.Megabytes();
}

// A layer of `count` sibling tables, each of one cell with one PRINT.
std::string ManyTablesPage(int64_t count) {
  std::string script = "layer = \"L\" :\n";
  for (int64_t t = 0; t < count; ++t) {
    script += "table = \"t" + std::to_string(t) + "\" : { row [0] = {10}; cell [0][0] = {10}, { print(\"x\"); }; };\n";
  }
  return script;
}

void CompileManyTables(benchmark::State& state) {
  const std::string page = ManyTablesPage(state.range(0) * 5000);
  CRecordingRenderOwner owner;
  owner.SetRect(kWindow);
  owner.SetKeepCalls(false);
  HeapPeak heap;
  size_t tables = 0;
  for (auto _ : state) {
    CRenderScriptEngine engine;
    engine.SetOwner(&owner);
    if (!engine.Compile(page.data(), static_cast<int>(page.size())) || !engine.Relayout()) {
      state.SkipWithError("the page did not load");
      break;
    }
    tables = engine.tables().size();
  }
  state.counters["tables"] = static_cast<double>(tables);
  state.counters["peak_MB"] = heap.Megabytes();
}

// One table of `count` rows, row i 1 + i % 7 high with one cell 1 + i wide:
// every element has edges of its own on both axes.
std::string ManyEdgesPage(int64_t count) {
  std::string script = "layer = \"L\" : table = \"t\" : { row [0] = ";
  for (int64_t r = 0; r < count; ++r) script += (r > 0 ? ", {" : "{") + std::to_string(1 + r % 7) + "}";
  script += ";\n";
  for (int64_t r = 0; r < count; ++r) {
    script += "cell [" + std::to_string(r) + "][0] = {" + std::to_string(1 + r) + "}, { print(\"x\"); };\n";
  }
  return script + "};\n";
}

void IndexManyEdges(benchmark::State& state) {
  const std::string page = ManyEdgesPage(state.range(0) * 2500);
  CRecordingRenderOwner owner;
  owner.SetRect({0, 0, 1 << 30, 1 << 30});
  owner.SetKeepCalls(false);
  CRenderScriptEngine engine;
  engine.SetOwner(&owner);
  if (!engine.Compile(page.data(), static_cast<int>(page.size())) || !engine.Relayout()) {
    state.SkipWithError("the page did not load");
    return;
  }
  RenderHotIndex index;
  HeapPeak heap;
  for (auto _ : state) {
    index.Build(engine.printed_elements());
    benchmark::DoNotOptimize(index.HitTest(1, 1));
  }
  state.counters["elements"] = static_cast<double>(engine.printed_elements().size());
  state.counters["x_edges"] = static_cast<double>(index.x_edges().size());
  state.counters["peak_MB"] = heap.Megabytes();
}

}  // namespace

// Replaces the global allocation functions to count the heap; GCC takes the
// free of memory that operator new allocated with malloc for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  NoteAllocated(p);
  return p;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  g_heap_in_use -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}

void operator delete(void* p, size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

extern "C" void RsCode(int code, RsView view) {
  if (g_reference_codes != nullptr) g_reference_codes->emplace_back(code, view);
}

BENCHMARK(CompileOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(CompileFlexBison)->Unit(benchmark::kMillisecond);
BENCHMARK(FitToWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(Relayout)->Unit(benchmark::kMillisecond);
BENCHMARK(HitTestIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(HitTestLinear)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LexUnclosedString)
    ->ArgName("x")
    ->Arg(kGrowth[0])
    ->Arg(kGrowth[1])
    ->Arg(kGrowth[2])
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CompileManyTables)
    ->ArgName("x")
    ->Arg(kGrowth[0])
    ->Arg(kGrowth[1])
    ->Arg(kGrowth[2])
    ->Unit(benchmark::kMillisecond);
BENCHMARK(IndexManyEdges)
    ->ArgName("x")
    ->Arg(kGrowth[0])
    ->Arg(kGrowth[1])
    ->Arg(kGrowth[2])
    ->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("CompileOurs", "CompileFlexBison");
ZEL_BENCH_RATIO("HitTestIndex", "HitTestLinear");
ZEL_BENCH_RATIO("LexUnclosedString/x:4", "LexUnclosedString/x:1");
ZEL_BENCH_RATIO("LexUnclosedString/x:16", "LexUnclosedString/x:4");
ZEL_BENCH_RATIO("CompileManyTables/x:4", "CompileManyTables/x:1");
ZEL_BENCH_RATIO("CompileManyTables/x:16", "CompileManyTables/x:4");
ZEL_BENCH_COUNTER_RATIO("CompileManyTables/x:4", "CompileManyTables/x:1", "peak_MB");
ZEL_BENCH_COUNTER_RATIO("CompileManyTables/x:16", "CompileManyTables/x:4", "peak_MB");
ZEL_BENCH_RATIO("IndexManyEdges/x:4", "IndexManyEdges/x:1");
ZEL_BENCH_RATIO("IndexManyEdges/x:16", "IndexManyEdges/x:4");

int main(int argc, char** argv) {
  // Every size runs in memory the allocator keeps between iterations. By
  // default glibc maps a block of over 32 MB afresh and unmaps it when
  // freed, so only the largest sizes would pay the kernel's first touch of
  // every page on every iteration, and the growth steps would compare
  // unlike costs.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  return zel_bench::RunWithRatios(argc, argv);
}
