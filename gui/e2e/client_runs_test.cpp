// The client run twice over one fresh copy of the program folder, each run
// in a child process that drives the real windows from the real start (the
// steps are in testing/e2e_first_run.cpp and e2e_second_run.cpp). The pictures of
// the steps go to the artefact folder (ZEL_E2E_ARTEFACTS); they are for
// people to look at and never compared.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "tools/testing/test_support.h"

namespace {

namespace fs = std::filesystem;

// The program folder as the build makes it: the runtime files, the module
// host and the platform library, with this program in place of the client.
void CopyProgramFolder(const fs::path& to) {
  const fs::path bin = ZEL_BIN_DIR;
  for (const auto& entry : fs::directory_iterator(fs::path(ZEL_SOURCE_DIR) / "runtime/files")) {
    fs::copy(bin / entry.path().filename(), to / entry.path().filename(), fs::copy_options::recursive);
  }
  for (const char* name : {"halcor 0.00.dll", "libzel_platform.so"}) fs::copy_file(bin / name, to / name);
  std::error_code linked;
  fs::create_hard_link(bin / "gui_e2e", to / "gui_e2e", linked);
  if (linked) fs::copy_file(bin / "gui_e2e", to / "gui_e2e");
}

struct ChildRun {
  int status = -1;
  std::string output;
};

ChildRun RunClient(const std::string& folder, const char* run) {
  fs::create_directories(ZEL_E2E_ARTEFACTS);
  ChildRun result;
  result.status =
      zel_test::RunProgram({folder + "/gui_e2e", "--client-run", run, ZEL_E2E_ARTEFACTS}, folder, &result.output);
  return result;
}

void ExpectCleanRun(const ChildRun& run) {
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(gui_e2e::kStepsDoneMark), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(gui_e2e::kFailureMark), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

TEST(ClientEndToEnd, TheDemoSetIsRecordedIntoThenReplayedAtTheNextStart) {
  zel_test::TempDir dir;
  CopyProgramFolder(dir.path());

  const ChildRun first = RunClient(dir.path(), "first");
  ExpectCleanRun(first);
  const std::string log = zel_test::ReadTextFile(dir / "system/zel_program_log.xml");
  EXPECT_NE(log.find(gui_e2e::kDemoSet), std::string::npos) << log;

  const ChildRun second = RunClient(dir.path(), "second");
  ExpectCleanRun(second);
}

}  // namespace
