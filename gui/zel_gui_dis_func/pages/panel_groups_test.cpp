// The page groups of a view that listens to "VEC_PanelGroup" on a fresh
// set: strips and pages made once, the hot group and tab shown, the kinds
// of the page factory, and the strips' selection callback.

#include "gui/zel_gui_dis_func/pages/panel_groups.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/controls/buttons/skin_tab_ctrl.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/pages/panel_page.h"
#include "md/accounting_db_def.h"
#include "md/accounting_gui.h"
#include "ui/layout/ui_frame.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kTestPageForm = 9460;

// A page standing in for the classes registered by the page issues.
class CTestPanelPage : public CDlgBase, public IPanelPage {
 public:
  explicit CTestPanelPage(int kind) : CDlgBase(kTestPageForm, nullptr), kind_(kind) {}
  const char* GetDlgClassName() const override { return "CTestPanelPage"; }
  // Reports the kind the page was registered under, not the form id, which is the same for all
  // test pages.
  int GetDlgId() const override { return kind_; }
  void SetEntity(int32_t id, const char* name) override {
    entity_id = id;
    entity_name = name;
    // Records whether the window already existed when the entity arrived, which lets a test check
    // the order of SetEntity and Create in the factory.
    window_at_set_entity = IsWindow();
  }
  int32_t entity_id = 0;
  std::string entity_name;
  bool window_at_set_entity = false;

 private:
  int kind_;
};

// Stands in for the client view. IPanelView is its second base, so a pointer to it can differ from
// the view's own address, and the fixture casts explicitly wherever the pool needs the owner.
class CTestView : public ui::CUiWindow, public IPanelView {
 public:
  ui::CUiWindow* PanelParent() override { return this; }
  void ShowFacePage(bool show) override { face_shown = show; }
  // The unique_ptr takes ownership, so a window must be handed over only once.
  void KeepPanelWindow(ui::CUiWindow* window) override { kept.emplace_back(window); }
  void DropPanelWindowsExcept(const std::vector<ui::CUiWindow*>& in_use) override { DropWindowsExcept(&kept, in_use); }
  // Pops from the back so that pages go before the strip they were created under; the vector's own
  // destructor promises no such order.
  ~CTestView() override {
    while (!kept.empty()) kept.pop_back();
  }
  bool face_shown = true;
  std::vector<std::unique_ptr<ui::CUiWindow>> kept;
};

// Uses one text as both name and caption, so a test can find a tab by either. The page is left for
// the listener to make.
PanelTab Tab(const char* name, int32_t kind, int32_t entity = 0) {
  PanelTab tab;
  std::snprintf(tab.name, sizeof(tab.name), "%s", name);
  std::snprintf(tab.caption, sizeof(tab.caption), "%s", name);
  tab.dlg_type = kind;
  tab.assign_et_id = entity;
  return tab;
}

// Opens a bill book, registers the test pages and subscribes a 600 by 400 view to the groups, so
// each test only has to change pool data and look at the windows that result.
class PanelGroupsTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    ui::UiFormCatalog::Add(ui::UiForm(kTestPageForm, "", 320, 240, ui::UiFormKind::kChild));
    // Kind 2, used below, is not registered and has no page in the factory. The lambda copies
    // `kind` because it is called long after the loop has ended.
    for (int kind : {10, 11, 13, 35}) RegisterDialogFactory(kind, [kind] { return new CTestPanelPage(kind); });
    ASSERT_TRUE(frame_.CreateFrame("", 800, 600));
    frame_.ShowWindow(ui::SW_SHOW);
    ASSERT_TRUE(view_.Create(&frame_, 59648, "", ui::UiRect{0, 0, 600, 400}, ui::WS_VISIBLE));
    // Comes last, when the view already has its size, since the listener measures the view to
    // place strips and pages.
    pool().Subscribe(static_cast<IPanelView*>(&view_), &ShowPanelGroups, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup",
                     1, 0);
  }
  void TearDown() override {
    // The pool must let go of the view before its windows are destroyed, and the owner must be the
    // same IPanelView pointer that subscribed.
    pool().UnsubscribeAll(static_cast<IPanelView*>(&view_));
    frame_.DestroyWindow();
    DispatcherTest::TearDown();
  }
  template <class Fill>
  VEC_PanelGroup* Change(Fill fill) {
    const int32_t batch = pool().BeginUpdate();
    auto* groups =
        static_cast<VEC_PanelGroup*>(pool().ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr));
    fill(groups);
    // Ending the batch runs the listener, so the windows are up to date when Change returns and
    // tests can check them at once.
    pool().EndUpdate(batch);
    return groups;
  }
  static PanelGroup Group(const char* name, const char* hot_tab, std::vector<PanelTab> tabs) {
    PanelGroup group;
    std::snprintf(group.name, sizeof(group.name), "%s", name);
    std::snprintf(group.hot_tab, sizeof(group.hot_tab), "%s", hot_tab);
    group.vec_tab = std::move(tabs);
    return group;
  }
  size_t Windows() const { return view_.kept.size(); }

  ui::CUiFrame frame_;
  CTestView view_;
};

