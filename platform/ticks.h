#pragma once
// Monotonic milliseconds; 64-bit, so they never wrap.

#include <cstdint>

namespace platform {

// Milliseconds of CLOCK_MONOTONIC since an arbitrary start.
uint64_t TickCountMs();

// Sleeps the calling thread for the given milliseconds.
void SleepMs(uint32_t ms);

// Gives up the rest of the calling thread's time slice.
void YieldThread();

}  // namespace platform
