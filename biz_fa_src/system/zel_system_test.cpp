// The system object: its tables, the start chain run headless in a
// program folder of its own, the shut-down chain with the program log, and
// its services.

#include "biz_fa_src/system/zel_system.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>

#include "base/files/file_sys_util.h"
#include "base/files/replacement_file.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/net_user/zel_net_user_report.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/system/zel_program_log.h"
#include "biz_fa_src/system/zel_system_ids.h"
#include "biz_fa_src/testing/zel_system_fixture.h"

namespace {

using zel_test::SystemRecord;
using zel_test::TablesRoot;
using zel_test::WriteStaticFixture;
using zel_test::ZelSystemTestEnv;

const char kProgramLog[] = "./system/zel_program_log.xml";

// The log as the writer of the start's entry left it.
ProgramLogs ReadProgramLog() {
  std::lock_guard<std::mutex> hold(ProgramLogLock());
  ProgramLogs log;
  CTableDocument(TablesRoot(), "test").Load(kProgramLog, MdClassOf<ProgramLogs>(), &log);
  return log;
}

bool WriteRecord(const char* path, const MdClassDef* type, const void* record) {
  CFileSysUtil().CreateDirectoryChain("./system");
  return CTableDocument(TablesRoot(), "test").Save(path, type, record, kVexoXmlAttributeForm);
}

// A bill file of `live` records and `deleted` ones marked deleted.
void WriteBillFile(const std::string& path, int live, int deleted) {
  std::string bytes;
  for (int i = 0; i < live + deleted; ++i) {
    TB_BillRecord record{};
    record.id = i + 1;
    record.entity_flag = i < live ? 0 : FLAG_IS_DELETED;
    bytes.append(reinterpret_cast<const char*>(&record), sizeof(record));
  }
  ASSERT_TRUE(zel_test::WriteTextFile(path, bytes));
}

TEST(ZELSystem, TablesAreSound) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELSystemDef, kZELSystemResults, kZELSystemResultCount, &problem)) << problem;
  EXPECT_EQ(kZELSystemDef.method_count, 50);
  EXPECT_EQ(kZELSystemDef.state_count, 50);
  EXPECT_EQ(kZELSystemDef.transition_count, 62);
}

TEST(ZELSystem, HeadlessRunWithoutSetsOpensTheDemoAndShutsDown) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  CFileSysUtil().CreateDirectoryChain("./system");
  ASSERT_TRUE(zel_test::WriteTextFile("./system/zel_pre_cmd.xml", std::string(600, 'x')));
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  EXPECT_EQ(system->GetRunner()->GetState(), kSysWaitingToShowDemo);
  EXPECT_EQ(system->GetFailedStep(), nullptr);
  for (const char* dir : {"./system", "./acc_data", "./log"}) EXPECT_TRUE(CFileSysUtil::FileExists(dir)) << dir;
  EXPECT_FALSE(CFileSysUtil::FileExists("./system/zel_pre_cmd.xml"));
  ASSERT_NE(g_sysContext, nullptr);
  EXPECT_EQ(g_sysContext->init_root, system->get_zel_init_root());
  EXPECT_EQ(system->get_zel_version()->ver_num, "1.0.0");
  // The start writes nothing a busy disk could hold up before the main
  // window shows; show_main_gui has the run's entry written.
  EXPECT_FALSE(CFileSysUtil::FileExists(kProgramLog));

  EXPECT_EQ(system->show_main_gui(), 0);
  EXPECT_EQ(system->GetRunner()->GetState(), kSysRunning);
  ProgramLogs log = ReadProgramLog();
  ASSERT_EQ(log.vec_prg_sc.size(), 1u);
  EXPECT_EQ(log.vec_prg_sc[0].finace, "null");
  EXPECT_EQ(log.vec_prg_sc[0].t_close, 0);
  EXPECT_GT(log.vec_prg_sc[0].t_start, 0);
  env.frame()->TakePrinted();
  (void)system->show_main_gui();  // illegal now: refused, nothing changes
  EXPECT_EQ(system->GetRunner()->GetState(), kSysRunning);
  EXPECT_FALSE(env.frame()->TakePrinted().empty());
  EXPECT_EQ(SystemRecord().windows, (std::vector<std::string>{"demo"}));

  (void)system->shutdown();
  EXPECT_EQ(SystemRecord().exits, 1);
  EXPECT_EQ(SystemRecord().exit_code, 0);
  EXPECT_EQ(g_sysContext->closing.load(), 1);
  EXPECT_EQ(SystemRecord().windows.back(), "hide");
  EXPECT_TRUE(CFileSysUtil::FileExists("./system/zel_sys_cfg.xml"));
  EXPECT_EQ(system->get_zel_finace(), nullptr);
  log = ReadProgramLog();
  ASSERT_EQ(log.vec_prg_sc.size(), 1u);
  EXPECT_GT(log.vec_prg_sc[0].t_close, 0);
  EXPECT_EQ(log.vec_prg_sc[0].finace, "null");
}

