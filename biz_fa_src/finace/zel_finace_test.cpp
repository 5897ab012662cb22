// The finance-set object: its tables, creating a set with its default data
// and first user, the passwords of that user, opening and closing a set,
// account types and the journal counter.

#include "biz_fa_src/finace/zel_finace.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace_ids.h"
#include "biz_fa_src/net_user/net_scramble.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/login/user_password_check.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_user.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;
using zel_test::ZelSystemTestEnv;

// A started system (no sets yet) whose finance-set object the tests use.
class FinaceTest : public testing::Test {
 protected:
  // A failed ASSERT here skips the test body but not TearDown. The fixture files are written
  // before Start, and finace_ is filled last, so it stays null if anything earlier fails.
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteStaticFixture());
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    finace_ = system_->get_zel_finace();
    ASSERT_NE(finace_, nullptr);
  }
  void TearDown() override {
    // The null check covers a SetUp that stopped early. An open set is closed here because the
    // finance object refuses to stop while one is open, and system_ is released after this.
    if (finace_ != nullptr && finace_->is_finace_open()) (void)finace_->close_finace();
  }

  // The user table of set `set`.
  std::unique_ptr<CTBUser> Users(const std::string& set) {
    // A fresh table object reads user.xml again from disk, so the tests check what was saved and
    // not what the running set holds in memory.
    auto users = std::make_unique<CTBUser>(TablesRoot(), nullptr);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(users->Open(("./acc_data/" + set + "/user.xml").c_str()));
    return users;
  }

  // Declared first and so destroyed last: the environment is still there while system_ is
  // released.
  ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  // Borrowed from system_, which must outlive its use; it is never released here.
  CZELFinace* finace_ = nullptr;
};

TEST(ZELFinaceTables, AreSound) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELFinaceDef, kZELFinaceResults, kZELFinaceResultCount, &problem)) << problem;
  // The counts are pinned, so adding or removing a method, state or transition has to be matched
  // here.
  EXPECT_EQ(kZELFinaceDef.method_count, 30);
  EXPECT_EQ(kZELFinaceDef.state_count, 20);
  EXPECT_EQ(kZELFinaceDef.transition_count, 31);
}

// The array below names twelve XML files; bill_record.dat, checked after the loop, is the
// thirteenth.
TEST_F(FinaceTest, CreatingASetWritesItsThirteenFilesAndOpensIt) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  EXPECT_TRUE(finace_->is_finace_open());
  EXPECT_STREQ(finace_->get_cur_finace()->name, "S");
  EXPECT_EQ(finace_->GetRunner()->GetState(), kFinaceSetOpen);
  const struct {
    const char* file;
    const char* root;
  } files[] = {
      {"company.xml", "<rt_TB_Company"},          {"user.xml", "<rt_TB_User"},
      {"acc_person.xml", "<rt_TB_AccPerson"},     {"role.xml", "<rt_TB_Role"},
      {"data_profile.xml", "<rt_TB_DataProfile"}, {"accounting_account.xml", "<rt_TB_AccountingAccount"},
      {"acc_transfer.xml", "<rt_TB_AccTransfer"}, {"bill_type.xml", "<rt_TB_BillType"},
      {"bill_book.xml", "<rt_TB_BillBook"},       {"project.xml", "<rt_TB_Project"},
      {"finace_cfg.xml", "<ZelFinaceCfg"},        {"cfg_user_1.xml", "<ZelUserCfg"},
  };
  // Each file is searched for the opening of its root tag without the closing bracket, so
  // attributes may follow. A failure prints at most the first 200 bytes.
  for (const auto& f : files) {
    const std::string text = env_.Read(std::string("acc_data/S/") + f.file);
    EXPECT_NE(text.find(f.root), std::string::npos) << f.file << ": " << text.substr(0, 200);
  }
  // The file must exist already, though a new set has no bill to put in it.
  EXPECT_TRUE(CFileSysUtil::FileExists("./acc_data/S/bill_record.dat"));
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat"), "");
  std::vector<std::string> types;
  finace_->get_acc_type(&types);
  EXPECT_EQ(types.size(), 2u);
  const std::unique_ptr<CTBUser> users = Users("S");
  // Exactly one user is made, and it gets id 1, the id that the password tests below rely on.
  ASSERT_EQ(users->Count(), 1);
  EXPECT_STREQ(users->FindById(1)->login_name, "admin");

  // Regression: the default project was written without its book (the
  // start data leave it 0), so a new set's book had no project and
  // refused every bill.
  CTBProject projects(TablesRoot(), nullptr);
  ASSERT_TRUE(projects.Open("./acc_data/S/project.xml"));
  // The first argument is the book, so a project stored with book 0 would not be found under book
  // 1.
  EXPECT_NE(projects.FindByName(1, "日常项目"), nullptr);

  // A set of that name exists; a set open refuses another creation.
  ASSERT_EQ(finace_->close_finace(), 0);
  // The set is closed first so that the name is what refuses the call. The result is 9, and the
  // state returns to no set open, which lets the next open_finace succeed.
  EXPECT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 9);
  EXPECT_EQ(finace_->GetRunner()->GetState(), kFinaceNoSetOpen);
  ASSERT_EQ(finace_->open_finace("S"), 0);
  // "T" is a free name, so 6 can only come from the set that is still open, not from the name
  // check that gave 9.
  EXPECT_EQ(finace_->create_finace("T", "admin", "pw", "张三"), 6);
}

