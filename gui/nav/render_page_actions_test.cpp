// The actions of the start page and of the function navigation page on a
// fresh set with the accounting panel: pages opened by posted keys, entry
// dialogs, web pages, the exit chain and unknown actions.

#include "gui/nav/render_page_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_face.h"
#include "gui/nav/dlg_function_nav.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "gui/zel_gui_dis_func/testing/render_pages_fixture.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "md/accounting_gui.h"
#include "platform/shell_open.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_form.h"

namespace {

using zel_test::SystemRecord;

// A stand-in for the login and registration dialogs, which their own
// area registers in the program.
constexpr int kStandInForm = 9500;

// One class serves both dialog numbers on the same form; only GetDlgId differs, so a test expects
// kStandInForm whichever entry action it clicks.
class CStandInDialog : public CDlgBase {
 public:
  explicit CStandInDialog(int dlg_id) : CDlgBase(kStandInForm, nullptr), dlg_id_(dlg_id) {}
  const char* GetDlgClassName() const override { return "CStandInDialog"; }
  int GetDlgId() const override { return dlg_id_; }

 private:
  int dlg_id_;
};

// Runs the callbacks with a live accounting panel and reads their effect from outside: the panel
// groups in the pool, the driver's record of message boxes and shell opens, or the system record.
// Page actions only post, so their tabs can be read after driver_.Flush(), not before.
class PageActionsTest : public render_pages_test::RenderPagesTest {
 protected:
  void SetUp() override {
    RenderPagesTest::SetUp();
    // The global points at a member of this fixture, so it is set before the panel is made and
    // goes back to null in TearDown once the panel is gone.
    g_NavAccountingTreeKeys = &keys_;
    AddDlgFace();
    AddDlgFunctionNav();
    AddDlgNavAccounting();
    ui::UiFormCatalog::Add(ui::UiForm{kStandInForm, "stand-in", 200, 100});
    // 9 and 34 are the numbers that the login and the registration action pass to RunEntryDialog.
    // dlg_id is captured by value because the factory runs after the loop has ended.
    for (int dlg_id : {9, 34}) RegisterDialogFactory(dlg_id, [dlg_id] { return new CStandInDialog(dlg_id); });
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}));
    panel_ = std::make_unique<CDlgNavAccounting>(&parent_);
    ASSERT_TRUE(panel_->Create(&parent_));
  }
  void TearDown() override {
    // The page and the panel were made on parent_, so both are released before the base class
    // tears down.
    page_.reset();
    panel_->DestroyWindow();
    panel_.reset();
    g_NavAccountingTreeKeys = nullptr;
    RenderPagesTest::TearDown();
  }
  // A failed ASSERT leaves only this helper: the calling test runs on and is reported as failed.
  void LogIn() {
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  // The captions of the accounting group's tabs, then "|" and its hot tab.
  std::string Tabs() {
    auto* groups = static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
    // No data and no group both read as "", which the tests expecting that nothing opened compare
    // with. A single open tab reads as "功能导航,|功能导航".
    if (groups == nullptr || groups->vec_pane_group.empty()) return "";
    std::string text;
    for (const PanelTab& tab : groups->vec_pane_group[0].vec_tab) text += std::string(tab.caption) + ",";
    // hot_tab holds a tab's name, not its caption; the expected texts rest on both being the same
    // for these pages.
    return text + "|" + groups->vec_pane_group[0].hot_tab;
  }
  // Shows page `dlg_id` and clicks the centre of its element acting `action`.
  void ClickOnPage(int dlg_id, int render_id, CRenderWndScript& (*window_of)(CDlgBase&), const char* action) {
    // The page is made on the first call and kept for the test, so dlg_id has no effect on later
    // calls.
    if (page_ == nullptr) {
      PanelTab tab;
      tab.dlg_type = dlg_id;
      // The function page comes from the panel's page factory, which takes a tab; another number
      // goes straight to the dialog factory.
      page_.reset(dlg_id == 55 ? MakePanelPage(tab, &parent_) : CreateDialogById(dlg_id, &parent_));
      ASSERT_NE(page_, nullptr);
      page_->MoveWindow(ui::UiRect{0, 0, 800, 600});
    }
    CRenderWndScript& window = window_of(*page_);
    const PrintedElement* target = nullptr;
    for (const PrintedElement& element : window.GetRenderEngine().printed_elements()) {
      // There is no break, so the last printed element wins if several carry the same action.
      if (std::string(element.onclick) == action) target = &element;
    }
    ASSERT_NE(target, nullptr) << action;
    // Bounds from 40 to 240 give 140, well inside the element, so small shifts in the layout do
    // not make the click miss.
    const ui::UiPoint at{(target->bounds.left + target->bounds.right) / 2,
                         (target->bounds.top + target->bounds.bottom) / 2};
    // render_id names a control of the driver's target, so the target is set before the mouse
    // moves. The click then goes to the script window itself.
    driver_.SetTarget(page_.get());
    ASSERT_TRUE(driver_.MoveMouse(render_id, at));
    ASSERT_TRUE(ui::TestClick(window, ui::MK_LBUTTON, at));
  }
  // A page of another class makes the reference cast throw std::bad_cast, so a wrong dlg_id fails
  // the test instead of reading a foreign object.
  static CRenderWndScript& FaceOf(CDlgBase& page) { return dynamic_cast<CDlgFace&>(page).face(); }
  static CRenderWndScript& NavOf(CDlgBase& page) { return dynamic_cast<CDlgFunctionNav&>(page).page(); }

  // Declared before panel_, so it is destroyed after it.
  CTreeItemKeyMap keys_;
  std::unique_ptr<CDlgNavAccounting> panel_;
  std::unique_ptr<CDlgBase> page_;
};

