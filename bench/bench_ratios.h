#pragma once
// Ratios of benchmarks run in the same program: a benchmark file names the
// pairs it compares (ZEL_BENCH_RATIO) and runs through RunWithRatios, which
// prints the usual console report and then, for each pair, both real times
// per iteration (the median of the repetitions, when there are several) and
// ours divided by the reference. A pair may compare a user counter in place
// of the time (ZEL_BENCH_COUNTER_RATIO: a percentile, a peak memory).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_folders.h"

namespace zel_bench {

struct RatioPair {
  std::string ours;
  std::string reference;
  std::string counter;  // empty: the real time
};

inline std::vector<RatioPair>& RatioPairs() {
  static std::vector<RatioPair> pairs;
  return pairs;
}

// Names benchmark `ours` to be compared with `reference`; each name is the
// function name, with "/<arg>" for an argument. Answers 0 for a static.
inline int AddRatio(const char* ours, const char* reference) {
  RatioPairs().push_back({ours, reference, ""});
  return 0;
}

// The same for user counter `counter` of both benchmarks.
inline int AddCounterRatio(const char* ours, const char* reference, const char* counter) {
  RatioPairs().push_back({ours, reference, counter});
  return 0;
}

// The console report that also keeps every run's real time in seconds.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name != "median") continue;
        medians_[name] = seconds;
        for (const auto& [counter, value] : run.counters) medians_[name + "#" + counter] = value.value;
      } else {
        samples_[name].push_back(seconds);
        for (const auto& [counter, value] : run.counters) samples_[name + "#" + counter].push_back(value.value);
      }
    }
  }

  // The median time of `name` in seconds (or of its counter, as
  // "name#counter"), or a negative number if it did not run.
  double Median(const std::string& name) const {
    if (auto found = medians_.find(name); found != medians_.end()) return found->second;
    auto found = samples_.find(name);
    if (found == samples_.end() || found->second.empty()) return -1;
    std::vector<double> sorted = found->second;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }

  void PrintRatios() const {
    if (RatioPairs().empty()) return;
    std::printf("\n%-44s %-44s %12s %12s %8s\n", "ours", "reference", "ours ms", "ref ms", "ratio");
    for (const RatioPair& pair : RatioPairs()) {
      const std::string key = pair.counter.empty() ? "" : "#" + pair.counter;
      const double ours = Median(pair.ours + key);
      const double reference = Median(pair.reference + key);
      if (ours < 0 || reference <= 0) continue;
      // Times are printed in milliseconds, counters as they are.
      const double scale = pair.counter.empty() ? 1e3 : 1;
      std::printf("%-44s %-44s %12.3f %12.3f %7.2fx%s%s\n", pair.ours.c_str(), pair.reference.c_str(), ours * scale,
                  reference * scale, ours / reference, pair.counter.empty() ? "" : "  ", pair.counter.c_str());
    }
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, std::vector<double>> samples_;
};

// The body of a benchmark program's main: runs the benchmarks the command
// line picks, then prints the ratios of the named pairs and removes the
// folders the benchmarks made (bench_folders.h).
inline int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  UseOwnRuntimeFolder();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  std::fflush(stdout);
  benchmark::Shutdown();
  RemoveFoldersMade();
  return 0;
}

}  // namespace zel_bench

#define ZEL_BENCH_RATIO_CONCAT2(a, b) a##b
#define ZEL_BENCH_RATIO_CONCAT(a, b) ZEL_BENCH_RATIO_CONCAT2(a, b)
// Compares benchmark `ours` with `reference` (names as strings).
#define ZEL_BENCH_RATIO(ours, reference)                                                 \
  [[maybe_unused]] static const int ZEL_BENCH_RATIO_CONCAT(zel_bench_ratio_, __LINE__) = \
      zel_bench::AddRatio(ours, reference)
// Compares user counter `counter` of benchmarks `ours` and `reference`.
#define ZEL_BENCH_COUNTER_RATIO(ours, reference, counter)                                \
  [[maybe_unused]] static const int ZEL_BENCH_RATIO_CONCAT(zel_bench_ratio_, __LINE__) = \
      zel_bench::AddCounterRatio(ours, reference, counter)
