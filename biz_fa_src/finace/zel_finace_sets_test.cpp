// The finance-set object over sets already on disk: a creation never
// touches an existing set, a closed set keeps nothing of itself in the
// next one, refused calls answer 6, and a set's folder is named in UTF-8
// on disk.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "biz_fa_src/finace/finace_set_files.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "md/accounting_dto.h"
#include "platform/disk_path.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/finace_book_list.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::UserTest;
using zel_test::ZelSystemTestEnv;

// Every file below `folder` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadTextFile(entry.path().string());
  }
  return files;
}

class FinaceSetsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteStaticFixture());
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    finace_ = system_->get_zel_finace();
    ASSERT_NE(finace_, nullptr);
  }
  void TearDown() override {
    if (finace_ != nullptr && finace_->is_finace_open()) (void)finace_->close_finace();
    if (saved_hooks_) SetZelSystemHooks(*saved_hooks_);
  }
  // The sets' logins make real user objects until the test ends.
  void LogInWithRealUsers() {
    saved_hooks_ = GetZelSystemHooks();
    ZelSystemHooks hooks = *saved_hooks_;
    hooks.make_user = &MakeZelUser;
    hooks.end_user_session = &EndZelUserSession;
    SetZelSystemHooks(hooks);
  }
  // Set `name` created with a journal in its history, then closed.
  void MakeClosedSet(const char* name) {
    ASSERT_EQ(finace_->create_finace(name, "admin", "pw", "张三"), 0);
    ASSERT_EQ(finace_->close_finace(), 0);
    ASSERT_TRUE(zel_test::WriteTextFile(std::string("./acc_data/") + name + "/history/old.act", "journal\r\n"));
  }

  ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  CZELFinace* finace_ = nullptr;
  std::optional<ZelSystemHooks> saved_hooks_;
};

// A folder that holds the marker but had lost its list entry once had its
// bill_record.dat cut to 0 bytes; so had a set that had lost its marker
// too, its user.xml, acc_person.xml and cfg_user_1.xml replaced.
TEST_F(FinaceSetsTest, CreatingOverAnExistingSetFolderTouchesNothingOfIt) {
  const struct {
    const char* name;
    bool unlist;     // the set's entry is removed from the list first
    bool unmark;     // and its marker file too
    bool half_made;  // what a failed creation once left: some files, no marker
  } cases[] = {
      {"Listed", false, false, false},
      {"Unlisted", true, false, false},
      {"Unmarked", true, true, false},
      {"HalfMade", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = std::string("./acc_data/") + c.name;
    if (c.half_made) {
      ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain(folder + "/history"));
      ASSERT_TRUE(zel_test::WriteTextFile(folder + "/user.xml", "<rt_TB_User total=\"1\"/>"));
      ASSERT_TRUE(zel_test::WriteTextFile(folder + "/history/old.act", "journal\r\n"));
      ASSERT_TRUE(zel_test::WriteTextFile(folder + "/notes.txt", "mine"));
    } else {
      MakeClosedSet(c.name);
      ASSERT_TRUE(zel_test::WriteTextFile(folder + "/bill_record.dat", std::string(92, 'b')));
    }
    if (c.unlist) system_->get_finace_mgr()->DeleteBook(c.name);
    if (c.unmark) {
      ASSERT_EQ(std::remove((folder + "/" + kFinaceBookMarker).c_str()), 0);
    }
    const bool listed = system_->get_finace_mgr()->Find(c.name) != nullptr;
    const std::map<std::string, std::string> before = Snapshot(folder);
    EXPECT_EQ(finace_->create_finace(c.name, "other", "pw", "李四"), 9);
    EXPECT_FALSE(finace_->is_finace_open());
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(system_->get_finace_mgr()->Find(c.name) != nullptr, listed);
  }
  EXPECT_EQ(finace_->open_finace("Unlisted"), 0);  // the set opens as it was
}

