/*
 * Runs a separate probe program in a temporary folder, because the stuck lock ends its whole
 * process, and judges the result by exit status and by the report file left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/testing/test_support.h"

namespace {

TEST(DeadLockChecker, StuckLockIsReportedAndEndsTheProcess) {
  zel_test::TempDir dir;
  std::string output;
  int status = zel_test::RunProgram({std::string(ZEL_BIN_DIR) + "/deadlock_probe"}, dir.path(), &output);
  EXPECT_EQ(status, 255) << output;

  std::vector<std::filesystem::path> reports;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "deadlock")) reports.push_back(entry.path());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].extension(), ".txt");
  std::string report = zel_test::ReadTextFile(reports[0].string());
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(report.rfind("time:\t\t\t", 0), 0u) << report;
  EXPECT_NE(report.find("deadlock cs:\tProbeStuckLock "), std::string::npos) << report;
  EXPECT_NE(report.find("\r\n\r\n\r\nall lock with thread\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("lock: ProbeStuckLock                   owner_thread: "), std::string::npos) << report;
}

}  // namespace
