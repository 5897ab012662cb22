// The management navigation panel on a fresh set: its tree for a logged-in
// user, and the tabs its clicks open in the group "nav_manage".

#include "gui/nav/dlg_nav_manage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "md/accounting_gui.h"
#include "ui/layout/ui_frame.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kTree = 1050;

// Runs the panel in a shown frame, with a key map owned by the fixture. No one is logged in after
// SetUp, so each test that needs the tree logs in itself.
class NavManageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    // Set before the login that builds the tree, since the clicks and the tests find their items
    // through this map.
    g_NavManageTreeKeys = &keys_;
    AddDlgNavManage();
    ASSERT_TRUE(frame_.CreateFrame("", 400, 600));
    frame_.ShowWindow(ui::SW_SHOW);
    panel_.reset(dynamic_cast<CDlgNavManage*>(CreateDialogById(20, &frame_)));
    ASSERT_NE(panel_, nullptr);
    panel_->ShowWindow(ui::SW_SHOW);
    driver_.SetTarget(panel_.get());
  }
  void TearDown() override {
    // The panel goes first, while its frame and the pool still exist, because OnDestroy
    // unsubscribes the tree. The global is cleared because keys_ dies with the fixture.
    panel_->DestroyWindow();
    panel_.reset();
    frame_.DestroyWindow();
    g_NavManageTreeKeys = nullptr;
    DispatcherTest::TearDown();
  }
  int32_t MyId() { return user_->get_personal_info()->id; }
  std::string MyName() { return user_->get_personal_info()->name; }
  // A failed ASSERT leaves this helper but not the calling test, which goes on and reports its own
  // mismatches too.
  void Click(int32_t kind, int32_t id) {
    const TreeItemKey* key = keys_.FindItem(kind, id);
    ASSERT_NE(key, nullptr) << kind;
    ASSERT_TRUE(driver_.ClickTreeItem(kTree, key->item, ui::TVHT_ONITEMLABEL));
  }
  VEC_PanelGroup* Groups() {
    return static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
  }
  // The captions of the group "nav_manage", and its hot tab after "|".
  std::string Tabs() {
    // There is no group data until a first tab is opened, which reads as "". With the users' page
    // alone the result is "用户,|用户".
    VEC_PanelGroup* groups = Groups();
    if (groups == nullptr) return "";
    for (const PanelGroup& group : groups->vec_pane_group) {
      if (std::strcmp(group.name, "nav_manage") != 0) continue;
      std::string text;
      for (const PanelTab& tab : group.vec_tab) text += std::string(tab.caption) + ",";
      return text + "|" + group.hot_tab;
    }
    return "";
  }

  ui::CUiTestDriver driver_;
  CTreeItemKeyMap keys_;
  ui::CUiFrame frame_;
  std::unique_ptr<CDlgNavManage> panel_;
};

TEST_F(NavManageTest, TheTreeIsBuiltForALoggedInUserAndFillsThePanel) {
  EXPECT_EQ(panel_->tree().GetCount(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_NE(keys_.FindItem(kNavManageUsers, 0), nullptr);
  EXPECT_NE(keys_.FindItem(kNavUser, MyId()), nullptr);

  // The new size differs from the form's 200 by 400, so the check fails unless OnSize moves the
  // tree along.
  panel_->MoveWindow(ui::UiRect{0, 0, 240, 500});
  ASSERT_TRUE(driver_.Flush());
  EXPECT_EQ(panel_->tree().GetWindowRect().Width(), 240);
  EXPECT_EQ(panel_->tree().GetWindowRect().Height(), 500);
}

TEST_F(NavManageTest, ClicksOpenTheirTabsInTheGroupOfThePanel) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  // Clicked in the reverse of the priority order: the expected text shows that tabs are sorted by
  // priority, while the hot tab is the one clicked last.
  Click(kNavUser, MyId());
  Click(kNavManageBillBooks, 0);
  Click(kNavManageUsers, 0);
  const std::string me = "用户-" + MyName();
  EXPECT_EQ(Tabs(), "用户,账本," + me + ",|用户");
  EXPECT_STREQ(Groups()->hot_pane, "nav_manage");

  // Section roots and bill books open nothing; the hot tab stays.
  Click(kNavUsersRoot, 0);
  Click(kNavBillBook, user_->get_openned_bill_book()->id);
  EXPECT_EQ(Tabs(), "用户,账本," + me + ",|用户");

  struct Expected {
    int32_t dlg_type, assign_et_id, priority;
  };
  const Expected expected[] = {{17, 0, 100}, {12, 0, 101}, {40, MyId(), 1000}};
  const std::vector<PanelTab>& tabs = Groups()->vec_pane_group.back().vec_tab;
  // Must stop the test on a mismatch, since the loop indexes the three expected entries by tab.
  ASSERT_EQ(tabs.size(), 3u);
  for (size_t i = 0; i < tabs.size(); ++i) {
    EXPECT_EQ(tabs[i].dlg_type, expected[i].dlg_type) << i;
    EXPECT_EQ(tabs[i].assign_et_id, expected[i].assign_et_id) << i;
    EXPECT_EQ(tabs[i].priority, expected[i].priority) << i;
  }
}

TEST_F(NavManageTest, AUserWhoIsGoneOpensNothing) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  // Called directly because the tree has no item for this id, and Click would fail on the missing
  // key.
  panel_->OpenNavPage(kNavUser, 9999);
  EXPECT_EQ(Tabs(), "");
}

// Needs no fixture: the check works on the catalogued form, without a panel, pool or login.
TEST(NavManageFormTest, TheFormPassesTheLint) {
  AddDlgNavManage();
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // lint's messages.
  EXPECT_EQ(ui::UiFormLint::Check(501), std::vector<std::string>{});
}

}  // namespace
