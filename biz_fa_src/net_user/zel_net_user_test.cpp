// The network user's tables, request core, registration and network-user
// file, against the loopback test server.

#include "biz_fa_src/net_user/zel_net_user.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "biz_fa_src/net_user/net_scramble.h"
#include "biz_fa_src/net_user/zel_net_user_ids.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/testing/net_user_fixture.h"

namespace {

using zel_test::NetUserTest;
using zel_test::RecordText;

// The text the result table gives for code 16, which each result without a usable reply must
// carry.
const char kBadReplyText[] = "错误的服务器返回数据";

// The password is only a filler and is sent as it stands; the request core does not scramble it.
OKSCheck CheckOf(const char* login) {
  OKSCheck check;
  check.user.login = login;
  check.user.password = "scrambled";
  check.vec_local_md5 = {"AA", "BB"};
  return check;
}

// Every file under `folder` whose bytes hold `text`.
std::vector<std::string> FilesHolding(const std::string& folder, const std::string& text) {
  // Files are read whole and in binary mode, so the text is found wherever it lies. An empty list
  // means that no regular file in the tree holds it.
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(text) != std::string::npos) found.push_back(entry.path().string());
  }
  return found;
}

TEST(ZELNetUserTables, AreSoundWithIdleTakingEveryRequest) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELNetUserDef, nullptr, 0, &problem)) << problem;
  EXPECT_EQ(kZELNetUserDef.class_id, 6);
  EXPECT_EQ(kZELNetUserDef.method_count, 38);
  EXPECT_EQ(kZELNetUserDef.state_count, 5);
  // Pins the position of two methods in the table, so that inserting or moving an entry is
  // noticed. The names are compared letter for letter, including the odd spelling of the second.
  EXPECT_STREQ(kZELNetUserDef.methods[25].name, "one_key_sync_check");
  EXPECT_STREQ(kZELNetUserDef.methods[31].name, "has_net_usre");
}

// What the core makes of each kind of answer to an OKSCheck, and what the
// check then reports.
TEST_F(NetUserTest, TheRequestCoreTellsEveryKindOfAnswerApart) {
  // Each field differs from its default, so a result that was never filled from the reply cannot
  // pass.
  OKSChkResp seven;
  seven.srv_action_count = 7;
  seven.err_description = "好";
  seven.vec_upload_md5 = {"AA", "CC"};
  RespSrvVerify other;
  other.err_code = 3;
  struct Case {
    const char* what;
    std::string body;
    int32_t core_code;
    const MdClassDef* reply_type;
  };
  // The core and the check judge differently. An empty body and a record of another type are both
  // 0 for the core, since the exchange worked, but the check needs an OKSChkResp and reports 16
  // for them. Only an unreadable body is an error to the core itself.
  const Case cases[] = {
      {"check reply", RecordText(seven), 0, MdClassOf<OKSChkResp>()},
      {"empty body", "", 0, nullptr},
      {"another known type", RecordText(other), 0, MdClassOf<RespSrvVerify>()},
      {"not a record", "<<<garbage", 16, nullptr},
  };
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSCheck"}), &net);
  const OKSCheck check = CheckOf("u");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server_.AnswerBody("OKSCheck", c.body);
    // Request is called directly here, not through a public method, so the test takes the object's
    // lock around it.
    net->Lock();
    NetReply reply = net->Request(MdClassOf<OKSCheck>(), &check);
    net->Unlock();
    EXPECT_EQ(reply.code, c.core_code);
    // Class definitions are compared by address; a null type stands for a reply without a record.
    EXPECT_EQ(reply.reply_type, c.reply_type);
    EXPECT_EQ(reply.reply != nullptr, c.reply_type != nullptr);
    // The caller of Request owns the record and has to destroy it through the type that came with
    // it.
    if (reply.reply != nullptr) reply.reply_type->destroy(reply.reply);

    // Drops the messages of the previous round, so the lists below hold only those of this one
    // check.
    Views().clear();
    OKSChkResp* result = net->one_key_sync_check(check);
    ASSERT_NE(result, nullptr);
    if (c.reply_type == MdClassOf<OKSChkResp>()) {
      EXPECT_EQ(result->err_code, 0);
      EXPECT_EQ(result->srv_action_count, 7);
      EXPECT_EQ(result->err_description, "好");
      EXPECT_EQ(result->vec_upload_md5, seven.vec_upload_md5);
      EXPECT_EQ(Views(), (std::vector<std::string>{"0:执行一键同步检查...."}));
    } else {
      EXPECT_EQ(result->err_code, 16);
      EXPECT_EQ(result->err_description, kBadReplyText);
      // Without a usable reply the closing message follows the opening one; with a check reply the
      // indicator stays open.
      EXPECT_EQ(Views(), (std::vector<std::string>{"0:执行一键同步检查....", "1:同步检查结果是: "}));
    }
    net->mem_free(MdClassOf<OKSChkResp>(), result);
  }
  const auto sent = server_.Requests<OKSCheck>("OKSCheck");
  // Each of the four cases sends twice, once through the core and once through the check: 4 * 2 =
  // 8.
  ASSERT_EQ(sent.size(), 8u);
  EXPECT_EQ(sent[0].user.login, "u");
  EXPECT_EQ(sent[0].vec_local_md5, check.vec_local_md5);
}

