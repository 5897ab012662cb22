// The run reports of the program log, uploaded by the network user on its
// own thread, and the network user of a login.

#include "biz_fa_src/net_user/zel_net_user_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/net_user/zel_net_user_ids.h"
#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/testing/net_user_fixture.h"

namespace {

using zel_test::NetUserTest;
using zel_test::TablesRoot;

const char kLog[] = "./system/zel_program_log.xml";
const char kReport[] = "ZelPgrStartClose";

PrgStartClose RunOf(const char* finace, int32_t t_start, bool notified) {
  PrgStartClose run;
  run.finace = finace;
  run.t_start = t_start;
  run.t_close = t_start + 3600;
  run.user_br_cnt = 4;
  run.b_notified = notified;
  return run;
}

class NetUserReportTest : public NetUserTest {
 protected:
  // The server takes a report by answering a reply record (its type is not read).
  void SetUp() override {
    NetUserTest::SetUp();
    server_.Answer(kReport, ZelSrvResq());
  }
  // A log of an unsent run "S", a sent run "T" and the running one.
  void WriteLog() {
    ProgramLogs log;
    log.vec_prg_sc = {RunOf("S", 1700000000, false), RunOf("T", 1700100000, true), RunOf("null", 1700200000, false)};
    ASSERT_TRUE(CTableDocument(TablesRoot(), "test").Save(kLog, MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm));
  }
  static std::vector<bool> Notified() {
    ProgramLogs log;
    CTableDocument(TablesRoot(), "test").Load(kLog, MdClassOf<ProgramLogs>(), &log);
    std::vector<bool> flags;
    for (const PrgStartClose& run : log.vec_prg_sc) flags.push_back(run.b_notified);
    return flags;
  }
  static bool FirstNotified() {
    const std::vector<bool> flags = Notified();
    return !flags.empty() && flags[0];
  }
  size_t ReportsReceived() const { return server_.Received(kReport).size(); }
  // Whether `call` came back within a second.
  template <class Call>
  static bool AnswersAtOnce(Call call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
  }
};

// A server that takes connections but never answers is down for the
// reports: they are retried, stay unsent when the program ends, and are
// sent (and marked once) at a later start when the server answers.
TEST_F(NetUserReportTest, AnUnsentReportWaitsForTheServerAcrossARestart) {
  WriteLog();
  server_.DropNext(kReport, 1000000);
  {
    CRefPtr<CZELNetUser> net;
    StartNetUser(server_.Routes({kReport}), &net);
    ASSERT_TRUE(net->StartReportUpload(kLog));
    ASSERT_TRUE(WaitFor([this] { return ReportsReceived() >= 3; }));  // retried
  }                                                                   // the program ends
  EXPECT_EQ(Notified(), (std::vector<bool>{false, true, false}));

  const size_t before = ReportsReceived();
  server_.DropNext(kReport, 2);  // two more failures, then it answers
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({kReport}), &net);
  ASSERT_TRUE(net->StartReportUpload(kLog));
  ASSERT_TRUE(WaitFor([] { return FirstNotified(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // nothing more follows
  const auto sent = server_.Requests<ZelPgrStartClose>(kReport);
  ASSERT_EQ(sent.size(), before + 3);
  for (size_t i = before; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].finace, "S");
    EXPECT_EQ(sent[i].t_start, 1700000000);
    EXPECT_EQ(sent[i].t_close, 1700003600);
    EXPECT_EQ(sent[i].user_br_cnt, 4);
  }
  net.Release();
  EXPECT_EQ(Notified(), (std::vector<bool>{true, true, false}));
}

// The upload thread starts and finds the program closing: it sends nothing.
// Before, the test slept and could pass before the thread had even run.
TEST_F(NetUserReportTest, AClosingProgramSendsNothingAndLeavesTheReportsUnsent) {
  WriteLog();
  g_sysContext->closing.store(1);
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({kReport}), &net);
  ASSERT_TRUE(net->StartReportUpload(kLog));
  ASSERT_TRUE(WaitFor([] { return ReportUploadsRunning() == 0; }));  // the thread ran and ended
  net.Release();
  g_sysContext->closing.store(0);
  EXPECT_EQ(server_.Connections(), 0);
  EXPECT_EQ(Notified(), (std::vector<bool>{false, true, false}));
}

// A report counts as sent only when the server answers it with a 2xx status
// and a reply record. Before, a 500 with an empty body marked the runs sent.
TEST_F(NetUserReportTest, OnlyAReplyRecordWithA2xxStatusMarksAReportSent) {
  struct Answer {
    const char* what;
    const char* status;
    bool record;
  };
  const Answer answers[] = {{"500 without a body", "500 Internal Server Error", false},
                            {"500 with a record", "500 Internal Server Error", true},
                            {"200 without a body", "200 OK", false}};
  for (const Answer& answer : answers) {
    ProgramLogs log;
    log.vec_prg_sc = {RunOf("S", 1700000000, false), RunOf("T", 1700100000, false), RunOf("null", 1700200000, false)};
    ASSERT_TRUE(CTableDocument(TablesRoot(), "test").Save(kLog, MdClassOf<ProgramLogs>(), &log, kVexoXmlAttributeForm));
    server_.AnswerStatus(kReport, answer.status);
    if (answer.record) {
      server_.Answer(kReport, ZelSrvResq());
    } else {
      server_.AnswerBody(kReport, "");
    }
    const size_t before = ReportsReceived();
    {
      CRefPtr<CZELNetUser> net;
      StartNetUser(server_.Routes({kReport}), &net);
      ASSERT_TRUE(net->StartReportUpload(kLog));
      ASSERT_TRUE(WaitFor([&] { return ReportsReceived() >= before + 3; })) << answer.what;  // retried
    }
    ASSERT_TRUE(WaitFor([] { return ReportUploadsRunning() == 0; }));
    EXPECT_EQ(Notified(), (std::vector<bool>{false, false, false})) << answer.what;
    EXPECT_EQ(server_.Requests<ZelPgrStartClose>(kReport).back().finace, "S") << answer.what;  // never past the first
  }
}

// While a report waits on a server that does not answer, the network user
// and the user object answer at once: the upload holds none of their locks.
// Before, each call waited up to 30 s for the exchange.
TEST_F(NetUserReportTest, CallsAnswerAtOnceWhileAReportIsInFlight) {
  WriteLog();
  ASSERT_TRUE(WriteRoutes(server_.Routes({kReport})));
  server_.HoldNext(kReport);
  ASSERT_EQ(user_->login("S", "admin", "pw"), 0);
  auto* net = static_cast<CZELNetUser*>(user_->get_net_user());
  ASSERT_NE(net, nullptr);
  ASSERT_TRUE(WaitFor([this] { return ReportsReceived() >= 1; }));  // the server holds it now
  EXPECT_TRUE(AnswersAtOnce([net] { EXPECT_FALSE(net->has_net_usre()); }));
  EXPECT_TRUE(AnswersAtOnce([net] { EXPECT_NE(net->get_net_cfg(), nullptr); }));
  EXPECT_TRUE(AnswersAtOnce([net] { net->mem_free(MdClassOf<ZelSrvResq>(), MdClassOf<ZelSrvResq>()->create()); }));
  EXPECT_TRUE(AnswersAtOnce([this] { EXPECT_EQ(user_->log_out(), 0); }));
  EXPECT_EQ(ReportsReceived(), 1u);  // still held
  server_.ReleaseHeld();
  ASSERT_TRUE(WaitFor([] { return ReportUploadsRunning() == 0; }));
  EXPECT_EQ(Notified(), (std::vector<bool>{false, true, false}));
}

// A logged-in network user gets the network user when the route file is
// there, which starts the upload of the reports; the log-out ends it.
TEST_F(NetUserReportTest, ALoginWithARouteFileStartsTheNetworkUser) {
  ASSERT_EQ(user_->login("S", "admin", "pw"), 0);
  EXPECT_EQ(user_->get_net_user(), nullptr);  // no route file yet
  ASSERT_EQ(user_->log_out(), 0);

  WriteLog();
  ASSERT_TRUE(WriteRoutes(server_.Routes({kReport})));
  ASSERT_EQ(user_->login("S", "admin", "pw"), 0);
  auto* net = static_cast<CZELNetUser*>(user_->get_net_user());
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->GetClassId(), 6);
  EXPECT_EQ(net->GetRunner()->GetState(), kNetUserReady);
  EXPECT_FALSE(net->has_net_usre());
  ASSERT_TRUE(WaitFor([] { return FirstNotified(); }));
  EXPECT_EQ(ReportsReceived(), 1u);
  ASSERT_EQ(user_->log_out(), 0);
  EXPECT_EQ(user_->get_net_user(), nullptr);
}

}  // namespace
