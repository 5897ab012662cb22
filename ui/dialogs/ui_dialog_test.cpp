/*
 * Checks how dialogs end, exchange data, nest and hold timers, mostly with a test driver in place
 * of a user. A test hands ExpectDialog a script for a form id and then calls DoModal, which runs
 * the script while the dialog is up. What the script leaves behind, the end code and the saved
 * members, is checked after DoModal returns. SampleDialog's public fields switch its behaviour and
 * count its notifications. The real-loop test makes its driver only after DoModal, so the
 * toolkit's own loop is covered too.
 */
#include "ui/dialogs/ui_dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit.h"
#include "ui/controls/ui_progress.h"
#include "ui/testing/ui_sample_forms.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace ui {
namespace {

// Binds an edit and a check box to members and loads and saves their values. The fields are set
// before DoModal, because OnInitDialog already reads some of them.
class SampleDialog : public CUiDialog {
 public:
  explicit SampleDialog(CUiWindow* parent = nullptr) : CUiDialog(kSampleForm, parent) {}
  std::string name = "初始";
  int save = 0;
  bool ok_does_nothing = false;
  int changes = 0;
  int check_clicks = 0;
  int inner_result = 0;
  CUiWindow* timer_window = nullptr;  // gets a 0 ms timer from OnOK
  uintptr_t end_timer = 0;            // ends the dialog from OnTimer
  CUiEdit name_edit;
  CUiButton save_check;