TEST(ZELSystem, WithAKnownSetItOpensTheLoginAndLogsTheOpenSetAndItsBills) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  ZelSystemCfg cfg;
  for (const char* name : {"S", "demo"}) {
    FinaceFile set;
    std::snprintf(set.name, sizeof(set.name), "%s", name);
    std::snprintf(set.dir, sizeof(set.dir), "./acc_data/%s", name);
    cfg.vec_finace.push_back(set);
    CFileSysUtil().CreateDirectoryChain(set.dir);
  }
  ASSERT_TRUE(WriteRecord("./system/zel_sys_cfg.xml", MdClassOf<ZelSystemCfg>(), &cfg));
  WriteBillFile("./acc_data/S/bill_record.dat", 2, 1);
  WriteBillFile("./acc_data/demo/bill_record.dat", 3, 0);
  // 51 runs logged before this one.
  ProgramLogs earlier;
  earlier.vec_prg_sc.resize(51);
  for (PrgStartClose& entry : earlier.vec_prg_sc) entry.finace = "old";
  ASSERT_TRUE(WriteRecord(kProgramLog, MdClassOf<ProgramLogs>(), &earlier));

  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  EXPECT_EQ(system->GetRunner()->GetState(), kSysWaitingToShowLogin);
  (void)system->show_main_gui();
  EXPECT_EQ(SystemRecord().windows, (std::vector<std::string>{"login", "nav -87"}));
  ASSERT_NE(system->get_zel_finace(), nullptr);
  EXPECT_EQ(system->get_zel_finace()->open_finace("S"), 0);

  (void)system->shutdown();
  const ProgramLogs log = ReadProgramLog();
  ASSERT_EQ(log.vec_prg_sc.size(), kProgramLogKeep);
  const PrgStartClose& newest = log.vec_prg_sc.back();
  EXPECT_EQ(newest.finace, "S");
  EXPECT_GT(newest.t_close, 0);
  EXPECT_EQ(newest.user_br_cnt, 2);  // the deleted record does not count
  EXPECT_EQ(newest.demo_br_cnt, 3);
  EXPECT_EQ(log.vec_prg_sc.front().finace, "old");
}

// A run killed while it wrote the program log, or the settings with the
// list of sets, left its temporary file in system/ for good; only that file
// goes, not one merely like it. Regression: a person's
// ".zel_program_log.xml.backup" was taken for one and went too.
TEST(ZELSystem, AStartRemovesTheTemporaryFilesAKilledRunLeftInTheSystemFolder) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  CFileSysUtil().CreateDirectoryChain("./system");
  const std::vector<std::string> others = {".zel_program_log.xml.bak",     ".zel_program_log.xml.a1B2c3d",
                                           "zel_program_log.xml.a1B2c3",   ".zel_other.xml.a1B2c3",
                                           ".zel_program_log.xml.backup",  ".zel_program_log.xml.a1B2c3",
                                           ".zel_other.xml.zel-tmp-a1B2c3"};
  for (const std::string& name : others) ASSERT_TRUE(zel_test::WriteTextFile("./system/" + name, name));
  fflush(nullptr);
  const pid_t killed = fork();  // ends while its replacements are half written
  if (killed == 0) {
    CReplacementFile log;
    CReplacementFile settings;
    _exit(log.Create(kProgramLog) && zel_test::WriteTextFile(log.TempPath(), "<half") &&
                  settings.Create(kZelSysCfgFile) && zel_test::WriteTextFile(settings.TempPath(), "<half")
              ? 0
              : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(zel_test::FolderNames("./system").size(), others.size() + 2);

  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  EXPECT_EQ(zel_test::FolderNames("./system").size(), others.size());
  (void)system->show_main_gui();
  EXPECT_EQ(ReadProgramLog().vec_prg_sc.size(), 1u);
  std::vector<std::string> expected = others;
  expected.push_back("zel_program_log.xml");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(zel_test::FolderNames("./system"), expected);
  for (const std::string& name : others) EXPECT_EQ(env.Read("system/" + name), name);
}

// A second client once ended with status 0, as if it had run.
TEST(ZELSystem, ASecondInstanceEndsDuringItsStartAndSaysWhy) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  CRefPtr<CZELSystem> first(new CZELSystem(env.root()));
  ASSERT_TRUE(first->Start());
  CRefPtr<CZELSystem> second(new CZELSystem(env.root()));
  testing::internal::CaptureStderr();
  second->Start();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(SystemRecord().exits, 1);
  EXPECT_EQ(SystemRecord().exit_code, 1);
  EXPECT_EQ(second->GetRunner()->GetState(), kSysEnded);
  EXPECT_NE(said.find("check_run_one_process"), std::string::npos) << said;
  EXPECT_TRUE(SystemRecord().windows.empty());
}

