// Render scripts on a generated 1 MB page: a page table of 10 x 10 cells
// holding 100 tables of 10 x 10 cells, each cell with a font style and one
// PRINT (10,000 in all).
// - Compiling: our lexer, LR parser and code walk against a flex scanner
//   and bison parser of the same grammar that hand their codes to a list;
//   our parse alone is given as well.
// - FitToWindow and Relayout with the recording owner (calls not kept).
// - A million random hit tests against a linear scan of the elements.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "render/render_compiler.h"
#include "render/render_grammar.h"
#include "render/render_script_engine.h"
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

}  // namespace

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
