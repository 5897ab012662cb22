// The crash reporter: a crashing child leaves its report under
// "./crash_report" of its working folder and still dies of its signal.

#include "base/system/crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

const char kSeparator[] = "//=====================================================\r\n";

// The report files the child left, by name.
std::vector<std::string> Reports(const std::string& dir) {
  std::vector<std::string> names;
  std::string folder = dir + "/crash_report";
  if (!std::filesystem::exists(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

int CountOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
  return count;
}

// Runs the probe in `dir` with the sanitizer's own handlers off.
int RunProbe(const std::string& dir, const char* mode) {
  setenv("ASAN_OPTIONS", "handle_segv=0:handle_abort=0:detect_leaks=0", 1);
  std::string output;
  return zel_test::RunProgram({CRASH_PROBE, mode}, dir, &output);
}

TEST(CrashReporter, NullDereferenceLeavesAReportAndDiesOfTheSignal) {
  zel_test::TempDir dir;
  EXPECT_EQ(RunProbe(dir.path(), "segv"), 128 + SIGSEGV);
  std::vector<std::string> names = Reports(dir.path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind("crash_probe_", 0), 0u) << names[0];
  EXPECT_EQ(names[0].size(), std::string("crash_probe_2011-03-02 08.05.09.txt").size()) << names[0];

  std::string report = zel_test::ReadTextFile(dir / ("crash_report/" + names[0]));
  EXPECT_EQ(report.rfind(kSeparator, 0), 0u);
  EXPECT_NE(report.find("Exception code: C0000005 ACCESS_VIOLATION\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Accessed address: 0000000000000000\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("RIP:"), std::string::npos);
  size_t stack = report.find("Call stack:\r\n");
  ASSERT_NE(stack, std::string::npos) << report;
  std::istringstream lines(report.substr(stack));
  std::string line;
  std::vector<std::string> frames;
  std::getline(lines, line);  // "Call stack:"
  std::getline(lines, line);  // column heads
  while (std::getline(lines, line) && line.size() > 16) frames.push_back(line);
  ASSERT_GE(frames.size(), 3u) << report;
  EXPECT_NE(frames[0].find("CrashProbeDereference"), std::string::npos) << report;
  EXPECT_NE(report.find("CrashProbeOuter"), std::string::npos) << report;
}

// The report name the probe gives a crash at `when`.
std::string ReportNameAt(time_t when) {
  struct tm utc = {};
  gmtime_r(&when, &utc);
  char name[64];
  strftime(name, sizeof name, "crash_probe_%Y-%m-%d %H.%M.%S.txt", &utc);
  return name;
}

// A second crash in one second appends to the report of the first. The
// reports of the coming seconds are made beforehand, so the crash always
// lands in a file that already holds one.
TEST(CrashReporter, CrashesInOneSecondAppendToOneFile) {
  zel_test::TempDir dir;
  std::filesystem::create_directory(dir / "crash_report");
  const std::string earlier = std::string(kSeparator) + "an earlier report\r\n";
  const time_t now = time(nullptr);
  for (time_t when = now - 1; when <= now + 60; ++when) {
    ASSERT_TRUE(zel_test::WriteTextFile(dir / ("crash_report/" + ReportNameAt(when)), earlier));
  }
  ASSERT_EQ(RunProbe(dir.path(), "abort"), 128 + SIGABRT);
  std::vector<std::string> grown;
  for (const std::string& name : Reports(dir.path())) {
    std::string report = zel_test::ReadTextFile(dir / ("crash_report/" + name));
    if (report != earlier) grown.push_back(report);
  }
  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(grown[0].rfind(earlier, 0), 0u) << grown[0];
  EXPECT_EQ(CountOf(grown[0], kSeparator), 2);
  EXPECT_NE(grown[0].find("Exception code: 40000015 FATAL_APP_EXIT", earlier.size()), std::string::npos) << grown[0];
}

TEST(CrashReporter, SignalsMapToExceptionCodes) {
  struct Case {
    int signal;
    int si_code;
    const char* text;
  };
  const Case kCases[] = {
      {SIGSEGV, SEGV_MAPERR, "C0000005 ACCESS_VIOLATION"},    {SIGBUS, BUS_ADRERR, "C0000006 IN_PAGE_ERROR"},
      {SIGBUS, BUS_ADRALN, "80000002 DATATYPE_MISALIGNMENT"}, {SIGFPE, FPE_INTDIV, "C0000094 INT_DIVIDE_BY_ZERO"},
      {SIGFPE, FPE_FLTOVF, "C0000091 FLT_OVERFLOW"},          {SIGILL, ILL_ILLOPC, "C000001D ILLEGAL_INSTRUCTION"},
      {SIGILL, ILL_PRVOPC, "C0000096 PRIV_INSTRUCTION"}};
  for (const Case& c : kCases) {
    uint32_t code = CCrashReporter::ExceptionCode(c.signal, c.si_code);
    char text[64];
    std::snprintf(text, sizeof(text), "%08X %s", code, CCrashReporter::ExceptionName(code));
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
