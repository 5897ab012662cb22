#pragma once
// Test-only: makes one call of the file layer's system calls fail. While a
// FaultInjector lives, every call through platform::Sys() is counted, and
// the call numbered `fail_at` (from 1) fails with `error` instead of being
// made; the others are the real calls. One injector at a time.

#include <cstdint>
#include <functional>

namespace zel_test {

class FaultInjector {
 public:
  // Counts calls and fails call number `fail_at` (0: none fails).
  FaultInjector(int64_t fail_at, int error);
  // Puts the real calls back in force.
  ~FaultInjector();
  FaultInjector(const FaultInjector&) = delete;
  FaultInjector& operator=(const FaultInjector&) = delete;

  // Calls made so far, the failed one included.
  int64_t calls() const;
  // True once the chosen call has failed.
  bool fired() const;
};

// Runs `operation` once for each call it makes, failing that call with
// `error`: `operation(n)` runs with call n failing, starting at 1, until a
// run makes fewer than n calls. `check(n, answer)` then judges the outcome
// (`answer` is what the operation returned) and typically inspects the
// files. Returns the number of failure points covered.
int64_t SweepFailures(int error, const std::function<bool()>& operation,
                      const std::function<void(int64_t failing_call, bool answer)>& check);

}  // namespace zel_test
