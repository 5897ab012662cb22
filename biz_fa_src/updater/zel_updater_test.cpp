// The live updater against a small HTTP server on loopback, with the
// pauses recorded instead of slept.

#include "biz_fa_src/updater/zel_updater.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/codecs/base64.h"
#include "base/codecs/md5.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/update_server.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "biz_fa_src/updater/zel_updater_ids.h"
#include "platform/exe_path.h"
#include "platform/message_box_recorder.h"
#include "platform/ticks.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TablesRoot;

const char kResourceFile[] = "./static/zel_resource.xml";
const char kScriptFile[] = "./zel_update_ins.xml";

// What the hooks saw; the run ends at the pause that exceeds the budget.
struct HookRecord {
  std::vector<int32_t> pauses;
  size_t pause_budget = 0;
  std::vector<UpdateMessage> messages;
  bool version_answer = true;
  int closes = 0;
};

// The hooks are plain function pointers, so their lambdas can capture nothing and reach the record
// through this function.
HookRecord& Record() {
  static HookRecord record;
  return record;
}

void UseRecordingUpdaterHooks() {
  // The budget falls back to 0 here, so a test sets it after this call, not before.
  Record() = HookRecord();
  ZelUpdaterHooks hooks;
  hooks.pause = [](int32_t seconds) {
    Record().pauses.push_back(seconds);
    // The pause is counted before the comparison: with a budget of 3, pauses 1 to 3 pass and the
    // fourth is recorded and ends the run.
    return Record().pauses.size() <= Record().pause_budget;
  };
  hooks.ask_new_version = [](const UpdateMessage& message) {
    Record().messages.push_back(message);
    return Record().version_answer;
  };
  hooks.close_main_window = [](intptr_t) { Record().closes += 1; };
  SetZelUpdaterHooks(hooks);
}

// The url is only a path; Serve puts the server's address before it. Every entry carries the same
// t_update, so two versions of a file are told apart by their digest.
ZelResource Resource(const std::string& path, const std::string& content, int32_t type = RES_JUST_REWRITE) {
  ZelResource res;
  res.local_path = path;
  res.url = "/files/" + path;
  res.t_update = 1300000000;
  res.type = type;
  CMd5 md5;
  std::snprintf(res.md5, sizeof(res.md5), "%s", md5.Md5String(content.data(), content.size()));
  return res;
}

// A test fills local_ and calls Serve, then Run, and reads the outcome from the folder, the
// server's requests and the hook record. The members are destroyed from the last to the first, so
// the updater goes before the system it was given, and both go before the server and the folder.
class ZELUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZelInitRoot root = zel_test::FixtureInitRoot();
    root.sys_update_ins.file = kScriptFile;
    // A probe takes Kerno's place; it writes the arguments it was started with to probe_args.txt.
    root.bin_kerno = ARGS_PROBE;
    ASSERT_TRUE(zel_test::WriteStaticFixture(root));
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    UseRecordingUpdaterHooks();
    local_.url_self = server_.Url("/list.xml");
  }
  // The hooks are shared by the whole process, so the unset ones are put back for whatever runs
  // next.
  void TearDown() override { SetZelUpdaterHooks(ZelUpdaterHooks()); }

  // Serves `files` (path -> content) under /files/ and lists `listed`.
  void Serve(const std::vector<ZelResource>& listed, const std::map<std::string, std::string>& files) {
    Vec_ZelResource list;
    list.vec_resouce = listed;
    // Turns "/files/a.txt" into a full address. It works on the copy in `list`, so the caller's
    // entries keep their paths.
    for (ZelResource& res : list.vec_resouce) res.url = server_.Url(res.url);
    ASSERT_TRUE(Document().Save("served.xml", MdClassOf<Vec_ZelResource>(), &list, kVexoXmlAttributeForm));
    server_.Set("/list.xml", env_.Read("served.xml"));
    for (const auto& [path, content] : files) server_.Set("/files/" + path, content);
  }

  // Saves the local list and runs the updater until its run ends.
  CZELUpdater* Run() {
    // local_ is written afresh on each call, so a test that runs twice starts both times from its
    // own list and not from what the first run saved.
    EXPECT_TRUE(Document().Save(kResourceFile, MdClassOf<Vec_ZelResource>(), &local_, kVexoXmlAttributeForm));
    updater_.Assign(new CZELUpdater(kResourceFile, system_.Get()));
    updater_->Start();
    return updater_.Get();
  }

  Vec_ZelResource LocalList() {
    Vec_ZelResource list;
    EXPECT_TRUE(Document().Load(kResourceFile, MdClassOf<Vec_ZelResource>(), &list));
    return list;
  }

  static CTableDocument& Document() {
    static CTableDocument document(TablesRoot(), "test");
    return document;
  }

  zel_test::ZelSystemTestEnv env_;
  zel_test::UpdateServer server_;
  CRefPtr<CZELSystem> system_;
  CRefPtr<CZELUpdater> updater_;
  Vec_ZelResource local_;
};

