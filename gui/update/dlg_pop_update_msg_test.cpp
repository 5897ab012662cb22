// The upgrade prompt as the live updater's thread asks it: what it shows,
// what each button answers to that thread, and where its link leads.

#include "gui/update/dlg_pop_update_msg.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "gui/update/update_prompt.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_app.h"

namespace {

// These repeat the ids of the form, which are local to the dialog's source, so both sets must
// change together.
constexpr int kForm = 524;
constexpr int kCurVer = 1290;
constexpr int kNewVer = 1291;
constexpr int kChangeLog = 1098;
constexpr int kLink = 1289;
constexpr int kBtnUpdate = 1288;
constexpr int kBtnLater = 1287;

// The versions are fixed; only the entries and the address differ between tests.
UpdateMessage Message(std::vector<std::string> entries, const char* url) {
  UpdateMessage message;
  message.cur_ver = "1.0.0";
  message.new_ver = "1.2.0";
  message.change_log = std::move(entries);
  message.url_chg_log = url;
  return message;
}

class DlgPopUpdateMsgTest : public ::testing::Test {
 protected:
  void SetUp() override { AddDlgPopUpdateMsg(); }

  // Asks from a worker standing for the updater's thread; `drive` acts on
  // the shown prompt. The answer the worker got.
  bool AskFromWorker(const UpdateMessage& message, const std::function<void(ui::CUiDialog&)>& drive) {
    // Registered before the worker starts, since the prompt may come up as soon as it runs.
    driver_.ExpectDialog(kForm, drive);
    // `done` is set by a posted call and read by the loop below, both on this thread. `answer` is
    // written by the worker and read only after the join, so neither needs a lock.
    bool done = false, answer = false;
    std::thread worker([&] {
      answer = AskNewVersion(message);
      ui::PostToUiThread([&done] { done = true; });
    });
    // This thread has to keep handling events here: the worker waits inside AskNewVersion for a
    // dialog that runs on this thread, so joining at once would leave each waiting for the other.
    EXPECT_TRUE(driver_.RunUntil([&] { return done; }));
    worker.join();
    return answer;
  }
  // The cast holds because the dialog binds its CHyperLink member to this id.
  CHyperLink& Link(ui::CUiDialog& dialog) { return *static_cast<CHyperLink*>(dialog.GetDlgItem(kLink)); }

  ui::CUiTestDriver driver_;
};

TEST_F(DlgPopUpdateMsgTest, ShowsTheVersionsAndTheEntriesAndAnswersTheUpdatersThread) {
  const struct {
    int button;
    bool answer;
  } kCases[] = {{kBtnUpdate, true}, {kBtnLater, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.button);
    std::vector<std::string> shown;
    const bool answer =
        AskFromWorker(Message({"新增：一键同步；", "修正：统计。"}, "http://example.org/log"), [&](ui::CUiDialog&) {
          // The texts are read before the click, which ends the dialog.
          shown = {driver_.Text(kCurVer), driver_.Text(kNewVer), driver_.Text(kChangeLog)};
          EXPECT_TRUE(driver_.Click(c.button));
        });
    EXPECT_EQ(answer, c.answer);
    // The two log entries appear as one text with nothing added between them.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.0.0", "1.2.0", "新增：一键同步；修正：统计。"}));
  }
}

TEST_F(DlgPopUpdateMsgTest, NoEntriesLeaveTheEditEmpty) {
  // Starts as a text the edit would not give, so an empty result shows that the prompt was really
  // read.
  std::string log = "?";
  EXPECT_FALSE(AskFromWorker(Message({}, "http://example.org/log"), [&](ui::CUiDialog&) {
    log = driver_.Text(kChangeLog);
    // Esc pressed in the read-only edit still closes the prompt and counts as a refusal.
    EXPECT_TRUE(driver_.KeyClick(kChangeLog, ui::VK_ESCAPE));
  }));
  EXPECT_EQ(log, "");
}

// The address comes from the server: the link opens http and https only.
TEST_F(DlgPopUpdateMsgTest, TheLinkShowsItsAddressAndOpensOnlyWebAddresses) {
  const struct {
    const char* url;
    std::vector<std::string> opened;
  } kCases[] = {{"https://example.org/log", {"https://example.org/log"}}, {"file:///etc/passwd", {}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.url);
    // The driver's list of opened addresses carries over from one case to the next, so only the
    // entries added after this point belong to the current one.
    const size_t before = driver_.ShellOpens().size();
    std::string tip;
    ui::COLORREF background = 0;
    AskFromWorker(Message({"x"}, c.url), [&](ui::CUiDialog& dialog) {
      CHyperLink& link = Link(dialog);
      tip = link.GetToolTipCtrl()->GetText(&link);
      background = link.BkColor();
      // A press and a release at the same spot make one click on the link. The prompt stays open
      // after it and is closed by the button below.
      EXPECT_TRUE(driver_.Press(kLink, {3, 3}));
      EXPECT_TRUE(driver_.Release(kLink, {3, 3}));
      EXPECT_TRUE(driver_.Click(kBtnLater));
    });
    // The tip shows the address in both cases, also for the file address that is not opened.
    EXPECT_EQ(tip, c.url);
    EXPECT_EQ(background, ui::RGB(195, 218, 249));
    const std::vector<std::string> opens = driver_.ShellOpens();
    // The https case adds exactly one entry, the file case none.
    EXPECT_EQ(std::vector<std::string>(opens.begin() + static_cast<long>(before), opens.end()), c.opened);
  }
}

TEST_F(DlgPopUpdateMsgTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(kForm), std::vector<std::string>{});
}

}  // namespace