 protected:
  // One list serves every mode: while the dialog is built only the two Bind calls act, and
  // afterwards only Text and Check do.
  void DoDataExchange(CUiDdx& dx) override {
    dx.Bind(1001, name_edit);
    dx.Bind(1067, save_check);
    dx.Text(1001, name);
    dx.Check(1067, save);
  }
  bool OnInitDialog() override {
    CUiDialog::OnInitDialog();
    // A timer needs a live window, so it cannot be set before the dialog is built.
    if (end_timer != 0) SetTimer(end_timer, 20);
    return true;
  }
  void OnTimer(uintptr_t id) override {
    // Timers repeat until killed, so without this OnOK could be called again.
    KillTimer(id);
    OnOK();
  }
  void OnOK() override {
    if (ok_does_nothing) return;
    // Set before the base class ends the dialog, so this timer is already pending when EndDialog
    // starts to hold timers.
    if (timer_window != nullptr) timer_window->SetTimer(77, 0);
    CUiDialog::OnOK();
  }
  bool OnCommand(int id, int code) override {
    // The counters only watch; these notifications still go on to the base class below.
    if (id == 1001 && code == EN_CHANGE) ++changes;
    if (id == 1067 && code == BN_CLICKED) ++check_clicks;
    if (id == 1010 && code == BN_CLICKED) {
      // Hide, run the other dialog, then end.
      ShowWindow(SW_HIDE);
      CUiDialog inner(kInnerForm, this);
      inner_result = inner.DoModal();
      // Reached only when the inner loop has returned, so inner_result is stored before the outer
      // dialog ends.
      EndDialog(IDCANCEL);
      return true;
    }
    return CUiDialog::OnCommand(id, code);
  }
};

class UiDialogTest : public testing::Test {
 protected:
  // Runs before each test of the fixture, so the sample forms are in the catalogue before a dialog
  // looks for them.
  void SetUp() override { AddSampleForms(); }
  CUiTestDriver driver_;
};

TEST_F(UiDialogTest, EnterEscAndCloseBoxEndAsDecided) {
  struct Case {
    const char* what;
    // The driver is passed in, so the lambdas in the table need no capture.
    std::function<void(CUiTestDriver&)> act;
    int code;
  };
  const Case cases[] = {
      {"Enter in an edit", [](CUiTestDriver& d) { d.KeyClick(1001, VK_RETURN); }, IDOK},
      {"Esc", [](CUiTestDriver& d) { d.KeyClick(1001, VK_ESCAPE); }, IDCANCEL},
      {"close box", [](CUiTestDriver& d) { d.CloseBox(); }, IDCANCEL},
      {"OK button", [](CUiTestDriver& d) { d.Click(IDOK); }, IDOK},
      {"Cancel button", [](CUiTestDriver& d) { d.Click(IDCANCEL); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    // A new dialog for each case, so no text, state or end code carries over from the one before.
    SampleDialog dialog;
    driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) { c.act(driver_); });
    EXPECT_EQ(dialog.DoModal(), c.code) << c.what;
    // DoModal destroys the window before it returns, whichever way the dialog was ended.
    EXPECT_FALSE(dialog.IsWindow()) << c.what;
  }
}

TEST_F(UiDialogTest, EnterInAMultiLineEditIsANewLine) {
  SampleDialog dialog;
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) {
    driver_.TypeText(1002, u8"a");
    driver_.KeyClick(1002, VK_RETURN);
    driver_.TypeText(1002, u8"b");
    EXPECT_EQ(driver_.Text(1002), "a\nb");
    // Enter did not end the dialog above, so the script still has to end it, or DoModal would not
    // return.
    driver_.KeyClick(1002, VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(UiDialogTest, ANoOpOnOKKeepsItOpen) {
  SampleDialog dialog;
  dialog.ok_does_nothing = true;
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) {
    driver_.Click(IDOK);
    driver_.KeyClick(1001, VK_RETURN);
    // Lets queued work run first, so an end that was merely on its way would show in the next
    // check.
    driver_.Flush();
    EXPECT_TRUE(dialog.IsRunningModal());
    EXPECT_TRUE(driver_.Visible(1001));
    driver_.Click(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(UiDialogTest, DataExchangeLoadsAndSavesBoundMembers) {
  SampleDialog dialog;
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) {
    EXPECT_EQ(driver_.Text(1001), "初始");
    EXPECT_EQ(dialog.changes, 1);  // the initial SetWindowText tells the parent, as Win32 does
    // The caret goes to the end so that the typed text follows the loaded one.
    driver_.KeyClick(1001, VK_END);
    driver_.TypeText(1001, u8"ab中文");
    // One change from the load, then a, b, 中 and 文 make five.
    EXPECT_EQ(dialog.changes, 5);  // one per key and one per committed character
    driver_.Click(1067);
    driver_.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.name, "初始ab中文");
  EXPECT_EQ(dialog.save, BST_CHECKED);
  EXPECT_EQ(dialog.check_clicks, 1);
}

TEST_F(UiDialogTest, ControlsBehaveAsTheirStylesSay) {
  SampleDialog dialog;
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) {
    // SetCheck tells nobody; radios are exclusive within their WS_GROUP only.
    dialog.save_check.SetCheck(BST_CHECKED);
    EXPECT_EQ(dialog.check_clicks, 0);
    // 1100 and 1101 share a group and 1102 is in another, so the click on 1101 clears 1100 and
    // leaves 1102 checked.
    driver_.Click(1100);
    driver_.Click(1102);
    driver_.Click(1101);
    EXPECT_EQ(driver_.Check(1100), BST_UNCHECKED);
    EXPECT_EQ(driver_.Check(1101), BST_CHECKED);
    EXPECT_EQ(driver_.Check(1102), BST_CHECKED);
    // An edit refuses what GBK cannot hold, and says nothing of it.
    int before = dialog.changes;
    driver_.TypeText(1001, u8"\uD55C");
    EXPECT_EQ(driver_.Text(1001), "初始");
    EXPECT_EQ(dialog.changes, before);
    // Disabled and hidden items refuse input.
    dialog.GetDlgItem(1067)->EnableWindow(false);
    // Click answers false when the item did not take it.
    EXPECT_FALSE(driver_.Click(1067));
    dialog.GetDlgItem(1010)->ShowWindow(SW_HIDE);
    EXPECT_FALSE(driver_.Click(1010));
    driver_.Click(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Regression: text set by the program that was not valid GBK was refused
// like typed input, so the edit kept showing (and saving) the previous text.
TEST_F(UiDialogTest, EditsShowProgramTextThatIsNotGbk) {
  SampleDialog dialog;
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) {
    // Both the single-line edit and the multi-line one are tried, as 1002 takes Enter as a new
    // line.
    for (int id : {1001, 1002}) {
      CUiWindow* edit = dialog.GetDlgItem(id);
      edit->SetWindowText("ab中");
      // A lead byte with nothing after it is no GBK character, and the old text must give way to
      // its replacement.
      edit->SetWindowText("\x81");
      EXPECT_EQ(edit->GetWindowText(), "?") << id;
      // 0x30 cannot be the second byte of a GBK pair, so only 0x81 turns into "?" and the "0"
      // after it is kept.
      edit->SetWindowText("x\x81\x30y");
      EXPECT_EQ(edit->GetWindowText(), "x?0y") << id;
      driver_.KeyClick(id, VK_END);
      driver_.TypeText(id, u8"z");
      EXPECT_EQ(driver_.Text(id), "x?0yz") << id << ": typing goes on after such text";
    }
    driver_.Click(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(UiDialogTest, HideNestEndGivesTheOuterCancelAfterTheInnerReturns) {
  SampleDialog dialog;
  // This click does not return until the inner dialog has ended, because OnCommand runs the inner
  // DoModal; the second script runs inside the first.
  driver_.ExpectDialog(kSampleForm, [&](CUiDialog&) { driver_.Click(1010); });
  driver_.ExpectDialog(kInnerForm, [&](CUiDialog&) {
    EXPECT_FALSE(dialog.IsWindowVisible());
    // Hiding a modal dialog does not end it: loop_ is still set and ended_ is still false.
    EXPECT_TRUE(dialog.IsRunningModal());
    // Ends the inner dialog alone; the outer one ends by its own EndDialog, with IDCANCEL.
    driver_.KeyClick(IDOK, VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.inner_result, IDOK);
}

// A window that counts its timers.
class TimerLog : public CUiWindow {
 public:
  int fired = 0;

 protected:
  void OnTimer(uintptr_t id) override {
    KillTimer(id);
    ++fired;
  }
};

TEST(UiDialogRealLoop, EndedByATimerAndAZeroTimerOfOnOKFiresAfterDoModal) {
  AddSampleForms();
  TimerLog log;
  // The log needs a window of its own, since its timer has to outlive the dialog's.
  ASSERT_TRUE(log.Create(nullptr, 0, "", UiRect{0, 0, 10, 10}, 0));
  SampleDialog dialog;
  // With no script to act, the dialog's own timer calls OnOK after 20 ms and so ends the loop.
  dialog.end_timer = 5;
  dialog.timer_window = &log;
  // No driver: the toolkit's own modal loop runs.
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The 0 ms timer was due before the loop ended, but the hold begun in EndDialog lasts until
  // RunModalLoop is done. The Flush below then lets it fire, once.
  EXPECT_EQ(log.fired, 0);
  CUiTestDriver driver;
  driver.Flush();
  EXPECT_EQ(log.fired, 1);
}

TEST_F(UiDialogTest, DoModalFromAWorkerRunsOnTheUiThread) {
  driver_.ExpectDialog(kInnerForm, [&](CUiDialog&) { driver_.Click(IDOK); });
  std::atomic<int> code{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    CUiDialog inner(kInnerForm, nullptr);
    code = inner.DoModal();
    done = true;
  });
  // This thread has to keep serving its queue, because the worker's DoModal runs here. Joining
  // first would leave each thread waiting for the other.
  EXPECT_TRUE(driver_.RunUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(code.load(), IDOK);
}

TEST_F(UiDialogTest, EditCaretProgressAndPassword) {
  UiForm form{9003, "编辑", 200, 100};
  form.items = {
      {1, UiItemKind::kEdit, "", {8, 8, 192, 32}, WS_VISIBLE | ES_PASSWORD},
      {2, UiItemKind::kEdit, "", {8, 36, 192, 68}, WS_VISIBLE | ES_MULTILINE | ES_READONLY},
      {3, UiItemKind::kProgress, "", {8, 72, 192, 92}},
  };
  UiFormCatalog::Add(form);
  CUiDialog dialog(9003, nullptr);
  driver_.ExpectDialog(9003, [&](CUiDialog& d) {
    driver_.TypeText(1, u8"pw");
    EXPECT_EQ(driver_.Text(1), "pw");  // the text, not the dots shown
    auto* log = static_cast<CUiEdit*>(d.GetDlgItem(2));
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "第" + std::to_string(i) + "行\n";
    log->SetWindowText(lines.c_str());
    log->CaretToEnd();
    // The text comes back whole, its last line break included, after the caret has moved.
    EXPECT_EQ(log->GetWindowText(), lines);
    auto* bar = static_cast<CUiProgress*>(d.GetDlgItem(3));
    bar->SetRange(0, 10);
    bar->SetPos(7);
    EXPECT_EQ(bar->GetPos(), 7);
    // Ends the dialog without OnOK, so no values are saved.
    d.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(UiDialogTest, UnknownFormAndUnexpectedDialog) {
  CUiDialog unknown(123456, nullptr);
  driver_.ExpectDialog(123456, {});
  // Build finds no form, so RunModalLoop answers -1 before it creates a widget or calls
  // OnInitDialog.
  EXPECT_EQ(unknown.DoModal(), -1);
}

}  // namespace
}  // namespace ui
