/*
 * Replaces the global operator new and delete with malloc and free, and lets one chosen allocation
 * fail. AllocationCountdown arms thread-local counters that Allocate consults, and
 * SweepAllocationFailures moves the failure point forward run by run.
 */
#include "host/testing/countdown_new.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool armed = false;
thread_local int64_t made = 0;
thread_local int64_t failing = 0;
thread_local bool failed = false;

void* Allocate(std::size_t size) {
  // Unarmed allocations are not counted. Equality makes a single one fail: with fail_at 3, the
  // third throws and the fourth is served.
  if (armed && ++made == failing) {
    failed = true;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory.
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace zel_test {

AllocationCountdown::AllocationCountdown(int64_t fail_at) {
  made = 0;
  failing = fail_at;
  failed = false;
  armed = true;
}

AllocationCountdown::~AllocationCountdown() { armed = false; }

// Reads the thread's flag, so ask on the arming thread before another countdown resets it.
bool AllocationCountdown::fired() const { return failed; }

// An operation making two allocations fails at n = 1 and 2, completes at 3, and yields 2. It must
// catch std::bad_alloc itself.
int64_t SweepAllocationFailures(const std::function<bool()>& operation,
                                const std::function<void(int64_t failing_allocation, bool answer)>& check) {
  int64_t covered = 0;
  for (int64_t n = 1;; ++n) {
    bool answer = false;
    bool fired = false;
    {
      // The scope disarms before check runs, so check's own allocations are served.
      AllocationCountdown countdown(n);
      answer = operation();
      fired = countdown.fired();
    }
    if (!fired) break;
    check(n, answer);
    covered = n;
  }
  return covered;
}

}  // namespace zel_test