// A client started by the system user `uid` in the current folder (the
// start probe), its standard input and output on pipes of the test.
struct ProbeClient {
  pid_t pid = -1;
  int in = -1;  // closing it lets a started client end
  int out = -1;

  ProbeClient(uid_t uid) {
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0 || pipe2(from_child, O_CLOEXEC) != 0) return;
    fflush(nullptr);
    pid = fork();
    if (pid == 0) {
      umask(0);  // what one user's client makes, the other's may change
      if (uid != getuid() &&
          (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0))
        _exit(126);
      dup2(to_child[0], STDIN_FILENO);
      dup2(from_child[1], STDOUT_FILENO);
      execl(START_PROBE, START_PROBE, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(to_child[0]);
    close(from_child[1]);
    in = to_child[1];
    out = from_child[0];
  }
  ~ProbeClient() { End(); }
  // Its first line: "started" or "ended at <step>".
  std::string Said() const {
    std::string line;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  // Lets it end; answers its exit code.
  int End() {
    if (pid <= 0) return -1;
    close(in);
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Whether system user `uid` may run the program at `path`: a checkout in a
// folder only its owner may enter (mktemp -d makes one) keeps others out.
bool RunnableBy(uid_t uid, const char* path) {
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0) _exit(2);
    _exit(access(path, X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The single-instance check once held per system user only: a second
// user's client started beside the first and opened the same set.
TEST(ZELSystem, ASecondUsersClientEndsDuringItsStartWhileTheFirstRuns) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to start a client as another user";
  const uid_t nobody = 65534;
  if (!RunnableBy(nobody, START_PROBE)) GTEST_SKIP() << "another user cannot reach " << START_PROBE;
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  // Both users reach the program folder (and the lock folder, the same one).
  for (const auto& entry : std::filesystem::recursive_directory_iterator(env.dir().path()))
    chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
  ASSERT_EQ(chmod(env.dir().path().c_str(), 0777), 0);

  ProbeClient first(0);
  ASSERT_EQ(first.Said(), "started");
  {
    ProbeClient second(nobody);
    EXPECT_EQ(second.Said(), "ended at check_run_one_process");
    EXPECT_EQ(second.End(), 1);
  }
  EXPECT_EQ(first.End(), 0);
  ProbeClient later(nobody);
  EXPECT_EQ(later.Said(), "started");
  EXPECT_EQ(later.End(), 0);
}

TEST(ZELSystem, StartFailuresEndTheRunWithTheStepNamed) {
  struct Case {
    const char* name;
    void (*prepare)();
    const char* step;
  };
  const Case cases[] = {
      {"no start data", [] {}, "load_sys_init_root"},
      {"start data of another type",
       [] {
         ZelVersion version;
         CFileSysUtil().CreateDirectoryChain("./static");
         ASSERT_TRUE(CTableDocument(TablesRoot(), "test")
                         .Save("./static/zel_init_root.xml", MdClassOf<ZelVersion>(), &version, kVexoXmlAttributeForm));
       },
       "load_sys_init_root"},
      {"a folder that cannot be made",
       [] {
         ZelInitRoot root = zel_test::FixtureInitRoot();
         root.vec_mk_dir = {"./system", "./static/zel_version.xml/sub"};
         WriteStaticFixture(root);
       },
       "make_dir"},
      {"a drawing session that cannot start",
       [] {
         static struct RefusingSession final : CZELDrawingSession {
           bool Startup() override { return false; }
         } refusing;
         ZelSystemHooks hooks = GetZelSystemHooks();
         hooks.drawing = &refusing;
         SetZelSystemHooks(hooks);
       },
       "sys_init"},
  };
  for (const Case& c : cases) {
    ZelSystemTestEnv env;
    const bool before_updater = std::string(c.step) == "load_sys_init_root";
    if (before_updater) {
      ZelSystemHooks hooks = GetZelSystemHooks();
      hooks.make_updater = [](const char*, CBizFABase*) -> CBizFABase* {
        SystemRecord().updaters += 1;
        return nullptr;
      };
      SetZelSystemHooks(hooks);
    }
    c.prepare();
    CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
    testing::internal::CaptureStderr();
    system->Start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(SystemRecord().exits, 1) << c.name;
    EXPECT_EQ(SystemRecord().exit_code, 1) << c.name;
    EXPECT_NE(said.find(c.step), std::string::npos) << c.name << ": " << said;
    if (before_updater) {
      EXPECT_EQ(SystemRecord().updaters, 0) << c.name;
    }
    EXPECT_TRUE(SystemRecord().windows.empty()) << c.name;
    // A start that failed after the start data loaded still logs its run.
    const ProgramLogs log = ReadProgramLog();
    const bool logged = std::string(c.step) == "make_dir";
    ASSERT_EQ(log.vec_prg_sc.size(), logged ? 1u : 0u) << c.name;
    if (logged) {
      EXPECT_GT(log.vec_prg_sc[0].t_close, 0) << c.name;
    }
  }
}

TEST(ZELSystem, RememberedLoginsKeepAHashAndOneEntryPerSetAndLogin) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  ASSERT_TRUE(system->Start());
  // Regression: with no configuration file yet (a first run) the login was
  // kept in memory only and the call answered 15; the save now creates it.
  ASSERT_FALSE(CFileSysUtil::FileExists("./system/zel_sys_cfg.xml"));
  EXPECT_EQ(system->rember_user("S", "admin", "secret", false), 0);
  EXPECT_NE(zel_test::ReadTextFile("./system/zel_sys_cfg.xml").find("admin"), std::string::npos);
  EXPECT_EQ(system->rember_user("S", "admin", "secret2", true), 0);
  EXPECT_EQ(system->rember_user("S", "bob", "x", false), 0);
  const ZelSystemCfg* cfg = g_sysContext->sys_cfg;
  ASSERT_EQ(cfg->vec_rembered_user.size(), 2u);
  EXPECT_TRUE(cfg->vec_rembered_user[0].b_auto_password);
  EXPECT_EQ(cfg->vec_rembered_user[0].password[0], '$');
  EXPECT_EQ(cfg->last_finace, "S");
  EXPECT_EQ(cfg->vec_rembered_user[1].password, "");  // remembered without its password
  const std::string file = zel_test::ReadTextFile("./system/zel_sys_cfg.xml");
  EXPECT_EQ(file.find("secret"), std::string::npos);
  // A remembered login entered again keeps its stored hash; a text that is
  // not in the hash form is refused and changes nothing.
  const std::string remembered = cfg->vec_rembered_user[0].password;
  EXPECT_EQ(system->rember_user_hash("T", "bob", remembered.c_str(), true), 0);
  ASSERT_EQ(cfg->vec_rembered_user.size(), 3u);
  EXPECT_EQ(cfg->vec_rembered_user[2].password, remembered);
  EXPECT_TRUE(cfg->vec_rembered_user[2].b_auto_password);
  EXPECT_EQ(cfg->last_finace, "T");
  EXPECT_EQ(system->rember_user_hash("U", "bob", "secret", true), 8);
  EXPECT_EQ(cfg->vec_rembered_user.size(), 3u);
  EXPECT_EQ(cfg->last_finace, "T");
  EXPECT_STREQ(system->get_err_description(99), "");
  EXPECT_STRNE(system->get_err_description(3), "");
}

// The real end of the process: a child runs the whole life and ends with
// status 0 from inside the shut-down chain.
TEST(ZELSystem, ShutDownEndsTheProcessWithStatusZero) {
  ZelSystemTestEnv env;
  ASSERT_TRUE(WriteStaticFixture());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SetZelSystemHooks(ZelSystemHooks());
    CZELSystem* system = new CZELSystem(env.root());
    system->AddRef();
    if (system->Start()) {
      (void)system->show_main_gui();
      (void)system->shutdown();
    }
    _exit(3);  // reached only when the chain did not end the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const ProgramLogs log = ReadProgramLog();
  ASSERT_EQ(log.vec_prg_sc.size(), 1u);
  EXPECT_GT(log.vec_prg_sc[0].t_close, 0);
}

}  // namespace
