// The report list with 1,000,000 owner-data rows of 8 columns in 600 x 400
// pixels: setting the count, drawing the top page, scrolling to the end and
// drawing the last page; the reference is a plain QTableView over a bare
// model of the same cells painting what our list paints (no row numbers, no
// grid, our row height), and the old one the view with its defaults, in the
// same run. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include "bench/bench_ratios.h"
#include "bench/list_bench_support.h"

namespace {

constexpr int kRows = 1000000;

struct OurList : list_bench::OwnerDataList {
  OurList() : OwnerDataList("column") {}
};

int OurRowHeight() {
  static const int height = OurList().list.GetRowHeight();
  return height;
}

void BM_Ours_SetCount(benchmark::State& state) { list_bench::SetCount<OurList>(state, kRows); }
void BM_Reference_SetCount(benchmark::State& state) { list_bench::ReferenceSetCount(state, kRows, OurRowHeight()); }
void BM_OldRef_SetCount(benchmark::State& state) { list_bench::ReferenceSetCount(state, kRows, 0); }
void BM_Ours_PaintTop(benchmark::State& state) { list_bench::PaintTop<OurList>(state, kRows); }
void BM_Reference_PaintTop(benchmark::State& state) { list_bench::ReferencePaintTop(state, kRows, OurRowHeight()); }
void BM_OldRef_PaintTop(benchmark::State& state) { list_bench::ReferencePaintTop(state, kRows, 0); }
void BM_Ours_ScrollToEnd(benchmark::State& state) { list_bench::ScrollToEnd<OurList>(state, kRows); }
void BM_Reference_ScrollToEnd(benchmark::State& state) {
  list_bench::ReferenceScrollToEnd(state, kRows, OurRowHeight());
}
void BM_OldRef_ScrollToEnd(benchmark::State& state) { list_bench::ReferenceScrollToEnd(state, kRows, 0); }
void BM_Ours_PaintEnd(benchmark::State& state) { list_bench::PaintEnd<OurList>(state, kRows); }
void BM_Reference_PaintEnd(benchmark::State& state) { list_bench::ReferencePaintEnd(state, kRows, OurRowHeight()); }
void BM_OldRef_PaintEnd(benchmark::State& state) { list_bench::ReferencePaintEnd(state, kRows, 0); }

}  // namespace

BENCHMARK(BM_Ours_SetCount);
BENCHMARK(BM_Reference_SetCount);
BENCHMARK(BM_OldRef_SetCount);
BENCHMARK(BM_Ours_PaintTop);
BENCHMARK(BM_Reference_PaintTop);
BENCHMARK(BM_OldRef_PaintTop);
BENCHMARK(BM_Ours_ScrollToEnd);
BENCHMARK(BM_Reference_ScrollToEnd);
BENCHMARK(BM_OldRef_ScrollToEnd);
BENCHMARK(BM_Ours_PaintEnd);
BENCHMARK(BM_Reference_PaintEnd);
BENCHMARK(BM_OldRef_PaintEnd);

ZEL_BENCH_RATIO("BM_Ours_SetCount", "BM_Reference_SetCount");
ZEL_BENCH_RATIO("BM_Ours_PaintTop", "BM_Reference_PaintTop");
ZEL_BENCH_RATIO("BM_Ours_ScrollToEnd", "BM_Reference_ScrollToEnd");
ZEL_BENCH_RATIO("BM_Ours_PaintEnd", "BM_Reference_PaintEnd");
ZEL_BENCH_RATIO("BM_Ours_SetCount", "BM_OldRef_SetCount");
ZEL_BENCH_RATIO("BM_Ours_PaintTop", "BM_OldRef_PaintTop");
ZEL_BENCH_RATIO("BM_Ours_ScrollToEnd", "BM_OldRef_ScrollToEnd");
ZEL_BENCH_RATIO("BM_Ours_PaintEnd", "BM_OldRef_PaintEnd");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