TEST_F(FinaceTest, BadArgumentsGiveEightAndMakeNothing) {
  EXPECT_EQ(finace_->create_finace("S", "", "pw", "张三"), 8);
  EXPECT_EQ(finace_->create_finace("S", "admin", "pw", ""), 8);
  // A name that climbs out of the sets' folder is refused: "./acc_data/" joined with "../x" would
  // be "./x", the path checked next.
  EXPECT_EQ(finace_->create_finace("../x", "admin", "pw", "张三"), 8);
  EXPECT_FALSE(CFileSysUtil::FileExists("./x"));
  EXPECT_FALSE(CFileSysUtil::FileExists("./acc_data/S"));
  // The refused names must not stay in the manager's list either, not only be absent from disk.
  EXPECT_EQ(system_->get_finace_mgr()->Count(), 0);
  // Opening an unknown name gives the same 8 as a bad argument and leaves the state at no set
  // open.
  EXPECT_EQ(finace_->open_finace("nope"), 8);
  EXPECT_FALSE(finace_->is_finace_open());
  EXPECT_EQ(finace_->GetRunner()->GetState(), kFinaceNoSetOpen);
}

// A creation that cannot write the set's files leaves nothing of it, in the
// list or on disk, and the name can be made at once.
TEST_F(FinaceTest, ASetWhoseCreationFailsIsRemovedAgain) {
  {
    // No file can grow: the first default file is not written.
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    rlimit limit = old_limit;
    // Only the soft limit is lowered. The hard limit keeps its old value, so the process can raise
    // the soft one again without special rights.
    limit.rlim_cur = 0;
    // Growing a file past the limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and create_finace can handle it. This
    // must come before the limit is set.
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int32_t result = finace_->create_finace("S", "admin", "pw", "张三");
    // The limit goes back before the signal handler, and both before the result is checked, so a
    // failed check is reported with normal file writing.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, 15);
  }
  EXPECT_FALSE(finace_->is_finace_open());
  EXPECT_EQ(system_->get_finace_mgr()->Find("S"), nullptr);
  // The set's folder must be gone as well, not only the files in it.
  EXPECT_EQ(zel_test::FolderNames("./acc_data"), std::vector<std::string>{});
  // A marker left behind would matter, since open_finace takes in a marked folder that the list
  // does not know.
  EXPECT_FALSE(system_->get_finace_mgr()->HasMarker("S"));
  // A leftover of the first attempt would make this call give 9, the result for an existing name.
  EXPECT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
}

TEST_F(FinaceTest, TheFirstUserLogsInWithItsPasswordWhichIsNeverStored) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "abcdefghijkl", "张三"), 0);
  std::unique_ptr<CTBUser> users = Users("S");
  EXPECT_TRUE(CheckUserPassword(users.get(), "S", 1, "abcdefghijkl"));
  // One character short of the real password: a check that compared only a leading part would
  // accept it.
  EXPECT_FALSE(CheckUserPassword(users.get(), "S", 1, "abcdefghijk"));
  std::string scrambled;
  ASSERT_TRUE(ScramblePassword("abcdefghijkl", &scrambled));
  const std::string file = env_.Read("acc_data/S/user.xml");
  EXPECT_EQ(file.find("abcdefghijkl"), std::string::npos);
  // Twelve bytes become 16 Base64 characters without padding. Searching for the first 15 finds the
  // whole form and also a copy that lost its last character.
  EXPECT_EQ(file.find(scrambled.substr(0, 15)), std::string::npos);
}