// A name longer than the field that keeps it was once made into a set: the
// list kept 31 bytes of it, the folder the whole name, so the set never
// opened again and could not be made again either. Such a set, login name
// or user's name is refused with nothing made; what fits makes a set that
// opens and logs in by the names as given.
TEST_F(FinaceSetsTest, NamesLongerThanTheirFieldsMakeNoSet) {
  LogInWithRealUsers();
  const std::string fifteen = "二零二六年家庭日常开支流水账本";  // 30 bytes
  const struct {
    std::string set, login, name;
    int32_t result;
  } cases[] = {
      {fifteen + "甲", "admin", "张三", 8},   {std::string(32, 's'), "admin", "张三", 8},
      {"L", std::string(32, 'l'), "张三", 8}, {"N", "admin", "张三李四王五赵六钱", 8},
      {fifteen, "admin", "张三", 0},          {std::string(31, 's'), std::string(31, 'l'), "张三李四王五赵a", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const size_t listed = system_->get_finace_mgr()->GetList().size();
    ASSERT_EQ(finace_->create_finace(c.set.c_str(), c.login.c_str(), "pw", c.name.c_str()), c.result);
    if (c.result != 0) {
      EXPECT_FALSE(finace_->is_finace_open());
      EXPECT_EQ(system_->get_finace_mgr()->GetList().size(), listed);
      EXPECT_FALSE(std::filesystem::exists(platform::ToDiskPath("./acc_data/" + c.set)));
      continue;
    }
    ASSERT_EQ(finace_->close_finace(), 0);
    ASSERT_EQ(finace_->open_finace(c.set.c_str()), 0);
    auto* user = static_cast<CZELUser*>(finace_->get_zel_user());
    EXPECT_EQ(user->login(nullptr, c.login.c_str(), "pw"), 0);
    EXPECT_EQ(user->get_personal_info()->name, c.name);
    ASSERT_EQ(finace_->close_finace(), 0);
  }
}

// Any one file or folder of a set is enough to keep a folder from being
// made a new set. A folder holding none of a set's files is refused as well
// (a set was once written beside them), and told apart: the reason says it
// is no set.
TEST_F(FinaceSetsTest, OneFileOfASetKeepsTheFolderFromBeingMadeAnew) {
  const struct {
    const char* file;  // a name ending in '/' is a folder
    bool set_file;
  } cases[] = {
      {"bill_record.dat", true},
      {"user.xml", true},
      {"acc_person.xml", true},
      {"cfg_user_7.xml", true},
      {"history/", true},
      {"br_automation.xml", true},
      {"0000000001_20260101_000000.act", true},
      {"notes.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string folder = "./acc_data/F";
    ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain(folder));
    const std::string path = folder + "/" + c.file;
    if (path.back() == '/') {
      ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain(path));
    } else {
      ASSERT_TRUE(zel_test::WriteTextFile(path, "kept"));
    }
    const std::map<std::string, std::string> before = Snapshot(folder);
    EXPECT_EQ(finace_->create_finace("F", "admin", "pw", "张三"), 9);
    EXPECT_EQ(std::string(finace_->get_extend_err_description()).find("不是账套") != std::string::npos, !c.set_file);
    EXPECT_EQ(Snapshot(folder), before);
    std::filesystem::remove_all(folder);
  }
}