TEST(ZELUpdater, TablesAreSound) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELUpdaterDef, kZELUpdaterResults, kZELUpdaterResultCount, &problem)) << problem;
  EXPECT_EQ(kZELUpdaterDef.class_id, 7);
  EXPECT_EQ(kZELUpdaterDef.method_count, 28);
  EXPECT_EQ(kZELUpdaterDef.state_count, 37);
}

TEST_F(ZELUpdaterTest, TheDevelopmentMarkerStopsItBeforeAnyRequest) {
  // An empty marker file is enough, since only its presence is asked for. The file is served all
  // the same, so the missing requests come from the run going from state 2 to 19 before any list
  // is fetched.
  ASSERT_TRUE(zel_test::WriteTextFile(env_.dir() / kZelDevMarker, ""));
  Serve({Resource("a.txt", "a")}, {{"a.txt", "a"}});
  CZELUpdater* updater = Run();
  EXPECT_EQ(updater->GetRunner()->GetState(), kUpdaterStopped);
  EXPECT_TRUE(server_.Requests().empty());
  EXPECT_FALSE(CFileSysUtil::FileExists("a.txt"));
}

// Plain files land at once and the local list follows each; the file that
// needs a restart waits for the answer, then goes into the script.
TEST_F(ZELUpdaterTest, PlainFilesLandAndARestartFileGoesIntoTheScriptOnYes) {
  // The literal holds 13 bytes and its closing zero makes 14, so the content has a zero inside and
  // at its end, which the script must carry unchanged.
  const std::string restart_bytes("new client\0\xff\x01", 14);
  local_.vec_resouce = {Resource("pic/logo.png", "old logo"), Resource("kept.txt", "kept")};
  Serve({Resource("pic/logo.png", "new logo"), Resource("data/new.txt", "new data"),
         Resource("zel_client.bin", restart_bytes, RES_NEED_RESTART)},
        {{"pic/logo.png", "new logo"}, {"data/new.txt", "new data"}, {"zel_client.bin", restart_bytes}});
  platform::MessageBoxRecorder boxes(platform::IDYES);
  CZELUpdater* updater = Run();

  EXPECT_EQ(env_.Read("pic/logo.png"), "new logo");
  EXPECT_EQ(env_.Read("data/new.txt"), "new data");
  EXPECT_FALSE(CFileSysUtil::FileExists("zel_client.bin"));
  const Vec_ZelResource list = LocalList();
  // The logo's entry was replaced where it stood, kept.txt stayed and new.txt was added at the
  // end. The restart file has no entry, because the updater enters only files it has written in
  // place.
  ASSERT_EQ(list.vec_resouce.size(), 3u);
  EXPECT_EQ(list.vec_resouce[0].local_path, "pic/logo.png");
  CMd5 md5;
  EXPECT_STREQ(list.vec_resouce[0].md5, md5.Md5String("new logo", 8));
  EXPECT_EQ(list.vec_resouce[1].local_path, "kept.txt");
  EXPECT_EQ(list.vec_resouce[2].local_path, "data/new.txt");

  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"本版本中新组件已经就绪, 需要更新吗?"});
  EXPECT_EQ(Record().closes, 1);
  Vec_UpdateIns script;
  ASSERT_TRUE(Document().Load(kScriptFile, MdClassOf<Vec_UpdateIns>(), &script));
  ASSERT_EQ(script.vec_update_ins.size(), 1u);
  EXPECT_EQ(script.total, 1);
  const UpdateIns& ins = script.vec_update_ins[0];
  EXPECT_EQ(ins.cmd, CMD_SAVE_FILE);
  EXPECT_EQ(ins.zel_res.local_path, "zel_client.bin");
  std::vector<uint8_t> decoded;
  ASSERT_TRUE(CBase64().Base64Decode(ins.vec_base64.data(), ins.vec_base64.size(), decoded));
  EXPECT_EQ(std::string(decoded.begin(), decoded.end()), restart_bytes);
  EXPECT_EQ(script.work_dir, env_.dir().path());
  EXPECT_EQ(script.parent_process_id, getpid());
  EXPECT_EQ(script.act_to_parent, 7);
  EXPECT_EQ(script.wait_parent_seconds, 5);
  EXPECT_EQ(script.restart_argument, "this is test argument from kerno module");
  EXPECT_EQ(script.zel_res_xml, env_.dir() / "static/zel_resource.xml");

  // Kerno (a probe here) started with the client's program file and the
  // script; the run rests in state 14 while the program closes.
  EXPECT_EQ(updater->GetRunner()->GetState(), kUpdaterHalted);
  std::string args;
  // The probe is a process of its own that Run does not wait for, so its output is polled for up
  // to 500 times 20 ms, 10 seconds.
  for (int i = 0; i < 500 && (args = env_.Read("probe_args.txt")).empty(); ++i) platform::SleepMs(20);
  EXPECT_EQ(args, platform::ExecutablePath() + "\n" + (env_.dir() / "zel_update_ins.xml") + "\n");
}

