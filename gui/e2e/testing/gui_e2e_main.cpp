// Main of gui_e2e. Run as the tests (the default) it is the gui tests' main;
// run as "gui_e2e --client-run <run> <artefact folder> [arguments]" from a
// copy of the program folder it is one run of the client, driven from
// inside, with the arguments on its command line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gui/e2e/testing/e2e_session.h"
#include "ui/testing/ui_unanswered_fails_test.h"
#include "ui/testing/ui_unanswered_hook.h"
#include "ui/windows/ui_app.h"

// The screen of the program's tests under CTest, given by its build; run by
// hand the program picks the same one.
#ifndef ZEL_TEST_QPA_PLATFORM
#define ZEL_TEST_QPA_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
  if (argc >= 4 && std::strcmp(argv[1], "--client-run") == 0)
    return gui_e2e::RunClientChild(argv[2], argv[3], argv[0], argc - 4, argv + 4);
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", ZEL_TEST_QPA_PLATFORM, 0);
  setenv("FONTCONFIG_FILE", ZEL_SOURCE_DIR "/runtime/files/fonts.conf", 0);
  setenv("ZEL_SHELL_OPEN", "off", 0);
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kTest);
  // A box no driver answers fails its test at once instead of waiting.
  ui::CUnansweredModalHook unanswered(&ui::FailTheRunningTest);
  return RUN_ALL_TESTS();
}
