// One-key sync run by StartSync against the loopback server: which journals
// are sent and with what bytes, that the user-interface thread keeps running
// during the exchange, the function page's sync element afterwards, and
// what each failure of the check or the upload shows and answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/codecs/md5.h"
#include "gui/network/net_account_ui.h"
#include "gui/network/testing/net_account_fixture.h"
#include "ui/windows/ui_app.h"

namespace {

using net_account_test::kCheck;
using net_account_test::kUpload;
using net_account_test::NetAccountTest;

constexpr int kLoginForm = 521;
constexpr int kRegisterForm = 522;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<char> FileBytes(const std::string& path) {
  std::vector<char> bytes;
  CFilePath(path).ReadAll(bytes);
  return bytes;
}

// The function page's sync element as the page keeps it: the pool calls it
// on the writer's thread; it continues on the user-interface thread.
struct FunctionPageStandIn {
  static void Show(GuiDataListener* listener, const MdClassDef*, void* data) {
    auto* page = static_cast<FunctionPageStandIn*>(listener->owner);
    page->called_off_ui_thread = !ui::IsUiThread();
    FmtRsFunctionNav copy = *static_cast<const FmtRsFunctionNav*>(data);
    ui::PostToUiThread([page, copy] { page->shown = copy; });
  }
  bool called_off_ui_thread = false;
  FmtRsFunctionNav shown;
};

// The progress window, counting its timer's ticks.
class CTickingProgress : public CDlgPopOneKeySync {
 public:
  CTickingProgress() : CDlgPopOneKeySync(nullptr) {}
  int ticks = 0;

 protected:
  void OnTimer(uintptr_t id) override {
    ++ticks;
    CDlgPopOneKeySync::OnTimer(id);
  }
};

class NetAccountSyncTest : public NetAccountTest {
 protected:
  // Three journals in the history folder, listed in the set's local
  // actions in file order, which is not the order of their digests.
  void AddThreeJournals() {
    const std::string history = set_dir_ + "/history";
    CFileSysUtil().CreateDirectoryChain(history);
    const std::vector<std::string> texts = UnsortedTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string path = history + "/0000000" + std::to_string(i + 1) + "_x.act";
      ASSERT_TRUE(CFilePath(path).WriteAll(std::vector<char>(texts[i].begin(), texts[i].end()), true));
      finace_->add_history_act_seg(path.c_str());
    }
    journals_ = finace_->get_local_action()->vec_act_seg;
    ASSERT_EQ(journals_.size(), 3u);
    ASSERT_NE(Lower(journals_[0].md5), journals_[0].md5);  // recorded upper-case
  }
  // Three journal texts whose digests are not in ascending order.
  static std::vector<std::string> UnsortedTexts() {
    for (int seed = 0;; ++seed) {
      std::vector<std::string> texts, digests;
      for (int i = 0; i < 3; ++i) {
        texts.push_back("MTIz" + std::to_string(seed * 3 + i) + "\r\nNDU2\r\n");
        digests.push_back(CMd5().Md5String(texts.back().data(), static_cast<int64_t>(texts.back().size())));
      }
      if (!std::is_sorted(digests.begin(), digests.end())) return texts;
    }
  }
  // The server asks for `digests` and takes every upload, then holding
  // `server_count` journals.
  void ServerAsksFor(const std::vector<std::string>& digests, int32_t server_count) {
    OKSChkResp wanted;
    wanted.vec_upload_md5 = digests;
    server_.Answer(kCheck, wanted);
    OKSUploadResp taken;
    taken.srv_action_count = server_count;
    server_.Answer(kUpload, taken);
  }
  // Runs StartSync until its answer reached the user-interface thread.
  bool RunSync() {
    bool done = false, synced = false;
    EXPECT_TRUE(account_.StartSync([&](bool answer) {
      EXPECT_TRUE(ui::IsUiThread());
      done = true;
      synced = answer;
    }));
    EXPECT_TRUE(driver_.RunUntil([&] { return done; }));
    return synced;
  }