TEST_F(ZELUpdaterTest, OnNoTheFilesStayBufferedAndTheQuestionComesAgainAfterTheLoopPause) {
  Serve({Resource("zel_client.bin", "new", RES_NEED_RESTART)}, {{"zel_client.bin", "new"}});
  local_.sleep_for_loop = 30;
  // The first pause passes and the second ends the run, which makes two questions. The 30 seconds
  // asked for above come out as 600 in both pauses.
  Record().pause_budget = 1;
  platform::MessageBoxRecorder boxes(platform::IDNO);
  CZELUpdater* updater = Run();
  EXPECT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(Record().pauses, (std::vector<int32_t>{600, 600}));
  EXPECT_EQ(updater->GetDownloadedFiles().size(), 1u);
  EXPECT_FALSE(CFileSysUtil::FileExists(kScriptFile));
  EXPECT_EQ(Record().closes, 0);
  // The second pass asked the server nothing: the buffered file was offered again.
  EXPECT_EQ(server_.Requests().size(), 2u);
}

TEST_F(ZELUpdaterTest, PathsOutsideTheProgramFolderAreRefused) {
  const std::string outside = env_.dir().path() + "_evil";
  // The refused paths are served like the good one, so their absence is the updater's doing. They
  // are dropped when the list of files is made, which is why the server sees no request for them.
  Serve({Resource("../evil", "x"), Resource(outside, "x"), Resource("good.txt", "good")},
        {{"../evil", "x"}, {outside, "x"}, {"good.txt", "good"}});
  Record().pause_budget = 0;
  Run();
  EXPECT_EQ(env_.Read("good.txt"), "good");
  EXPECT_FALSE(CFileSysUtil::FileExists(outside));
  EXPECT_FALSE(CFileSysUtil::FileExists(env_.dir() / "../evil"));
  ASSERT_EQ(LocalList().vec_resouce.size(), 1u);
  for (const std::string& path : server_.Requests()) EXPECT_EQ(path.find("evil"), std::string::npos) << path;
}

// A failed download (status not 2xx, or another digest) is tried again
// after a growing pause while later files wait; a digest in small letters
// is the same digest.
TEST_F(ZELUpdaterTest, BadDownloadsAreRetriedAfterGrowingPauses) {
  ZelResource lower = Resource("lower.txt", "lower");
  for (char* c = lower.md5; *c != '\0'; ++c) *c = static_cast<char>(tolower(*c));
  struct Case {
    const char* name;
    int status;
    const char* served;
  };
  // The first case has the right content under a bad status, the second a good status with the
  // wrong content, so each check is tried alone.
  for (const Case& c : {Case{"missing.txt", 404, "right"}, Case{"other.txt", 200, "wrong"}}) {
    UseRecordingUpdaterHooks();
    // Three pauses pass, so the file is tried once and then three times more; the fourth pause, 80
    // seconds, ends the run.
    Record().pause_budget = 3;
    Serve({lower, Resource(c.name, "right"), Resource("later.txt", "later")}, {{"lower.txt", "lower"}});
    server_.Set(std::string("/files/") + c.name, c.served, c.status);
    server_.Set("/files/later.txt", "later");
    Run();
    EXPECT_EQ(env_.Read("lower.txt"), "lower");
    EXPECT_FALSE(CFileSysUtil::FileExists(c.name)) << c.name;
    EXPECT_FALSE(CFileSysUtil::FileExists("later.txt")) << c.name;
    EXPECT_EQ(Record().pauses, (std::vector<int32_t>{10, 20, 40, 80})) << c.name;
    const std::vector<std::string> asked = server_.Requests();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string("/files/") + c.name), 4) << c.name;
    // The run ended in the pause before the next try of the same file.
    EXPECT_EQ(updater_->GetRunner()->GetState(), kUpdaterBeforeDownload);
  }
}

