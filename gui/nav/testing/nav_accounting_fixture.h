#pragma once
// Test-only: an accounting navigation panel in a frame on a fresh set,
// with its own tree key map, and the group "nav_accounting" read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "md/accounting_gui.h"
#include "ui/layout/ui_frame.h"
#include "ui/testing/ui_test_driver.h"

namespace gui_nav_test {

class NavAccountingTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    g_NavAccountingTreeKeys = &keys_;
    AddDlgNavAccounting();
    ASSERT_TRUE(frame_.CreateFrame("", 400, 600));
    panel_ = std::make_unique<CDlgNavAccounting>(&frame_);
    ASSERT_TRUE(panel_->Create(&frame_));
    driver_.SetTarget(panel_.get());
  }
  void TearDown() override {
    panel_->DestroyWindow();
    panel_.reset();
    frame_.DestroyWindow();
    g_NavAccountingTreeKeys = nullptr;
    DispatcherTest::TearDown();
  }
  void LogIn() {
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  // The captions of the group's tabs, and its hot tab's caption last after "|".
  std::string Tabs() {
    auto* groups = static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
    if (groups == nullptr || groups->vec_pane_group.empty()) return "";
    std::string text, hot;
    for (const PanelTab& tab : groups->vec_pane_group[0].vec_tab) {
      text += std::string(tab.caption) + ",";
      if (std::string(tab.name) == groups->vec_pane_group[0].hot_tab) hot = tab.caption;
    }
    return text + "|" + hot;
  }
  void Post(int32_t kind, int32_t argument = 0) {
    PostNavAction(kind, argument);
    ASSERT_TRUE(driver_.Flush());
  }

  ui::CUiTestDriver driver_;
  CTreeItemKeyMap keys_;
  ui::CUiFrame frame_;
  std::unique_ptr<CDlgNavAccounting> panel_;
};

}  // namespace gui_nav_test
