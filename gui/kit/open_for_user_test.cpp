// Opening a program document for the user: which targets become full paths,
// the desktop's opener found on the PATH, and the box when there is none.

#include "gui/kit/open_for_user.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/shell_open.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

namespace fs = std::filesystem;

TEST(DocumentTarget, WebAddressesStayAndDocumentsBecomeFullPaths) {
  const std::string here = fs::current_path().string();
  const struct {
    const char* target;
    std::string expected;
  } kCases[] = {
      {"", ""},
      {"http://127.0.0.1/history.html", "http://127.0.0.1/history.html"},
      {"file:///opt/zel/doc/a.html", "file:///opt/zel/doc/a.html"},
      {"./doc/tutorial.html", here + "/doc/tutorial.html"},
      {"doc/../doc/history.html", here + "/doc/history.html"},
  };
  for (const auto& c : kCases) EXPECT_EQ(DocumentTarget(c.target), c.expected) << c.target;
}

// The real opener path: no recording hook and the switch of the tests off,
// with PATH holding only `bin`.
class OpenForUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_hook_ = platform::SetShellOpenHook(nullptr);
    const char* path = std::getenv("PATH");
    old_path_ = path != nullptr ? path : "";
    const char* shell_open = std::getenv("ZEL_SHELL_OPEN");
    old_shell_open_ = shell_open != nullptr ? shell_open : "";
    unsetenv("ZEL_SHELL_OPEN");
    setenv("PATH", bin_.path().c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", old_path_.c_str(), 1);
    if (!old_shell_open_.empty()) setenv("ZEL_SHELL_OPEN", old_shell_open_.c_str(), 1);
    platform::SetShellOpenHook(previous_hook_);
  }

  // A stand-in "xdg-open" that writes its argument into `record`.
  void InstallStandInOpener(const std::string& record) {
    const std::string opener = bin_ / "xdg-open";
    ASSERT_TRUE(zel_test::WriteTextFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + record + "\"\n"));
    ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
  }

  ui::CUiTestDriver driver_;
  zel_test::TempDir bin_;
  std::string old_path_;
  std::string old_shell_open_;
  platform::ShellOpenHook previous_hook_ = nullptr;
};

TEST_F(OpenForUserTest, TheOpenerOnThePathGetsTheTarget) {
  const std::string record = bin_ / "opened.txt";
  InstallStandInOpener(record);
  const std::string target = DocumentTarget("./doc/tutorial.html");
  EXPECT_TRUE(OpenForUser(nullptr, target));
  // The opener runs on its own; wait for what it writes.
  for (int i = 0; i < 500 && zel_test::ReadTextFile(record) != target; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(zel_test::ReadTextFile(record), target);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(OpenForUserTest, WithoutAnOpenerABoxSaysSoAndNamesTheTarget) {
  driver_.ExpectMessageBox("xdg-open", ui::IDOK);
  EXPECT_FALSE(OpenForUser(nullptr, "/opt/zel/doc/tutorial.html"));
  ASSERT_EQ(driver_.BoxTexts().size(), 1u);
  EXPECT_NE(driver_.BoxTexts()[0].find("/opt/zel/doc/tutorial.html"), std::string::npos);
}

}  // namespace