TEST_F(FinaceTest, AnOldScrambledPasswordLogsInOnceAndIsReplacedByItsHash) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  // The file as an older program wrote it.
  std::string scrambled;
  ASSERT_TRUE(ScramblePassword("secret", &scrambled));
  {
    // The inner scope drops this table before the file is opened again, so the checks below start
    // from the saved scrambled form.
    std::unique_ptr<CTBUser> users = Users("S");
    ASSERT_EQ(users->ReplacePassword(1, scrambled.c_str()), 0);
  }
  std::unique_ptr<CTBUser> users = Users("S");
  // The wrong password is tried while the scrambled form is still stored. It must be refused and
  // must not use up the one login that replaces it.
  EXPECT_FALSE(CheckUserPassword(users.get(), "S", 1, "secreT"));
  EXPECT_TRUE(CheckUserPassword(users.get(), "S", 1, "secret"));
  // Reopened to prove that the replacement reached the file; the leading '$' marks the hashed
  // form.
  users = Users("S");
  EXPECT_EQ(users->FindById(1)->password[0], '$');
  EXPECT_EQ(env_.Read("acc_data/S/user.xml").find(scrambled), std::string::npos);
  // The second login is checked against the hash, so both the right and the wrong password are
  // tried again.
  EXPECT_TRUE(CheckUserPassword(users.get(), "S", 1, "secret"));
  EXPECT_FALSE(CheckUserPassword(users.get(), "S", 1, "secreT"));
}

TEST_F(FinaceTest, OpeningFindsAMarkedFolderAndClosingWritesTheConfiguration) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  // The set leaves the manager's list but its folder stays, so open_finace has to find it on disk
  // and list it again.
  ASSERT_TRUE(system_->get_finace_mgr()->DeleteBook("S"));
  std::remove("./acc_data/S/finace_cfg.xml");
  ASSERT_EQ(finace_->open_finace("S"), 0);
  EXPECT_NE(system_->get_finace_mgr()->Find("S"), nullptr);
  // No configuration file: the type is kept but not written.
  EXPECT_EQ(finace_->add_acc_type("信用卡"), 0);
  // Adding the same type twice is accepted, but the list below holds it once.
  EXPECT_EQ(finace_->add_acc_type("信用卡"), 0);
  std::vector<std::string> types;
  finace_->get_acc_type(&types);
  // The two default types are gone with the deleted configuration file; only the added one is
  // left.
  EXPECT_EQ(types, (std::vector<std::string>{"信用卡"}));
  // The counter cannot be moved on while there is no configuration file to keep it in.
  EXPECT_FALSE(finace_->increment_act_id());
  EXPECT_EQ(finace_->close_finace(), 0);
  EXPECT_FALSE(finace_->is_finace_open());
  // Closing makes the missing file anew, with the counter at 1.
  EXPECT_NE(env_.Read("acc_data/S/finace_cfg.xml").find("n_last_action_id = \"1\""), std::string::npos)
      << env_.Read("acc_data/S/finace_cfg.xml");
  ASSERT_EQ(finace_->open_finace("S"), 0);
  EXPECT_TRUE(finace_->increment_act_id());
  // The reopened set reads 1 from the file, and one increment makes it 2.
  EXPECT_EQ(finace_->get_finace_cfg()->n_last_action_id, 2);
  // With the configuration file present the call returns 1, where it gave 0 while the file was
  // missing.
  EXPECT_EQ(finace_->add_acc_type("现金"), 1);
}

TEST_F(FinaceTest, JournalFilesMovedToHistoryAreListedSortedWithTheirDigest) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  ASSERT_EQ(finace_->open_finace("S"), 0);  // now the local actions file is known
  ASSERT_TRUE(zel_test::WriteTextFile("./acc_data/S/history/b.txt", "abc"));
  EXPECT_TRUE(finace_->add_history_act_seg("./acc_data/S/history/b.txt"));
  // Added after b.txt but expected at index 0 below, which shows that the list is sorted by file
  // and not by order of adding.
  EXPECT_TRUE(finace_->add_history_act_seg("./acc_data/S/history/a.txt"));  // missing: no digest
  EXPECT_EQ(finace_->set_srv_action_info(7), 0);
  const ZelLocalActions* actions = finace_->get_local_action();
  ASSERT_EQ(actions->vec_act_seg.size(), 2u);
  EXPECT_EQ(actions->vec_act_seg[0].file, "./acc_data/S/history/a.txt");
  EXPECT_EQ(actions->vec_act_seg[0].md5, "");
  // The well-known MD5 digest of "abc", in upper-case digits.
  EXPECT_EQ(actions->vec_act_seg[1].md5, "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(actions->srv_act_count, 7);
  const std::string file = env_.Read("acc_data/S/local_actions.xml");
  EXPECT_NE(file.find("<ZelLocalActions"), std::string::npos) << file;
}

TEST_F(FinaceTest, EndingIsRefusedWhileASetIsOpen) {
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  // The refusal must leave the set open and usable; TearDown then closes it in the normal way.
  EXPECT_FALSE(finace_->Stop());
  EXPECT_EQ(finace_->GetRunner()->GetState(), kFinaceSetOpen);
}

}  // namespace
