#pragma once
// Writes a readable report when the process dies of a fault: SIGSEGV,
// SIGBUS, SIGFPE, SIGILL or SIGABRT. The report goes to
// "./crash_report/<program>_YYYY-MM-DD hh.mm.ss.txt" under the working
// directory (UTC; two crashes in one second append to one file): the
// exception code and name the signal stands for, the fault address, the
// registers and the call stack with module and symbol names. It holds no
// variable values and no memory image: they could hold passwords. The signal
// is then handed to the action installed before, or to the default one, so
// the process still ends by that signal.
//
// The handler runs on an alternate signal stack of the installing thread,
// allocates nothing and takes no lock of its own (symbol names come from
// dladdr); it runs once, as the process ends.

#include <cstdint>

class CCrashReporter {
 public:
  using PreDumpCallback = void (*)();

  // Installs the handler for the five signals (keeping the actions it
  // replaces) and readies the stack walk. False when a handler could not be
  // installed; a second call changes nothing and answers true.
  static bool Install();
  // Puts the kept actions back.
  static void Uninstall();
  // A function to run first on a crash (null for none).
  static void SetPreDumpCallback(PreDumpCallback callback);
  // Ignored: every crash derives its report path anew (above), from the
  // moment it happens, so a path named before could only be wrong.
  static void SetReportPath(const char* path);

  // Exception code and name that signal `signal` with code `si_code` stands
  // for ("ACCESS_VIOLATION" for SIGSEGV, ...).
  static uint32_t ExceptionCode(int signal, int si_code);
  static const char* ExceptionName(uint32_t code);
};