// A download cut at one of the HTTP client's limits failed, and was tried
// again and again, without a word in the log.
TEST_F(ZELUpdaterTest, ADownloadCutAtALimitIsLogged) {
  Record().pause_budget = 0;
  Serve({Resource("big.bin", "big")}, {});
  // Announces 2,000,000,000 bytes and sends none: the announced length alone is enough to hit the
  // limit.
  server_.SetRaw("/files/big.bin", "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\n");
  Run();
  EXPECT_FALSE(CFileSysUtil::FileExists("big.bin"));
  env_.FlushLogs();
  const std::string errors = env_.Read("biz_log/err.txt");
  EXPECT_NE(errors.find("download '" + server_.Url("/files/big.bin") + "' cut at the body limit"), std::string::npos)
      << errors;
}

TEST_F(ZELUpdaterTest, AServerThatIsDownIsAskedAgainAfterPausesFrom10To600Seconds) {
  local_.url_self = "http://127.0.0.1:1/list.xml";
  local_.sleep_for_fail = 0;
  Record().pause_budget = 8;
  Run();
  // The pause doubles from 10 to 320, and the next step, 640, is held at 600. A sleep_for_fail of
  // 0 does not shorten the first one. Eight pauses pass and the ninth ends the run.
  EXPECT_EQ(Record().pauses, (std::vector<int32_t>{10, 20, 40, 80, 160, 320, 600, 600, 600}));
}

TEST_F(ZELUpdaterTest, AnUnreadableListRestsTheUpdater) {
  // The download itself succeeds, so there is no retry: the text fails in make_update_file_lst,
  // and oper_fail leads from state 25 to 14, from where temp_stop goes to 19.
  server_.Set("/list.xml", "not a list");
  CZELUpdater* updater = Run();
  EXPECT_EQ(updater->GetRunner()->GetState(), kUpdaterStopped);
  EXPECT_TRUE(Record().pauses.empty());
}

// A new version's file among the restart files shows what changed since
// the running version (1.0.0 here), newest first; an older one is never
// offered.
TEST_F(ZELUpdaterTest, AVersionFileDecidesWhatIsOffered) {
  struct Case {
    const char* ver_num;
    size_t messages;
    size_t boxes;
  };
  // The higher number opens the window, the equal one falls back to the message box, and the lower
  // one brings up neither.
  for (const Case& c : {Case{"1.10", 1, 0}, Case{"1.0.0", 0, 1}, Case{"0.9", 0, 0}}) {
    ZelVersion version;
    version.ver_num = c.ver_num;
    version.ver_string = std::string("zel ") + c.ver_num;
    // Given out of order: 0.5 is dropped as not newer than 1.0.0, and 1.10 must come before 1.9,
    // which a comparison as text would reverse.
    version.vec_ver_update = {{"1.3", "three"}, {"0.5", "old"}, {"1.10", "ten"}, {"1.9", "nine"}};
    ASSERT_TRUE(Document().Save("version.xml", MdClassOf<ZelVersion>(), &version, kVexoXmlAttributeForm));
    const std::string text = env_.Read("version.xml");
    // The path is spelled as the init root names the version file, since AskUpdateNow compares the
    // two as text.
    Serve({Resource("./static/zel_version.xml", text, RES_NEED_RESTART)}, {{"./static/zel_version.xml", text}});
    UseRecordingUpdaterHooks();
    Record().version_answer = false;
    platform::MessageBoxRecorder boxes(platform::IDNO);
    Run();
    ASSERT_EQ(Record().messages.size(), c.messages) << c.ver_num;
    EXPECT_EQ(boxes.Texts().size(), c.boxes) << c.ver_num;
    if (c.messages == 1) {
      EXPECT_EQ(Record().messages[0].new_ver, "zel 1.10");
      EXPECT_EQ(Record().messages[0].change_log, (std::vector<std::string>{"ten", "nine", "three"}));
    }
  }
}

}  // namespace