  std::vector<ZelActSegment> journals_;
  CNetAccountUi account_;
};

// The journals are found by their digest in any letter case, whatever the
// order of the local list: a binary search over the list in file order
// skipped requested journals while the sync reported success.
TEST_F(NetAccountSyncTest, StartSyncSendsTheAskedJournalsAwayFromTheWindowThread) {
  AddThreeJournals();
  ASSERT_TRUE(net_->set_login_info("u", "secret", true));
  ServerAsksFor({Lower(journals_[2].md5), "0123456789abcdef0123456789abcdef", Lower(journals_[0].md5)}, 3);
  FunctionPageStandIn page;
  pool_->Subscribe(&page, &FunctionPageStandIn::Show, MdClassOf<FmtRsFunctionNav>(), "FmtRsFunctionNav", 0, 0);
  CDlgPopOneKeySync progress(nullptr);
  ASSERT_TRUE(progress.Create(nullptr));

  EXPECT_TRUE(RunSync());
  ASSERT_TRUE(driver_.Flush());

  const std::vector<OKSUpload> uploads = server_.Requests<OKSUpload>(kUpload);
  ASSERT_EQ(uploads.size(), 2u);
  for (size_t i = 0; i < uploads.size(); ++i) {
    const ZelActSegment& journal = journals_[i == 0 ? 2 : 0];
    ASSERT_EQ(uploads[i].vec_seg_file.size(), 1u);
    EXPECT_EQ(uploads[i].vec_seg_file[0].file, journal.file);
    EXPECT_EQ(uploads[i].vec_seg_file[0].md5, journal.md5);
    EXPECT_EQ(uploads[i].vec_seg_file[0].vec_data, FileBytes(journal.file));
    EXPECT_EQ(uploads[i].user.login, "u");
  }
  EXPECT_TRUE(page.called_off_ui_thread);
  EXPECT_EQ(page.shown.sync_pic, "./pic/__sync.png");
  EXPECT_EQ(page.shown.sync_cnt_pic, "./pic/__sync_ok.png");
  EXPECT_EQ(page.shown.sync_action, "");
  EXPECT_EQ(page.shown.sync_cnt_action, "");
  EXPECT_EQ(finace_->get_local_action()->srv_act_count, 3);
  EXPECT_FALSE(progress.IsWindow());  // the upload's last message closed it
  EXPECT_TRUE(driver_.BoxTexts().empty());
  pool_->UnsubscribeAll(&page);
}

// The server holds the check (then drops it): meanwhile the window's timer
// keeps firing and StartSync's answer has not come.
TEST_F(NetAccountSyncTest, TheWindowThreadRunsWhileTheServerHoldsTheCheck) {
  ASSERT_TRUE(net_->set_login_info("u", "secret", true));
  CTickingProgress progress;
  ASSERT_TRUE(progress.Create(nullptr));
  server_.HoldNext(kCheck);
  bool done = false;
  ASSERT_TRUE(account_.StartSync([&](bool) { done = true; }));
  ASSERT_TRUE(driver_.RunUntil([&] { return Received(kCheck) == 1 && progress.ticks >= 1; }));
  EXPECT_FALSE(done);
  driver_.ExpectMessageBox("", ui::IDOK);  // the check got no usable answer
  server_.ReleaseHeld();
  ASSERT_TRUE(driver_.RunUntil([&] { return done; }));
}

