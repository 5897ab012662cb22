// The crash reporter: a crashing child leaves its report under
// "./crash_report" of its working folder and still dies of its signal.

#include "base/crash_reporter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

// Runs a separate probe program in a temporary folder, lets it crash, and checks its exit status
// and the report files left there. The crash needs a child process because the signal still kills
// whoever raises it. The mapping from signals to exception codes is tested without a child, by
// direct calls. The separator opens each report, so counting it counts the reports in a file.
const char kSeparator[] = "//=====================================================\r\n";

// The report files the child left, by name.
std::vector<std::string> Reports(const std::string& dir) {
  std::vector<std::string> names;
  std::string folder = dir + "/crash_report";
  // Iterating a missing folder would throw, so it gives an empty list instead.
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
  // Replaces any earlier ASAN_OPTIONS of this process and stays set for later tests.
  setenv("ASAN_OPTIONS", "handle_segv=0:handle_abort=0:detect_leaks=0", 1);
  std::string output;
  return zel_test::RunProgram({CRASH_PROBE, mode}, dir, &output);
}

TEST(CrashReporter, NullDereferenceLeavesAReportAndDiesOfTheSignal) {
  zel_test::TempDir dir;
  // A death by signal is expected as 128 plus the signal number, so 139 for SIGSEGV (11).
  EXPECT_EQ(RunProbe(dir.path(), "segv"), 128 + SIGSEGV);
  std::vector<std::string> names = Reports(dir.path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind("crash_probe_", 0), 0u) << names[0];
  // The time in the name differs from run to run, so only the length after the prefix is checked.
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
  // The faulting function must come first, with no signal handling frames above it.
  EXPECT_NE(frames[0].find("CrashProbeDereference"), std::string::npos) << report;
  EXPECT_NE(report.find("CrashProbeOuter"), std::string::npos) << report;
}

TEST(CrashReporter, CrashesInOneSecondAppendToOneFile) {
  // Two runs land in one second most of the time; try a few pairs.
  for (int attempt = 0; attempt < 6; ++attempt) {
    // A new folder for each attempt, so a single file means that both runs wrote to it.
    zel_test::TempDir dir;
    ASSERT_EQ(RunProbe(dir.path(), "segv"), 128 + SIGSEGV);
    ASSERT_EQ(RunProbe(dir.path(), "abort"), 128 + SIGABRT);
    std::vector<std::string> names = Reports(dir.path());
    if (names.size() != 1) continue;
    std::string report = zel_test::ReadTextFile(dir / ("crash_report/" + names[0]));
    EXPECT_EQ(CountOf(report, kSeparator), 2);
    size_t second = report.find(kSeparator, 1);
    // When the text is missing, find gives npos, the largest size, so this fails then too.
    EXPECT_LT(report.find("ACCESS_VIOLATION"), second);
    EXPECT_NE(report.find("Exception code: 40000015 FATAL_APP_EXIT", second), std::string::npos) << report;
    return;
  }
  GTEST_SKIP() << "no two runs fell in the same second";
}

TEST(CrashReporter, SignalsMapToExceptionCodes) {
  struct Case {
    int signal;
    int si_code;
    const char* text;
  };
  // SIGBUS, SIGFPE and SIGILL each appear with two si_code values, because the signal alone does
  // not decide the exception code.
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
