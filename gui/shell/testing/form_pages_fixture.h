#pragma once
// The fixture of the tests that drive the client's forms side by side: a
// logged-in fresh set with its default book open, every dialog registered
// as the client registers them, a parent window for pages, and ways to make
// a page or run a pop-up modally while a test drives it. The set holds
// person 张三, account 现金账户, project 日常项目, categories 工资 and 餐饮.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/shell/dialog_table.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "ui/testing/ui_test_driver.h"

namespace shell_test {

// The set, the client's dialogs and the parent window, for a test that
// brings a driver of its own.
class FormParentTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    RegisterListCellCallbacks();
    RegisterClientDialogs();
    OpenBookWith({});
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}, ui::WS_VISIBLE));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    DispatcherTest::TearDown();
  }

  ui::CUiWindow parent_;
};

class FormPagesTest : public FormParentTest {
 protected:
  void TearDown() override {
    pages_.clear();
    FormParentTest::TearDown();
  }

  // Page `dlg_id` made under the parent (kept until the test ends) and made
  // the driver's target.
  CDlgBase* Page(int dlg_id) {
    pages_.emplace_back(CreateDialogById(dlg_id, &parent_));
    CDlgBase* page = pages_.back().get();
    EXPECT_NE(page, nullptr);
    driver_.SetTarget(page);
    driver_.Flush();
    return page;
  }
  // Runs pop-up `dlg_id` (form `form_id`) modally; `drive` works it. Its
  // result.
  int RunPopup(int dlg_id, int form_id, const std::function<void(ui::CUiDialog&)>& drive) {
    std::unique_ptr<CDlgBase> popup(NewDialogById(dlg_id));
    driver_.ExpectDialog(form_id, [&](ui::CUiDialog& dialog) {
      driver_.Flush();
      drive(dialog);
    });
    return popup->DoModal();
  }
  // Adds a daily schedule on the rule editor's first tab and points the
  // driver back at the editor.
  void AddSchedule(CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.ChooseItem(1037, 1));
    ASSERT_TRUE(driver_.SetPickerText(1219, "2030-01-01 10:00"));
    ASSERT_TRUE(driver_.SetPickerText(1220, "2030-01-01 12:00"));
    ASSERT_TRUE(driver_.Click(1202));
    driver_.SetTarget(&editor);
  }
  // Shows `text` in the check combo `id` (a project or category picker).
  void Pick(int id, const char* text) { static_cast<CCheckComboBox*>(driver_.Find(id))->SelectText(text); }

  ui::CUiTestDriver driver_;
  std::vector<std::unique_ptr<CDlgBase>> pages_;
};

}  // namespace shell_test
