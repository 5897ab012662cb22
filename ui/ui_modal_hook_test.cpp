/*
 * Runs a separate program in a temporary folder and checks the exit status and exact output of a
 * message box nobody answers.
 */
#include "ui/ui_modal_hook.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/testing/test_support.h"

namespace ui {
namespace {

TEST(UiModalHook, ABoxBeforeAnyApplicationTakesTheStandardErrorForm) {
  zel_test::TempDir dir;
  std::string output;
  int status = zel_test::RunProgram({ZEL_BIN_DIR "/ui_box_probe"}, dir.path(), &output);
  EXPECT_EQ(status, IDNO);  // the default button, nobody asked
  EXPECT_EQ(output, "zel: 启动失败\n");
}

}  // namespace
}  // namespace ui
