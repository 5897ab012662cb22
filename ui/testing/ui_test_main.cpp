// Main of the window layer's tests: one application in test mode for all.

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/testing/ui_unanswered_fails_test.h"
#include "ui/testing/ui_unanswered_hook.h"
#include "ui/windows/ui_app.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // CTest names the offscreen screen; listing the tests and runs by hand
  // get the same screen and fonts here.
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZEL_UI_OFFSCREEN_JSON, 0);
  setenv("FONTCONFIG_FILE", ZEL_UI_FONTS_CONF, 0);
  setenv("ZEL_SHELL_OPEN", "off", 0);
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kTest);
  // A box no driver answers fails its test at once instead of waiting.
  ui::CUnansweredModalHook unanswered(&ui::FailTheRunningTest);
  return RUN_ALL_TESTS();
}