// The table crosses the pages: an action that one callback knows is unknown to the other, and an
// upper-case spelling matches nothing because whole texts are compared exactly.
TEST_F(PageActionsTest, AnUnknownActionShowsItsPagesMessageAndNothingElse) {
  LogIn();
  // The prefix "act_rs_ui_face: unknow rs script: " takes 34 bytes, so the full message would have
  // 634; cut at 511 it keeps 477 of the x.
  const std::string long_action(600, 'x');
  const struct {
    void (*callback)(const char*);
    const char* action;
    std::string message;
  } kCases[] = {
      {&act_rs_ui_face, "x", "act_rs_ui_face: unknow rs script: x"},
      {&act_rs_func_navigate, "x", "act_rs_func_navigate: unknow rs script: x"},
      {&act_rs_ui_face, "rs_act_exit", "act_rs_ui_face: unknow rs script: rs_act_exit"},
      {&act_rs_func_navigate, "rs_act_login", "act_rs_func_navigate: unknow rs script: rs_act_login"},
      {&act_rs_func_navigate, "RS_ACT_EXIT", "act_rs_func_navigate: unknow rs script: RS_ACT_EXIT"},
      {&act_rs_ui_face, long_action.c_str(), ("act_rs_ui_face: unknow rs script: " + long_action).substr(0, 511)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message.substr(0, 60));
    // The answer is set up before the callback, which does not return until its box has been
    // answered.
    driver_.ExpectMessageBox(c.message, ui::IDOK);
    c.callback(c.action);
    // ExpectMessageBox is also satisfied by a part of the text, as other tests here use it, so the
    // comparison of the whole text, and with it the cut, happens here.
    EXPECT_EQ(driver_.BoxTexts().back(), c.message);
  }
  // Anything a callback had posted would run now, so the empty tab list shows that nothing was
  // posted.
  driver_.Flush();
  EXPECT_EQ(Tabs(), "");
  EXPECT_EQ(SystemRecord().exits, 0);
}

