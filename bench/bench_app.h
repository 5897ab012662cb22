#pragma once
// The window layer's application of a benchmark program, made at the first
// call with `name` as the program name and never destroyed: at exit the
// toolkit's own statics are gone before it. Nobody sits at a benchmark's
// screen: a message box, a pop-up menu or a colour or file choice ends the
// run at once, as failed, naming what was asked, where it would wait for a
// click nobody makes.

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/testing/ui_unanswered_hook.h"
#include "ui/windows/ui_app.h"

namespace zel_bench {

// Ends the run: `what` was asked of nobody.
[[noreturn]] inline void EndUnanswered(const std::string& what) {
  std::fprintf(stderr, "%s: nobody answers the %s: the run failed\n", program_invocation_short_name, what.c_str());
  std::fflush(stderr);
  std::abort();
}

inline ui::CUiApp& BenchApp(const char* name) {
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  static auto* app = new ui::CUiApp(argc, argv, ui::CUiApp::Mode::kTest);
  static auto* unanswered = new ui::CUnansweredModalHook(&EndUnanswered);
  (void)unanswered;
  return *app;
}

}  // namespace zel_bench
