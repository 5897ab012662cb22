#pragma once
// Kernel thread ids, the numbers shown in lock and thread reports.

#include <cstdint>

namespace platform {

// The calling thread's kernel id (gettid); never 0.
int32_t CurrentThreadId();

// The process id.
int32_t CurrentProcessId();

}  // namespace platform
