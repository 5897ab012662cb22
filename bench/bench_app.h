#pragma once
// The window layer's application of a benchmark program, made at the first
// call with `name` as the program name and never destroyed: at exit the
// toolkit's own statics are gone before it.

#include <string>

#include "ui/windows/ui_app.h"

namespace zel_bench {

inline ui::CUiApp& BenchApp(const char* name) {
  static int argc = 1;
  static std::string program = name;
  static char* argv[] = {program.data(), nullptr};
  static auto* app = new ui::CUiApp(argc, argv, ui::CUiApp::Mode::kTest);
  return *app;
}

}  // namespace zel_bench
