// The statistics tip and its rebuild window: the not-found text in place of
// the list, the keys that never close the tip, the link to the rebuild
// window, the painted border, the forms, and the tip the GUI manager makes.

#include "gui/find_stats/dlg_pop_tip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/find_stats/dlg_pop_rebuild_dl.h"
#include "gui/kit/gui_manager.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kList = 1070;
constexpr int kEdit = 1199;
constexpr int kLink = 1181;

class DlgPopTipTest : public ::testing::Test {
 protected:
  // Both forms are catalogued before the window is made, because the link test opens the second
  // one from the tip. The tip must come from new, as it deletes itself when its window goes.
  void SetUp() override {
    AddDlgPopTip();
    AddDlgPopRebuildDL();
    tip_ = new CDlgPopTip(nullptr);
    ASSERT_TRUE(tip_->Create(nullptr));
    driver_.SetTarget(tip_);
  }
  // Destroying the window deletes the tip.
  void TearDown() override { tip_->DestroyWindow(); }

  ui::UiRect ClientRectOf(int id) const { return driver_.Rect(id); }

  ui::CUiTestDriver driver_;
  CDlgPopTip* tip_ = nullptr;
};

TEST_F(DlgPopTipTest, NotFoundTextTakesTheListsPlace) {
  const ui::UiRect list = ClientRectOf(kList);
  EXPECT_EQ(list.left, 1);
  EXPECT_EQ(list.top, 1);
  ASSERT_TRUE(driver_.Visible(kList));
  EXPECT_FALSE(driver_.Visible(kEdit));
  // 12 lies outside the categories 0 to 9, so the text carries the fallback word.
  tip_->ShowNotFound(12, "k");
  EXPECT_EQ(driver_.Text(kEdit), "未找到，类别：未知类别，关键字：k");
  EXPECT_TRUE(driver_.Visible(kEdit));
  EXPECT_FALSE(driver_.Visible(kList));
  EXPECT_EQ(ClientRectOf(kEdit), list);
}

TEST_F(DlgPopTipTest, EveryCategoryHasItsWord) {
  const struct {
    int category;
    const char* word;
  } kCases[] = {{0, "账本"}, {4, "科目"}, {8, "按半年度统计"}, {9, "按年统计"}, {10, "未知类别"}, {-1, "未知类别"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.category);
    tip_->ShowNotFound(c.category, "现金");
    EXPECT_EQ(driver_.Text(kEdit), std::string("未找到，类别：") + c.word + "，关键字：现金");
  }
}

TEST_F(DlgPopTipTest, ShowNotFoundEmptiesTheList) {
  auto* list = static_cast<ui::CUiListView*>(driver_.Find(kList));
  list->InsertItem(0, "收入");
  list->InsertItem(1, "支出");
  tip_->ShowNotFound(1, "k");
  EXPECT_EQ(list->GetItemCount(), 0);
}

TEST_F(DlgPopTipTest, EnterAndEscapeKeepTheTip) {
  tip_->ShowNotFound(12, "k");
  for (int vk : {ui::VK_RETURN, ui::VK_ESCAPE}) {
    SCOPED_TRACE(vk);
    ASSERT_TRUE(driver_.KeyClick(kEdit, vk));
    EXPECT_TRUE(tip_->IsWindow());
    EXPECT_TRUE(tip_->IsWindowVisible());
  }
}

TEST_F(DlgPopTipTest, TheLinkOpensTheRebuildWindow) {
  bool checked = false;
  bool open_after_rebuild = false;
  std::vector<std::string> rows;
  // The handler has to be in place before the click, because the click does not return until the
  // modal window closes. What it sees goes into locals that are checked afterwards.
  driver_.ExpectDialog(505, [&](ui::CUiDialog& dialog) {
    auto* list = static_cast<ui::CUiListView*>(driver_.Find(kList));
    // Both forms give their list the id 1070. Five rows show that this is the rebuild window's,
    // since nothing has filled the tip's list.
    checked = list->GetItemCount() == 5;
    for (int row = 0; row < list->GetItemCount(); ++row) {
      rows.push_back(list->GetItemText(row, 0));
      checked = checked && list->GetCheck(row);
    }
    // OnOK is empty there, so the window must still be running after this click. Escape then
    // closes it; without that the modal loop would go on and the outer click would never return.
    driver_.Click(ui::IDOK);
    open_after_rebuild = dialog.IsRunningModal();
    driver_.KeyClick(kList, ui::VK_ESCAPE);
  });
  ASSERT_TRUE(driver_.Click(kLink));
  EXPECT_TRUE(checked);
  EXPECT_TRUE(open_after_rebuild);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"账本统计索引", "账户统计索引", "人员统计索引", "项目统计索引", "类别统计索引"}));
  EXPECT_TRUE(tip_->IsWindow());
}

TEST_F(DlgPopTipTest, TheShownTipHasAMagentaBorderOnPaleYellow) {
  tip_->ShowNotFound(12, "k");
  tip_->ShowWindow(ui::SW_SHOW);
  // A control takes its colours at its first paint; the repaint they ask
  // for shows them.
  ui::CUiTestDriver::Grab(*tip_);
  ASSERT_TRUE(driver_.Flush());
  const ui::UiRect r = tip_->GetWindowRect();
  const struct {
    int x, y;
    // Right and bottom edges are exclusive, so the last pixel is at width - 1 and height - 1. At
    // 240 x 120 the probes are (0, 0) and (239, 119) on the border, (1, 1) and (238, 118) just
    // inside it. The inner two test different code: (1, 1) lies on the edit, coloured through
    // OnCtlColor, while (238, 118) lies below it, on the background that OnEraseBkgnd fills.
    ui::COLORREF color;
  } kProbes[] = {{0, 0, ui::RGB(255, 0, 255)},
                 {r.Width() - 1, r.Height() - 1, ui::RGB(255, 0, 255)},
                 {1, 1, ui::RGB(255, 255, 225)},
                 {r.Width() - 2, r.Height() - 2, ui::RGB(255, 255, 225)}};
  for (const auto& probe : kProbes) {
    SCOPED_TRACE(std::to_string(probe.x) + ", " + std::to_string(probe.y));
    ui::COLORREF color = 0;
    ASSERT_TRUE(ui::UiSys::ReadOwnPixel({r.left + probe.x, r.top + probe.y}, &color));
    EXPECT_EQ(color, probe.color);
  }
}

TEST(DlgPopTipForms, PassTheLint) {
  AddDlgPopTip();
  AddDlgPopRebuildDL();
  // The lint takes form ids, so cataloguing the forms is enough and no window is made.
  for (int form : {167, 505}) EXPECT_EQ(ui::UiFormLint::Check(form), std::vector<std::string>{}) << form;
}

TEST(DlgPopTipForms, TheGuiManagerMakesTheTipThroughTheFactory) {
  AddDlgPopTip();
  CDlgBase* popup = GetGuiManager()->GetStatPopupDlg();
  ASSERT_NE(dynamic_cast<CDlgPopTip*>(popup), nullptr);
  // This casts sideways, from one base of CDlgPopTip to the other, and works only because the
  // object really is a class that derives from both.
  EXPECT_NE(dynamic_cast<IStatPopupTip*>(popup), nullptr);
  EXPECT_TRUE(popup->IsWindow());
  EXPECT_FALSE(popup->IsWindowVisible());
  EXPECT_EQ(popup->GetParent(), nullptr);
}

}  // namespace
