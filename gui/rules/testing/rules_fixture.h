#pragma once
// Test-only: the logged-in user of a fresh set with the default bill book
// open (no bills), publishing into a dispatched pool, and a parent window
// for the rule pages; the list callbacks are bound by name.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "md/gui_src.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_window.h"

namespace rules_test {

class RulesTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    RegisterListCellCallbacks();
    // The main window's panels listen to the master lists, so opening the
    // book publishes them.
    pool().Subscribe(keeper_.owner(), &gui_data_test::CountCall, MdClassOf<VEC_AccountingAccount>(),
                     "VEC_AccountingAccount", 0, 0);
    pool().Subscribe(keeper_.owner(), &gui_data_test::CountCall, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 0, 0);
    pool().Subscribe(keeper_.owner(), &gui_data_test::CountCall, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 0, 0);
    pool().Subscribe(keeper_.owner(), &gui_data_test::CountCall, MdClassOf<VEC_BillType>(), "VEC_BillType", 0, 0);
    OpenBookWith({});
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}, ui::WS_VISIBLE));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    pool().UnsubscribeAll(keeper_.owner());
    DispatcherTest::TearDown();
  }

  // Stores a future daily rule named `name`; its id.
  int32_t AddRule(const char* name, double money = -10) {
    BRAutomation rule = gui_data_test::FutureRule(name, money, static_cast<int32_t>(std::time(nullptr)));
    EXPECT_EQ(user_->add_br_automation(&rule), 0);
    return rule.id;
  }

  ui::CUiTestDriver driver_;
  ui::CUiWindow parent_;
  gui_data_test::TestList keeper_;
};

}  // namespace rules_test
