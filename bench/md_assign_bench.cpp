// assign of a bill record through its class descriptor against an inline
// copy of its 92 bytes, and create/destroy against calloc/free.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/bench_ratios.h"
#include "md/accounting_db_def.h"

namespace {

TB_BillRecord SampleBill() {
  TB_BillRecord bill;
  bill.id = 42;
  bill.money = -12.5;
  bill.entity_flag = FLAG_BY_AUTOMATION;
  std::strcpy(bill.comment, "lunch");
  return bill;
}

void BM_AssignThroughDescriptor(benchmark::State& state) {
  const MdClassDef* type = MdClassOf<TB_BillRecord>();
  benchmark::DoNotOptimize(type);  // the call goes through the descriptor's pointer
  TB_BillRecord source = SampleBill();
  TB_BillRecord target;
  for (auto _ : state) {
    type->assign(&target, &source);
    // Passing out the address and clobbering memory make the compiler treat the target as read on
    // every iteration, so it cannot drop or merge the copies.
    benchmark::DoNotOptimize(&target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AssignThroughDescriptor);

void BM_InlineCopy92Bytes(benchmark::State& state) {
  TB_BillRecord source = SampleBill();
  TB_BillRecord target;
  for (auto _ : state) {
    // The size is a compile-time constant, so the compiler can expand the copy in place without a
    // call.
    std::memcpy(&target, &source, sizeof(TB_BillRecord));
    benchmark::DoNotOptimize(&target);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InlineCopy92Bytes);

void BM_CreateDestroy(benchmark::State& state) {
  const MdClassDef* type = MdClassOf<TB_BillRecord>();
  // Hides the pointer's value, so create and destroy stay indirect calls through the descriptor.
  benchmark::DoNotOptimize(type);
  for (auto _ : state) {
    void* record = type->create();
    benchmark::DoNotOptimize(record);
    // Each record is released in the iteration that made it, through the same descriptor, so
    // memory does not grow with the iteration count.
    type->destroy(record);
  }
}
BENCHMARK(BM_CreateDestroy);

void BM_CallocFree(benchmark::State& state) {
  for (auto _ : state) {
    void* record = std::calloc(1, sizeof(TB_BillRecord));
    // Without this use of the pointer the compiler may remove the calloc and free pair and time an
    // empty loop.
    benchmark::DoNotOptimize(record);
    std::free(record);
  }
}
BENCHMARK(BM_CallocFree);

}  // namespace

ZEL_BENCH_RATIO("BM_AssignThroughDescriptor", "BM_InlineCopy92Bytes");
ZEL_BENCH_RATIO("BM_CreateDestroy", "BM_CallocFree");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
