// Main of the gui tests: one window-layer application in test mode for all,
// on the offscreen screen with the program's fonts.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/testing/ui_unanswered_fails_test.h"
#include "ui/testing/ui_unanswered_hook.h"
#include "ui/windows/ui_app.h"

// The screen of the program's tests under CTest, given by its build; run by
// hand the program picks the same one.
#ifndef ZEL_TEST_QPA_PLATFORM
#define ZEL_TEST_QPA_PLATFORM "offscreen"
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", ZEL_TEST_QPA_PLATFORM, 0);
  setenv("FONTCONFIG_FILE", ZEL_SOURCE_DIR "/runtime/files/fonts.conf", 0);
  setenv("ZEL_SHELL_OPEN", "off", 0);
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kTest);
  // A box no driver answers fails its test at once instead of waiting.
  ui::CUnansweredModalHook unanswered(&ui::FailTheRunningTest);
  return RUN_ALL_TESTS();
}
