#pragma once
// The check every harness of this folder makes of a property: a failed one
// ends the process with a message, so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

namespace zel_fuzz {

// Ends the process (abort) with `what` on standard error unless `holds`.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace zel_fuzz