TEST_F(PanelGroupsTest, TheHotGroupShowsItsHotPageAndTheOthersAreMadeHidden) {
  VEC_PanelGroup* groups = Change([](VEC_PanelGroup* g) {
    g->vec_pane_group = {Group("a", "t1", {Tab("t1", 10), Tab("t2", 11)}),
                         Group("b", "u2", {Tab("u1", 10), Tab("u2", 11)})};
    std::snprintf(g->hot_pane, sizeof(g->hot_pane), "%s", "b");
  });
  EXPECT_FALSE(view_.face_shown);
  EXPECT_EQ(Windows(), 6u);  // two strips, four pages
  // These references are used across later changes. That works because those changes edit the
  // groups in place and never resize vec_pane_group, which would move its elements.
  PanelGroup& a = groups->vec_pane_group[0];
  PanelGroup& b = groups->vec_pane_group[1];
  EXPECT_FALSE(a.tab_ctrl->IsWindowVisible());
  EXPECT_FALSE(a.vec_tab[0].page->IsWindowVisible());
  EXPECT_EQ(a.tab_ctrl->GetItemCount(), 0);  // captions only while hot
  EXPECT_TRUE(b.tab_ctrl->IsWindowVisible());
  EXPECT_EQ(b.tab_ctrl->GetCurSel(), 1);
  EXPECT_FALSE(b.vec_tab[0].page->IsWindowVisible());
  EXPECT_TRUE(b.vec_tab[1].page->IsWindowVisible());
  const ui::UiRect place = b.vec_tab[1].page->GetWindowRect();
  const ui::UiRect strip = b.tab_ctrl->GetWindowRect();
  EXPECT_EQ(place.top - strip.top, 30);
  EXPECT_EQ(place.Width(), 600);
  // The view's 400 less the 30 of the strip.
  EXPECT_EQ(place.Height(), 370);

  // Switching the hot group makes nothing new.
  Change([](VEC_PanelGroup* g) { std::snprintf(g->hot_pane, sizeof(g->hot_pane), "%s", "a"); });
  EXPECT_EQ(Windows(), 6u);
  EXPECT_FALSE(b.tab_ctrl->IsWindowVisible());
  EXPECT_FALSE(b.vec_tab[1].page->IsWindowVisible());
  EXPECT_TRUE(a.vec_tab[0].page->IsWindowVisible());
  // Group a is hot for the first time here, so its two captions are only now inserted.
  EXPECT_EQ(a.tab_ctrl->GetItemCount(), 2);

  // A new tab: one page, one strip item at the end.
  Change([](VEC_PanelGroup* g) { g->vec_pane_group[0].vec_tab.push_back(Tab("t3", 10)); });
  // The page of t3 is made at once, although t1 stays the hot tab.
  EXPECT_EQ(Windows(), 7u);
  EXPECT_EQ(a.tab_ctrl->GetItemText(2), "t3");

  // A resize moves the strip and the page.
  view_.MoveWindow(ui::UiRect{0, 0, 500, 300});
  // Changes no data: the batch is there to run the listener, which then reads the new size of the
  // view.
  Change([](VEC_PanelGroup*) {});
  EXPECT_EQ(a.tab_ctrl->GetWindowRect().Width(), 500);
  // 300 less 30.
  EXPECT_EQ(a.vec_tab[0].page->GetWindowRect().Height(), 270);
}