TEST_F(NetAccountSyncTest, AnEmptyRequestListEndsTheSyncAfterTheCheck) {
  AddThreeJournals();
  ASSERT_TRUE(net_->set_login_info("u", "secret", true));
  ServerAsksFor({}, 3);
  int32_t checked = 0;
  std::thread worker([&] {
    OKSChkResp reply;
    checked = account_.SyncCheck(&reply);
  });
  worker.join();
  EXPECT_EQ(checked, 10);
  EXPECT_FALSE(RunSync());
  EXPECT_EQ(Received(kUpload), 0u);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(NetAccountSyncTest, AWrongNetworkUserRunsTheLoginPromptOnTheWindowThread) {
  ASSERT_TRUE(net_->set_login_info("u", "secret", true));
  OKSChkResp refused;
  refused.err_code = 5;
  server_.Answer(kCheck, refused);
  bool on_ui_thread = false;
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
    on_ui_thread = ui::IsUiThread();
    EXPECT_TRUE(driver_.CloseBox());
  });
  EXPECT_FALSE(RunSync());
  EXPECT_TRUE(on_ui_thread);
  EXPECT_EQ(Received(kUpload), 0u);
}

TEST_F(NetAccountSyncTest, FailuresOfTheCheckAndTheUploadAreShownAndAnswerFalse) {
  AddThreeJournals();
  ASSERT_TRUE(net_->set_login_info("u", "secret", true));
  const std::string refused_text = system_->get_err_description(7);
  const struct Case {
    const char* what;
    int32_t check_code;
    int32_t upload_code;
    bool remove_journal;
    std::string box;  // "" for none
    size_t uploads;
  } kCases[] = {
      {"check refused", 9, 0, false, "服务器正忙", 0},
      {"upload refused", 0, 7, false, refused_text, 1},
      {"journal gone", 0, 0, true, "文件I/O错误", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    OKSChkResp wanted;
    wanted.err_code = c.check_code;
    wanted.err_description = "服务器正忙";
    wanted.vec_upload_md5 = {journals_[1].md5, journals_[2].md5};
    server_.Answer(kCheck, wanted);
    OKSUploadResp upload;
    upload.err_code = c.upload_code;
    server_.Answer(kUpload, upload);
    if (c.remove_journal) std::remove(journals_[1].file.c_str());
    const size_t uploads_before = Received(kUpload);
    driver_.ExpectMessageBox(c.box, ui::IDOK);
    EXPECT_FALSE(RunSync());
    EXPECT_EQ(Received(kUpload) - uploads_before, c.uploads);
    ASSERT_FALSE(driver_.BoxTexts().empty());
    EXPECT_EQ(driver_.BoxTexts().back(), c.box);
  }
}

// What the sync asks before its check: a registration without a network
// account, a login without automatic login, nothing with it.
TEST_F(NetAccountSyncTest, TheAccountIsAskedForOnlyWhenNeeded) {
  ServerAsksFor({}, 0);
  server_.Answer(net_account_test::kRegister, NetUserRegResp());
  const struct Case {
    const char* what;
    bool has_account;
    bool auto_login;
    std::vector<int> forms;  // the prompts shown, each cancelled
    size_t checks;           // check requests sent
  } kCases[] = {
      {"no account", false, false, {kRegisterForm}, 0},
      {"no automatic login", true, false, {kLoginForm}, 0},
      {"automatic login", true, true, {}, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.has_account) {
      ASSERT_TRUE(net_->set_login_info("u", "secret", c.auto_login));
    }
    for (int form : c.forms) driver_.ExpectDialog(form, [&](ui::CUiDialog&) { EXPECT_TRUE(driver_.CloseBox()); });
    const size_t before = Received(kCheck);
    EXPECT_FALSE(RunSync());
    EXPECT_EQ(Received(kCheck) - before, c.checks);
  }
}

TEST_F(NetAccountSyncTest, WithoutANetworkUserNothingIsSent) {
  ASSERT_EQ(user_->log_out(), 0);
  EXPECT_FALSE(account_.StartSync([](bool) { ADD_FAILURE(); }));
  driver_.ExpectMessageBox("错误的网络用户", ui::IDOK);
  std::thread worker([&] { EXPECT_FALSE(account_.SyncNow()); });
  ASSERT_TRUE(driver_.RunUntil([&] { return !driver_.BoxTexts().empty(); }));
  worker.join();
  EXPECT_EQ(Received(kCheck), 0u);
}

}  // namespace