TEST_F(PageActionsTest, TheFunctionPagesPageActionsOpenTheirTabs) {
  LogIn();
  // Only this case goes through a real click on the page; the table below calls the callback
  // directly.
  ClickOnPage(55, 1261, &NavOf, "rs_act_bill_type");
  driver_.Flush();
  EXPECT_EQ(Tabs(), "支出类别,|支出类别") << "the expense categories, not the income ones";

  const struct {
    const char* action;
    const char* tab;
  } kCases[] = {{"rs_act_record_br", "记账"},     {"rs_act_br_automation", "自动记账"},
                {"rs_act_statistic", "快速统计"}, {"rs_act_accounting_acc", "账户管理"},
                {"rs_act_person", "人员管理"},    {"rs_act_project", "项目管理"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.action);
    act_rs_func_navigate(c.action);
    driver_.Flush();
    const std::string tabs = Tabs();
    // Only the part after "|" counts, so tabs opened by earlier cases do not matter: "支出类别,记账,|记账"
    // gives 记账. With no group, find returns npos, npos + 1 wraps to 0 and the empty text fails the
    // comparison.
    EXPECT_EQ(tabs.substr(tabs.find('|') + 1), c.tab);
  }
}

// The action is known but without effect, so it has to return before ShowUnknown: no tab, no box
// and nothing handed to the shell.
TEST_F(PageActionsTest, TheSyncElementShowsNothingAndPostsNothing) {
  LogIn();
  act_rs_func_navigate("rs_act_one_key_sync");
  driver_.Flush();
  EXPECT_EQ(Tabs(), "");
  EXPECT_TRUE(driver_.BoxTexts().empty());
  EXPECT_TRUE(driver_.ShellOpens().empty());
}

// No login is needed, since the targets come from the system's start data. The three addresses
// arrive as they stand, while the tutorial is expected as a full path below the current folder.
TEST_F(PageActionsTest, EachWebActionHandsTheShellItsStartDataText) {
  const std::string tutorial = (std::filesystem::current_path() / "doc/三分钟教程.pdf").string();
  for (const char* action : {"rs_publish_history", "rs_bug_and_suggest", "rs_3_minute_tutorial", "rs_bax_blog"})
    act_rs_func_navigate(action);
  EXPECT_EQ(driver_.ShellOpens(), (std::vector<std::string>{render_pages_test::kHistoryUrl, render_pages_test::kBugUrl,
                                                            tutorial, render_pages_test::kBlogUrl}));
}

// The shipped start data name the version history and the tutorial as
// documents of the program folder.
class ShippedDocumentsTest : public PageActionsTest {
 protected:
  // The base call comes first because it fills the whole block; only the two document fields are
  // then replaced. If the shipped file does not load, ASSERT_TRUE returns before either is
  // touched.
  void AdjustStartData(ZelInitRoot* init) override {
    PageActionsTest::AdjustStartData(init);
    ZelInitRoot shipped;
    CTableDocument document(zel_test::TablesRoot(), "test");
    ASSERT_TRUE(document.Load(ShippedFile("static/zel_init_root.xml").c_str(), MdClassOf<ZelInitRoot>(), &shipped));
    init->url_publish_history = shipped.url_publish_history;
    init->doc_3_minute_tutorial = shipped.doc_3_minute_tutorial;
  }
  // Stands for a desktop on which nothing can open the target, whatever it is.
  static bool NoOpener(const char*, const char*) { return false; }
};

TEST_F(ShippedDocumentsTest, TheHistoryAndTheTutorialOpenAsFullPathsOfShippedFiles) {
  namespace fs = std::filesystem;
  for (const char* action : {"rs_publish_history", "rs_3_minute_tutorial"}) act_rs_func_navigate(action);
  const std::vector<std::string> opens = driver_.ShellOpens();
  ASSERT_EQ(opens.size(), 2u);
  for (const std::string& open : opens) {
    const fs::path path(open);
    EXPECT_TRUE(path.is_absolute()) << open;
    // The opened path lies below the current folder, but the shipped file is looked up through
    // ShippedFile, so the folder is taken off first: <current folder>/doc/a.pdf becomes doc/a.pdf.
    const fs::path in_folder = path.lexically_relative(fs::current_path());
    EXPECT_TRUE(fs::is_regular_file(ShippedFile(in_folder.string()))) << open;
  }
  // Both could pass the checks above while leading to the same document.
  EXPECT_NE(opens[0], opens[1]);
}