// The only route is for another request type, so the lookup fails before a connection is opened.
TEST_F(NetUserTest, ARequestWithoutARouteSendsNothing) {
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"OKSUpload"}), &net);
  const OKSCheck check = CheckOf("u");
  net->Lock();
  const NetReply reply = net->Request(MdClassOf<OKSCheck>(), &check);
  net->Unlock();
  // The core reports 8 for a missing route. The check below turns this into 16, because it sees
  // only that no reply record came, while the run report hands the 8 through unchanged.
  EXPECT_EQ(reply.code, 8);
  EXPECT_EQ(reply.reply, nullptr);
  EXPECT_EQ(reply.reply_type, nullptr);
  OKSChkResp* result = net->one_key_sync_check(check);
  EXPECT_EQ(result->err_code, 16);
  EXPECT_EQ(result->err_description, kBadReplyText);
  net->mem_free(MdClassOf<OKSChkResp>(), result);
  EXPECT_EQ(net->prg_start_close_notify("S", 1, 2, 3), 8);
  // Covers all three attempts above: the direct request, the check and the run report.
  EXPECT_EQ(server_.Connections(), 0);
}

TEST_F(NetUserTest, TheRunReportAnswersTheCoreCode) {
  CRefPtr<CZELNetUser> net;
  // Kept in a variable because the second half of the test changes the address in it and starts
  // another network user from it.
  Vec_ZelUrlCall routes = server_.Routes({"ZelPgrStartClose"});
  StartNetUser(routes, &net);
  EXPECT_EQ(net->prg_start_close_notify("S", 1700000000, 1700003600, 5), 0);
  const auto sent = server_.Requests<ZelPgrStartClose>("ZelPgrStartClose");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].finace, "S");
  EXPECT_EQ(sent[0].t_start, 1700000000);
  EXPECT_EQ(sent[0].t_close, 1700003600);
  EXPECT_EQ(sent[0].user_br_cnt, 5);
  // The caller passes no machine description; NewRunReport adds it to the request.
  EXPECT_FALSE(sent[0].os_info.os_name.empty());

  // The route is still found, but nothing answers at its address. That gives 17, which keeps a
  // failed exchange apart from the 8 of a missing route.
  routes.vec_url_call[0].url = zel_test::DeadUrl("/ZelPgrStartClose");
  CRefPtr<CZELNetUser> stopped;
  StartNetUser(routes, &stopped);
  EXPECT_EQ(stopped->prg_start_close_notify("S", 1700000000, 1700003600, 5), 17);
}

// The methods this client leaves out answer nothing and contact no one;
// the object stays usable.
TEST_F(NetUserTest, TheLeftOutMethodsFailAndLeaveTheObjectIdle) {
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"ZelPgrStartClose"}), &net);
  // These calls give 0 and must not leave the state machine in between: the state is checked next,
  // and a real request has to work afterwards.
  EXPECT_EQ(net->send_computer_info(), 0);
  EXPECT_EQ(net->get_backup_info(), 0);
  EXPECT_EQ(net->get_last_error(), 0);
  EXPECT_EQ(net->GetRunner()->GetState(), kNetUserReady);
  EXPECT_NE(net->get_net_cfg(), nullptr);
  EXPECT_EQ(net->prg_start_close_notify("S", 1, 2, 3), 0);
  // The single connection belongs to the run report; the three calls before it opened none.
  EXPECT_EQ(server_.Connections(), 1);
  EXPECT_TRUE(net->Stop());
  EXPECT_EQ(net->GetRunner()->GetState(), kNetUserFinal);
  // Once stopped, the object refuses the call with -1. A 0 would read as a report that reached the
  // server.
  EXPECT_EQ(net->prg_start_close_notify("S", 1, 2, 3), -1);  // refused: never "sent"
}

