#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <string>

#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/logs/log_factory_impl.h"
#include "host/logs/log_vexo_impl.h"
#include "host/root/halcor_root_impl.h"
#include "host/testing/test_root.h"
#include "tools/testing/test_support.h"

namespace {

std::atomic<int64_t> g_now{0};
int64_t FakeNow() { return g_now.load(); }

// The process-wide root with its clock driven by g_now.
CHalcorRoot* RootAt(int64_t now) {
  CHalcorRoot* root = zel_test::TestRoot();
  g_now = now;
  auto* impl = static_cast<CHalcorRootImpl*>(root);
  impl->Clock().SetTimeSource(&FakeNow);
  impl->Clock().OnClockTick();
  return root;
}

void MoveClockTo(CHalcorRoot* root, int64_t now) {
  g_now = now;
  static_cast<CHalcorRootImpl*>(root)->Clock().OnClockTick();
}

// Every case leaves the root's clock on the system time again, for the
// cases that run after it in the same process.
class Log : public testing::Test {
 protected:
  void TearDown() override {
    auto* impl = static_cast<CHalcorRootImpl*>(zel_test::TestRoot());
    impl->Clock().SetTimeSource(nullptr);
    impl->Clock().OnClockTick();
  }
};
using LogFactory = Log;

LogConfig FileConfig(const std::string& path, int32_t time_id) {
  LogConfig config{};
  config.utc = 1;
  config.time_id = time_id;
  std::strncpy(config.path, path.c_str(), sizeof(config.path) - 1);
  return config;
}

TEST_F(Log, KernoLogHoldsExactLinesAfterRelease) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(86405);
  LogConfig config = FileConfig(dir / "Kerno.log", LOG_TIME_YMD_HMS);
  CLogFactoryImpl logs(root);  // the root's own factory keeps its logs for the process's life
  CLogVexo* log = logs.CreateLog("Kerno", &config);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->NewLine());
  EXPECT_TRUE(log->Printf("cmd line is: %s", "x"));
  static_cast<CLogVexoImpl*>(log)->CloseFile();
  EXPECT_EQ(zel_test::ReadTextFile(dir / "Kerno.log"), "\r\n1970-01-02 00:00:05\t\tcmd line is: x\r\n");
}

TEST_F(Log, LineFormsByTimeIdAndTag) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(1236236889);  // 2009-03-05 07:08:09 UTC
  struct Case {
    int32_t time_id;
    const char* expect;
  } cases[] = {
      {LOG_TIME_HMS, "07:08:09\t\tplain\r\n\r\n07:08:09\ttag\ttext\r\n"},
      {LOG_TIME_MD_HMS, "03-05 07:08:09\t\tplain\r\n\r\n03-05 07:08:09\ttag\ttext\r\n"},
      {0, "\t\tplain\r\n\r\n\ttag\ttext\r\n"},
  };
  for (const Case& c : cases) {
    std::string path = dir / ("forms" + std::to_string(c.time_id) + ".log");
    LogConfig config = FileConfig(path, c.time_id);
    CLogVexoImpl log("forms", root, &config);
    log.WriteLine("plain");
    log.WriteLine("\r\n");
    log.WriteTagged("tag", "text");
    log.CloseFile();
    EXPECT_EQ(zel_test::ReadTextFile(path), c.expect) << c.time_id;
  }
}

TEST_F(Log, DailyLogChangesFileAtTheUtcDayAndContinuesExistingFiles) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(1262303999);  // 2009-12-31 23:59:59 UTC
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "2009-12-31.txt", "earlier\r\n"));
  LogConfig config = FileConfig(dir.path(), LOG_TIME_HMS);
  config.daily = 1;
  CLogVexoImpl log("daily", root, &config);
  log.WriteLine("a");
  MoveClockTo(root, 1262304000);
  log.WriteLine("b");
  log.CloseFile();
  EXPECT_EQ(zel_test::ReadTextFile(dir / "2009-12-31.txt"), "earlier\r\n23:59:59\t\ta\r\n");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "2010-01-01.txt"), "00:00:00\t\tb\r\n");
}

TEST_F(Log, LongFormattedTextGrowsTheBufferAndIsWrittenWhole) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(0);
  LogConfig config = FileConfig(dir / "long.log", 0);
  CLogVexoImpl log("long", root, &config);
  std::string text(5000, 'z');
  EXPECT_TRUE(log.Printf("%s", text.c_str()));
  EXPECT_EQ(log.FormatBufferSize(), 8192u);
  log.CloseFile();
  EXPECT_EQ(zel_test::ReadTextFile(dir / "long.log"), "\t\t" + text + "\r\n");
}

TEST_F(Log, BufferedPiecesReachTheFileInWritingOrder) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(100);
  LogConfig config = FileConfig(dir / "buffered.log", LOG_TIME_HMS);
  config.buffered = 1;
  config.buffer_size = 100;
  config.flush_interval = 1000;
  CLogVexoImpl log("buffered", root, &config);
  log.WriteLine("short");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "buffered.log").find("short"), std::string::npos);  // still waiting
  std::string big(200, 'b');
  log.WriteLine(big.c_str());
  log.CloseFile();
  EXPECT_EQ(zel_test::ReadTextFile(dir / "buffered.log"), "00:01:40\t\tshort\r\n00:01:40\t\t" + big + "\r\n");
}

