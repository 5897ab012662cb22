// A program that installs the crash reporter and then dies the way its
// argument says: "segv" writes through a null pointer, "abort" aborts.
// Run it with ASAN_OPTIONS=handle_segv=0:handle_abort=0 in a sanitizer build,
// so that the sanitizer does not take the signal first.

#include <cstdlib>
#include <cstring>

#include "base/system/crash_reporter.h"

extern "C" {

// Exported (the program is linked with its symbols visible) so that the
// report can name them.
__attribute__((noinline, no_sanitize_undefined, no_sanitize_address)) void CrashProbeDereference(int* target) {
  *static_cast<volatile int*>(target) = 1;
}

__attribute__((noinline)) void CrashProbeMiddle(int* target) {
  CrashProbeDereference(target);
  __asm__ volatile("");  // keeps the call from becoming a jump
}

__attribute__((noinline)) void CrashProbeOuter(int* target) {
  CrashProbeMiddle(target);
  __asm__ volatile("");
}
}

int main(int argc, char** argv) {
  if (!CCrashReporter::Install()) return 2;
  if (argc > 1 && std::strcmp(argv[1], "abort") == 0) std::abort();
  int* volatile target = nullptr;
  CrashProbeOuter(target);
  return 0;
}