TEST_F(NetUserTest, RegistrationSendsTheTypedPasswordAndTheFileKeepsItScrambled) {
  NetUserRegResp answer;
  answer.login = "u";
  server_.Answer("NetUserRegister", answer);
  CRefPtr<CZELNetUser> net;
  StartNetUser(server_.Routes({"NetUserRegister"}), &net);
  EXPECT_FALSE(net->has_net_usre());

  NetUserRegister request;
  // The request has fixed character arrays; snprintf keeps within their size and always ends them
  // with a NUL.
  std::snprintf(request.pc_unique_id, sizeof(request.pc_unique_id), "%s", "pc_unique_id");
  std::snprintf(request.login, sizeof(request.login), "%s", "u");
  std::snprintf(request.password, sizeof(request.password), "%s", "secret");
  NetUserRegResp* result = net->register_net_user(request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->err_code, 0);
  EXPECT_EQ(result->login, "u");
  net->mem_free(MdClassOf<NetUserRegResp>(), result);
  const auto bodies = server_.Received("NetUserRegister");
  ASSERT_EQ(bodies.size(), 1u);
  // Equal first and last positions rule out a second copy of the password in the body. They would
  // also be equal if it were missing, so the next line checks that it is there.
  EXPECT_EQ(bodies[0].find("secret"), bodies[0].rfind("secret"));
  EXPECT_STREQ(server_.Requests<NetUserRegister>("NetUserRegister")[0].password, "secret");

  // The pointer is taken before the login is saved, to show that the configuration is changed in
  // place and not replaced by a new object.
  const ZelNetCfg* live = net->get_net_cfg();
  EXPECT_TRUE(net->set_login_info("u", "secret", true));
  EXPECT_TRUE(net->has_net_usre());
  EXPECT_EQ(live->net_user_login, "u");  // the caller's pointer sees the change
  const std::string scrambled = ScrambleWithMask("secret", zel_test::kTestScrambleMask);
  EXPECT_EQ(live->net_user_pw, scrambled);
  EXPECT_TRUE(live->b_auto_login);

  struct stat status {};
  ASSERT_EQ(stat((set_dir_ + "/net_user.xml").c_str(), &status), 0);
  // Only the permission bits are compared: the owner may read and write, everyone else has no
  // access.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // A second network user on the same set has to read the login back from the file, in the
  // scrambled form the first one wrote.
  CRefPtr<CZELNetUser> again;
  StartNetUser(server_.Routes({"NetUserRegister"}), &again);
  EXPECT_TRUE(again->has_net_usre());
  EXPECT_EQ(again->get_net_cfg()->net_user_pw, scrambled);
  // Searches the whole test folder, not just net_user.xml, so a copy of the typed password in any
  // other file would show up too.
  EXPECT_EQ(FilesHolding(env_.dir().path(), "secret"), std::vector<std::string>());
}

TEST_F(NetUserTest, ARegistrationWithoutARouteReportsABadReply) {
  CRefPtr<CZELNetUser> net;
  // With an empty route list the request cannot be sent, yet the caller still gets a record to
  // read and free.
  StartNetUser(Vec_ZelUrlCall(), &net);
  NetUserRegister request;
  NetUserRegResp* result = net->register_net_user(request);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->err_code, 16);
  EXPECT_EQ(result->err_description, kBadReplyText);
  net->mem_free(MdClassOf<NetUserRegResp>(), result);
}

// A wider file left by an older program is narrowed before the password
// is written into it.
TEST_F(NetUserTest, ASavedLoginNarrowsAWiderFile) {
  const std::string path = set_dir_ + "/net_user.xml";
  ASSERT_TRUE(zel_test::WriteTextFile(path, ""));
  // The mode is set explicitly because the rights of a newly created file depend on the umask of
  // the process; only so does the file surely start out wider than 0600.
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  CRefPtr<CZELNetUser> net;
  StartNetUser(Vec_ZelUrlCall(), &net);
  EXPECT_TRUE(net->set_login_info("u", "pw2", false));
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

}  // namespace