// Regression: a set was made into an existing folder that held other
// files, beside them. Anything under the name that is no set (a folder,
// empty or not, a file, a link) is refused, named in the reason, and stays
// as it was; nothing else is made.
TEST_F(FinaceSetsTest, AnythingUnderTheNameThatIsNoSetIsRefusedAndNamed) {
  const struct {
    const char* what;
    void (*make)(const std::string& path);
  } cases[] = {
      {"an empty folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a folder of a person's files",
       [](const std::string& path) {
         std::filesystem::create_directory(path);
         zel_test::WriteTextFile(path + "/notes.txt", "mine");
       }},
      {"a file", [](const std::string& path) { zel_test::WriteTextFile(path, "mine"); }},
      {"a link to nowhere", [](const std::string& path) { std::filesystem::create_symlink("nowhere", path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = "./acc_data/F";
    c.make(path);
    const std::vector<std::string> before = zel_test::FolderNames("./acc_data");
    const std::map<std::string, std::string> files = Snapshot("./acc_data");
    EXPECT_EQ(finace_->create_finace("F", "admin", "pw", "张三"), 9);
    const std::string reason = finace_->get_extend_err_description();
    EXPECT_NE(reason.find("“" + path + "”已经存在，但它不是账套"), std::string::npos) << reason;
    EXPECT_FALSE(finace_->is_finace_open());
    EXPECT_EQ(system_->get_finace_mgr()->Find("F"), nullptr);
    EXPECT_EQ(zel_test::FolderNames("./acc_data"), before);
    EXPECT_EQ(Snapshot("./acc_data"), files);
    std::filesystem::remove_all(path);
  }
  ASSERT_EQ(finace_->create_finace("F", "admin", "pw", "张三"), 0);
  EXPECT_STREQ(finace_->get_extend_err_description(), "");
}

// Regression: a creation killed part way (at 82 of its 136 writes) left a
// folder under the set's name that could not be opened (找不到账套文件
// "...data_profile.xml") and whose name could not be made again until it was
// deleted by hand. Killed at any file call of the creation that makes,
// fills or moves a file (biz_set_maker), the next creation of the same
// name makes the set, or finds it whole, the set opens and its user logs
// in, and nothing else is left.
TEST_F(FinaceSetsTest, ASetKilledAnywhereWhileMadeIsMadeAgainAndOpens) {
  LogInWithRealUsers();
  // The makers take their single-instance lock in a folder of their own.
  const std::string lock_dir = env_.dir() / "maker_lock";
  ASSERT_TRUE(std::filesystem::create_directory(lock_dir));
  setenv("XDG_RUNTIME_DIR", lock_dir.c_str(), 1);
  setenv("ZEL_INSTANCE_LOCK_DIR", lock_dir.c_str(), 1);
  const auto remove_set = [this] {
    system_->get_finace_mgr()->DeleteBook("K");
    std::filesystem::remove_all("./acc_data/K");
  };
  std::string output;
  ASSERT_EQ(zel_test::RunProgram({SET_MAKER, "0"}, env_.dir().path(), &output), 0) << output;
  const size_t at = output.find("calls ");
  ASSERT_NE(at, std::string::npos) << output;
  const int64_t total = std::atoll(output.c_str() + at + 6);
  ASSERT_GT(total, 20);
  RecordProperty("file_calls_of_a_creation", std::to_string(total));
  remove_set();
  int found_whole = 0;  // kills after the set took its name
  for (int64_t kill_at = 1; kill_at <= total; ++kill_at) {
    SCOPED_TRACE("killed at call " + std::to_string(kill_at) + " of " + std::to_string(total));
    EXPECT_EQ(zel_test::RunProgram({SET_MAKER, std::to_string(kill_at)}, env_.dir().path(), &output), 128 + SIGKILL)
        << output;
    const int32_t made = finace_->create_finace("K", "admin", "pw", "张三");
    ASSERT_TRUE(made == 0 || made == 9) << made;
    if (made == 9) {
      // The set took its name before the kill: it is whole.
      ASSERT_EQ(finace_->open_finace("K"), 0);
      ++found_whole;
    }
    auto* user = static_cast<CZELUser*>(finace_->get_zel_user());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(finace_->close_finace(), 0);
    EXPECT_EQ(zel_test::FolderNames("./acc_data"), std::vector<std::string>{"K"});
    for (const char* folder : {"./acc_data/K", "./acc_data/K/history", "./system"}) {
      for (const std::string& name : zel_test::FolderNames(folder)) {
        EXPECT_NE(name[0], '.') << folder << "/" << name << " left";
      }
    }
    remove_set();
  }
  // The kills fell before and after the set took its name.
  EXPECT_GT(found_whole, 0);
  EXPECT_LT(found_whole, total);
}

// Regression: a creation removed every folder of the data folder named like
// ".<name>.new-XXXXXX", whatever it held: a person's ".photos.new-backup"
// went with mine.txt in it. Only a folder a creation made and did not
// finish (it holds the creation's mark) goes.
TEST_F(FinaceSetsTest, ACreationRemovesOnlyTheHalfMadeSetsCreationsLeft) {
  const std::vector<std::string> persons = {"./acc_data/.photos.new-backup", "./acc_data/.S.new-2024q1",
                                            "./acc_data/.T.new-abc123"};
  for (const std::string& folder : persons) {
    ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain(folder + "/history"));
    ASSERT_TRUE(zel_test::WriteTextFile(folder + "/mine.txt", "mine"));
  }
  const std::string half_made = MakeNewSetFolder("./acc_data", "K");
  ASSERT_FALSE(half_made.empty());
  ASSERT_TRUE(zel_test::WriteTextFile("./acc_data/" + half_made + "/user.xml", "<rt_TB_User total=\"1\"/>"));
  std::map<std::string, std::string> kept;
  for (const std::string& folder : persons) {
    const std::map<std::string, std::string> files = Snapshot(folder);
    kept.insert(files.begin(), files.end());
  }

  ASSERT_EQ(finace_->create_finace("F", "admin", "pw", "张三"), 0);
  EXPECT_FALSE(std::filesystem::exists("./acc_data/" + half_made));
  std::map<std::string, std::string> after;
  for (const std::string& folder : persons) {
    const std::map<std::string, std::string> files = Snapshot(folder);
    after.insert(files.begin(), files.end());
  }
  EXPECT_EQ(after, kept);
  EXPECT_EQ(zel_test::FolderNames("./acc_data"),
            (std::vector<std::string>{".S.new-2024q1", ".T.new-abc123", ".photos.new-backup", "F"}));
  EXPECT_FALSE(std::filesystem::exists("./acc_data/F/" + DataSetFileName(DataSetFileType::kMakingMark)));
}

// After create S, close, create T, the journal counter and the account
// types of T were once written into S's finace_cfg.xml.
TEST_F(FinaceSetsTest, ANewSetKeepsNothingOfTheSetClosedBefore) {
  MakeClosedSet("S");
  ASSERT_EQ(finace_->open_finace("S"), 0);
  ASSERT_TRUE(finace_->add_history_act_seg("./acc_data/S/history/old.act"));
  ASSERT_EQ(finace_->close_finace(), 0);
  const std::map<std::string, std::string> before = Snapshot("./acc_data/S");
  ASSERT_EQ(finace_->create_finace("T", "admin", "pw", "张三"), 0);
  EXPECT_EQ(finace_->get_finace_cfg()->n_last_action_id, 0);
  EXPECT_TRUE(finace_->get_local_action()->vec_act_seg.empty());
  finace_->increment_act_id();
  (void)finace_->add_acc_type("信用卡");
  finace_->add_history_act_seg("./acc_data/T/history/new.act");
  EXPECT_EQ(Snapshot("./acc_data/S"), before);
}

TEST_F(FinaceSetsTest, RefusedCallsAnswer6AndUnsafeListedNamesDoNotOpen) {
  EXPECT_EQ(finace_->close_finace(), 6);
  EXPECT_EQ(finace_->set_srv_action_info(3), 6);
  EXPECT_EQ(finace_->open_finace(".."), 8);
  EXPECT_EQ(finace_->open_finace("a/b"), 8);
  EXPECT_FALSE(finace_->is_finace_open());
}

// A listed name that is no folder name (from an edited zel_sys_cfg.xml).
TEST(FinaceListedNames, ThatAreNoPlainFolderNamesAreRefused) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(zel_test::WriteStaticFixture());
  ZelSystemCfg cfg;
  for (const char* name : {"..", "a/b"}) {
    FinaceFile set;
    std::snprintf(set.name, sizeof(set.name), "%s", name);
    std::snprintf(set.dir, sizeof(set.dir), "./acc_data/%s", name);
    cfg.vec_finace.push_back(set);
  }
  ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain("./system"));
  ASSERT_TRUE(CTableDocument(zel_test::TablesRoot(), "test")
                  .Save("./system/zel_sys_cfg.xml", MdClassOf<ZelSystemCfg>(), &cfg, kVexoXmlAttributeForm));
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  ASSERT_NE(system->get_finace_mgr()->Find(".."), nullptr);
  for (const char* name : {"..", "a/b"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(system->get_zel_finace()->open_finace(name), 8);
    EXPECT_FALSE(system->get_zel_finace()->is_finace_open());
  }
}

// Regression: on a set created in this run the type was kept in memory only
// and reported as not written, until the set was closed.
TEST_F(FinaceSetsTest, AnAddedAccountTypeIsPublishedAndWrittenAtOnce) {
  CGuiDataPool pool(env_.root(), nullptr);
  CZELUser::SetDataPool(&pool);
  ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
  EXPECT_EQ(finace_->add_acc_type("信用卡"), 1);
  EXPECT_NE(ReadTextFile("./acc_data/S/finace_cfg.xml").find("信用卡"), std::string::npos);
  const auto* types = static_cast<VEC_AccType*>(pool.GetData(MdClassOf<VEC_AccType>(), "VEC_AccType"));
  CZELUser::SetDataPool(nullptr);
  ASSERT_NE(types, nullptr);
  EXPECT_EQ(types->vec_acc_type.back(), "信用卡");
}

// The set once closed with its user still logged in: the user object
// refused to stop, and its settings were never written.
TEST_F(UserTest, ClosingTheSetLogsTheUserOutFirst) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  EXPECT_EQ(g_curUser, nullptr);
  EXPECT_NE(ReadTextFile("./acc_data/S/cfg_user_1.xml").find("login_times = \"1\""), std::string::npos);
  user_ = nullptr;  // gone with the set
}

