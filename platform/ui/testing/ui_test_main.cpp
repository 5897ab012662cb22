// Main of the window layer's tests: one application in test mode for all.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/ui_app.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // CTest sets the offscreen screen; listing the tests runs without it.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kTest);
  return RUN_ALL_TESTS();
}
