#pragma once
// What the programs client_start_bench runs share: each moment they reach
// goes to standard output as "<what> <ns>", nanoseconds of CLOCK_MONOTONIC,
// which the parent compares with the moment it started the process; a run
// that cannot go on ends with status 2 after a line on standard error.

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zel_bench {

inline void ReportMoment(const char* what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("%s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
}

[[noreturn]] inline void EndRun(const char* program, const char* what) {
  std::fprintf(stderr, "%s: %s\n", program, what);
  std::_Exit(2);
}

}  // namespace zel_bench
