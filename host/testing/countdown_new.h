#pragma once
// Test-only: a countdown operator new, linked into a test program (never a
// library). While armed on a thread, that thread's allocation number
// `fail_at` (from 1) throws std::bad_alloc; other threads and every other
// allocation are served as usual.

#include <cstdint>
#include <functional>

namespace zel_test {

class AllocationCountdown {
 public:
  // Arms the countdown on the calling thread.
  explicit AllocationCountdown(int64_t fail_at);
  // Disarms it.
  ~AllocationCountdown();
  AllocationCountdown(const AllocationCountdown&) = delete;
  AllocationCountdown& operator=(const AllocationCountdown&) = delete;

  // True once the chosen allocation has failed.
  bool fired() const;
};

// Runs `operation` with allocation n failing, for n = 1, 2, ... until a run
// makes fewer than n allocations; `check(n, answer)` judges each failed run.
// Returns the number of failure points covered.
int64_t SweepAllocationFailures(const std::function<bool()>& operation,
                                const std::function<void(int64_t failing_allocation, bool answer)>& check);

}  // namespace zel_test