// Names in ./acc_data as the system holds them.
std::vector<std::string> DataFolderNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("./acc_data")) {
    if (entry.is_directory()) names.push_back(entry.path().filename());
  }
  return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Set folders were once named in GBK bytes, which a file manager or `ls`
// shows garbled on a UTF-8 system.
TEST_F(UserTest, AChineseSetNameIsUtf8OnDiskAndAFolderUnderGbkBytesStillOpens) {
  const std::string gbk = "家庭账本";
  const std::string utf8 = reinterpret_cast<const char*>(u8"家庭账本");
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  ASSERT_EQ(finace_->create_finace(gbk.c_str(), "admin", "pw", "张三"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  BillRecord bill = zel_test::DefaultBill(20);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  EXPECT_TRUE(Holds(DataFolderNames(), utf8));
  EXPECT_FALSE(Holds(DataFolderNames(), gbk));

  // The folder as an earlier build made it.
  ASSERT_EQ(std::rename(("./acc_data/" + utf8).c_str(), ("./acc_data/" + gbk).c_str()), 0);
  ASSERT_EQ(finace_->open_finace(gbk.c_str()), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  const TB_BillRecord* kept = user_->get_ptr_bill_record()->FindById(bill.id);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(double{kept->money}, 20);
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  EXPECT_TRUE(Holds(DataFolderNames(), gbk));
  EXPECT_FALSE(Holds(DataFolderNames(), utf8));  // the set was not split over two folders
}

}  // namespace