TEST_F(ShippedDocumentsTest, WithoutAnOpenerABoxNamesTheDocument) {
  // SetShellOpenHook returns the hook it replaces, here the one that records for the driver; it is
  // put back right after the call.
  const platform::ShellOpenHook recording = platform::SetShellOpenHook(&NoOpener);
  driver_.ExpectMessageBox("xdg-open", ui::IDOK);
  act_rs_func_navigate("rs_3_minute_tutorial");
  platform::SetShellOpenHook(recording);
  ASSERT_EQ(driver_.BoxTexts().size(), 1u);
  EXPECT_NE(driver_.BoxTexts()[0].find((std::filesystem::current_path() / "doc").string()), std::string::npos);
}

// Start data that set no address for 问题与建议 and 博客, as the shipped
// ones do.
class UnsetAddressesTest : public PageActionsTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override {
    PageActionsTest::AdjustStartData(init);
    // Cleared after the base call, which would otherwise fill the addresses in again.
    init->url_bug_and_suggest.clear();
    init->url_blog.clear();
  }
};

// Regression: a link whose address is not set handed the opener an empty
// path, which answered that no program was found.
TEST_F(UnsetAddressesTest, LinksWithoutAnAddressSaySoAndOpenNothing) {
  for (const char* action : {"rs_bug_and_suggest", "rs_bax_blog"}) {
    driver_.ExpectMessageBox("没有设置地址", ui::IDOK);
    act_rs_func_navigate(action);
  }
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
  EXPECT_TRUE(driver_.ShellOpens().empty());
}

TEST_F(PageActionsTest, TheLoginAnsweredOkEndsOnTheFunctionPage) {
  // The handler runs inside DoModal, and RunEntryDialog posts the function page only after DoModal
  // has returned OK. The user and the bill book are therefore in place when Flush opens the page.
  driver_.ExpectDialog(kStandInForm, [this](ui::CUiDialog& login) {
    LogIn();
    login.EndDialog(ui::IDOK);
  });
  ClickOnPage(56, 1269, &FaceOf, "rs_act_login");
  driver_.Flush();
  EXPECT_EQ(Tabs(), "功能导航,|功能导航");
}

TEST_F(PageActionsTest, TheRegistrationCancelledOpensNothing) {
  // Logging in first leaves the Cancel as the only reason why no tab opens.
  LogIn();
  driver_.ExpectDialog(kStandInForm, [](ui::CUiDialog& registration) { registration.EndDialog(ui::IDCANCEL); });
  ClickOnPage(56, 1269, &FaceOf, "rs_act_register");
  driver_.Flush();
  EXPECT_EQ(Tabs(), "");
}

TEST_F(PageActionsTest, ExitOnTheFunctionPageRunsTheShutDownChain) {
  ASSERT_EQ(system_->show_main_gui(), 0);
  ClickOnPage(55, 1261, &NavOf, "rs_act_exit");
  // No Flush is needed: the shut-down chain runs within the click and is not posted.
  EXPECT_EQ(SystemRecord().exits, 1);
  EXPECT_EQ(SystemRecord().exit_code, 0);
  // The chain ended the user's session and closed the set.
  EXPECT_EQ(system_->get_zel_finace(), nullptr);
  // Both pointers lead into the set that has just been closed, so they are nulled to keep the
  // teardown from using them.
  user_ = nullptr;
  finace_ = nullptr;
}

}  // namespace