TEST_F(PanelGroupsTest, TheFactoryMakesOnlyTheKindsOfItsTableWithTheirEntity) {
  AccountingAccount account{};
  std::snprintf(account.name, sizeof(account.name), "%s", "银行");
  // The account must be stored first, because the tab below takes its id from `account`.
  ASSERT_EQ(user_->add_accounting_ac(&account), 0);
  VEC_PanelGroup* groups = Change([&](VEC_PanelGroup* g) {
    // One tab for each way through the factory: a category page, a kind without a page, a stored
    // account, and an account id that no record has.
    g->vec_pane_group = {Group(
        "a", "c", {Tab("c", 13, BT_TYPE_EXPENSE), Tab("x", 2), Tab("acc", 35, account.id), Tab("gone", 35, 9999)})};
    std::snprintf(g->hot_pane, sizeof(g->hot_pane), "%s", "a");
  });
  PanelGroup& a = groups->vec_pane_group[0];
  EXPECT_EQ(Windows(), 3u);  // strip, category page, account page
  auto* category = dynamic_cast<CTestPanelPage*>(a.vec_tab[0].page);
  // The cast gives null for a missing page as well as for one of another class, so this covers
  // both.
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->entity_id, BT_TYPE_EXPENSE);
  // The category page gets its kind before Create; the account page below gets its record after
  // it.
  EXPECT_FALSE(category->window_at_set_entity);
  EXPECT_EQ(a.vec_tab[1].page, nullptr);
  // A tab without a page still takes its place in the strip, so strip indices and tab indices stay
  // equal.
  EXPECT_EQ(a.tab_ctrl->GetItemText(1), "x");
  auto* single = dynamic_cast<CTestPanelPage*>(a.vec_tab[2].page);
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->entity_name, "银行");
  EXPECT_TRUE(single->window_at_set_entity);
  EXPECT_EQ(a.vec_tab[3].page, nullptr);  // its record is gone
  EXPECT_EQ(a.tab_ctrl->GetItemCount(), 4);

  // The strip's selection makes its tab the hot tab and shows its page.
  a.tab_ctrl->SetCurSel(2);
  // Calls the callback directly. The batch inside it runs the listener, so the pages have already
  // switched when the next lines look.
  OnPanelTabChanged(a.tab_ctrl);
  EXPECT_STREQ(a.hot_tab, "acc");
  EXPECT_TRUE(single->IsWindowVisible());
  EXPECT_FALSE(category->IsWindowVisible());
}

TEST_F(PanelGroupsTest, TheStripShowsItsBackgroundAndAClickedTabBecomesHot) {
  VEC_PanelGroup* groups = Change([](VEC_PanelGroup* g) {
    g->vec_pane_group = {Group("a", "t1", {Tab("t1", 10), Tab("t2", 11)})};
    std::snprintf(g->hot_pane, sizeof(g->hot_pane), "%s", "a");
  });
  PanelGroup& a = groups->vec_pane_group[0];
  // Right of the tabs, above the page, and to its very edge: the strip has
  // no edges and is transparent.
  EXPECT_EQ(a.tab_ctrl->GetExStyle(), ui::WS_EX_TRANSPARENT);
  const QImage strip = ui::CUiTestDriver::Grab(*a.tab_ctrl);
  EXPECT_EQ(strip.pixelColor(strip.width() - 4, 10), QColor(195, 218, 249));
  EXPECT_EQ(strip.pixelColor(strip.width() - 1, 10), QColor(195, 218, 249));

  ui::CUiTestDriver driver;
  driver.SetTarget(&view_);
  // Unlike the direct call in the test above, this click reaches OnPanelTabChanged through the
  // callback that MakeStrip set. Index 1 is t2.
  ASSERT_TRUE(driver.ClickTab(a.tab_ctrl->GetDlgCtrlID(), 1));
  EXPECT_STREQ(a.hot_tab, "t2");
  EXPECT_TRUE(a.vec_tab[1].page->IsWindowVisible());
  EXPECT_FALSE(a.vec_tab[0].page->IsWindowVisible());
  // One strip and two pages, all made on the first showing; the click only swaps which page is
  // visible.
  EXPECT_EQ(Windows(), 3u);
}

}  // namespace