TEST_F(Log, UnopenableFileDropsTheLine) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "file", "x"));
  CHalcorRoot* root = RootAt(0);
  LogConfig config = FileConfig(dir / "file/inside.log", 0);
  CLogVexoImpl log("broken", root, &config);
  EXPECT_FALSE(log.WriteLine("lost"));
  EXPECT_FALSE(log.SetConfig(&config));  // its folder cannot be made
}

TEST_F(Log, LogWithoutConfigurationWritesOnlyAfterSetConfig) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(3600);
  CLogVexoImpl log("unset", root);
  EXPECT_FALSE(log.WriteLine("too early"));
  EXPECT_FALSE(log.Printf("%s", "too early"));  // formats although it has no buffer yet
  LogConfig config = FileConfig(dir / "unset.log", LOG_TIME_HMS);
  ASSERT_TRUE(log.SetConfig(&config));
  EXPECT_TRUE(log.Printf("now %d", 1));
  log.CloseFile();
  EXPECT_EQ(zel_test::ReadTextFile(dir / "unset.log"), "01:00:00\t\tnow 1\r\n");
}

TEST_F(LogFactory, StandardAndNamedLogs) {
  zel_test::TempDir dir;
  CHalcorRoot* root = RootAt(0);
  ASSERT_NE(root->GetLogFactory(), nullptr);
  EXPECT_EQ(root->GetLogFactory(), root->GetLogFactory());
  // A factory of this case's own: the root's keeps the logs that earlier
  // cases of the process made.
  CLogFactoryImpl own(root);
  CLogFactory* logs = &own;
  logs->SetLogDir((dir / "first").c_str());
  CLogVexo* error = logs->GetErrorLog();
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(logs->GetErrorLog(), error);
  EXPECT_EQ(logs->GetMainLog(), logs->GetMainLog());
  EXPECT_EQ(logs->GetDebugLog(), logs->GetDebugLog());
  logs->SetLogDir((dir / "second").c_str());
  EXPECT_TRUE(error->WriteTagged("xml_error", "kept in the first folder"));
  EXPECT_TRUE(logs->GetDebugLog()->WriteLine("debug in the first folder"));
  EXPECT_NE(zel_test::ReadTextFile(dir / "first/error.log").find("kept in the first folder"), std::string::npos);

  EXPECT_EQ(logs->FindLog("main"), nullptr);
  LogConfig a = FileConfig(dir / "a.log", 0);
  LogConfig b = FileConfig(dir / "b.log", 0);
  CLogVexo* named = logs->CreateLog("named", &a);
  EXPECT_EQ(logs->CreateLog("named", &b), named);  // config of the second call unused
  EXPECT_EQ(logs->FindLog("named"), named);
  logs->CreateLog("other", &b);
  EXPECT_EQ(logs->GetLogCount(), 2);
}

// The standard logs once made their folder when they were made: a client
// refused as a second instance, which writes no line, left an empty "log"
// folder (of its own user) in the program folder of the client running.
TEST_F(LogFactory, AStandardLogMakesItsFolderWithItsFirstLine) {
  zel_test::TempDir dir;
  CLogFactoryImpl logs(RootAt(0));
  const std::string folder = dir / "log";
  logs.SetLogDir(folder.c_str());
  CLogVexo* error = logs.GetErrorLog();
  CLogVexo* main_log = logs.GetMainLog();
  ASSERT_NE(error, nullptr);
  ASSERT_NE(main_log, nullptr);
  EXPECT_TRUE(zel_test::FolderNames(dir.path()).empty());
  EXPECT_TRUE(error->WriteLine("first"));
  EXPECT_TRUE(main_log->WriteLine("first"));
  EXPECT_NE(zel_test::ReadTextFile(folder + "/error.log").find("first"), std::string::npos);
  EXPECT_EQ(zel_test::FolderNames(folder).size(), 2u);  // error.log and the day's file
}

TEST_F(LogFactory, FilesAreTrimmedWhenTheProcessEnds) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(zel_test::RunProgram({std::string(ZEL_BIN_DIR) + "/log_probe"}, dir.path(), &output), 0) << output;
  EXPECT_EQ(zel_test::ReadTextFile(dir / "probe.log"), "\t\tlast words\r\n");
}

// Regression: the client ended through _Exit, which closed no log, and the
// log of a killed run kept its writer's zero room through every later run:
// log/error.log read as its lines, then half a megabyte of NUL bytes.
TEST_F(LogFactory, LogsEndAtTheirLastLineWhenTheClientEndsOrAfterAKilledRun) {
  const std::string probe = std::string(ZEL_BIN_DIR) + "/log_probe";
  for (const char* end : {"quick_exit", "kill"}) {
    SCOPED_TRACE(end);
    zel_test::TempDir dir;
    std::string output;
    const int status = zel_test::RunProgram({probe, end}, dir.path(), &output);
    if (std::string(end) == "kill") {
      ASSERT_EQ(status, 128 + SIGKILL) << output;
      ASSERT_NE(zel_test::ReadTextFile(dir / "probe.log").find('\0'), std::string::npos)
          << "the killed run closed its log";
      ASSERT_EQ(zel_test::RunProgram({probe, "start"}, dir.path(), &output), 0) << output;  // the next start
    } else {
      ASSERT_EQ(status, 0) << output;
    }
    EXPECT_EQ(zel_test::ReadTextFile(dir / "probe.log"), "\t\tlast words\r\n");
    const std::string error = zel_test::ReadTextFile(dir / "log/error.log");
    EXPECT_TRUE(error.ends_with("\t\tlast error\r\n")) << error.size() << " bytes";
    EXPECT_EQ(error.find('\0'), std::string::npos);
  }
}

}  // namespace
