#pragma once
// The fixture of the tests that drive the client's forms side by side: a
// logged-in fresh set with its default book open, every dialog registered
// as the client registers them, a parent window for pages, and ways to make
// a page or run a pop-up modally while a test drives it. The set holds
// person 张三, account 现金账户, project 日常项目, categories 工资 and 餐饮.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>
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
  // Fills the bill form the driver points at (the entry page's or the rule
  // editor's) with an expense of the first person and the first account,
  // under `project` and category 餐饮; the amount is left as it is.
  void FillExpenseForm(const char* project = "日常项目") {
    ASSERT_TRUE(driver_.ChooseItem(1033, 0));
    ASSERT_TRUE(driver_.ChooseItem(1034, 0));
    ASSERT_TRUE(driver_.Click(1043));
    Pick(1036, project);
    Pick(1035, "餐饮");
  }
  // Chooses 保存模板, the last item of the template box of the entry page
  // the driver points at. Not asserted: a template saved refills the list,
  // so the item chosen is no longer the one selected afterwards.
  void ChooseSaveTemplate() { driver_.ChooseItem(1037, static_cast<int>(driver_.Items(1037).size()) - 1); }
  // Saves the entry form as a template: 保存模板 asks for its name in prompt
  // 502, whose name box takes `name` (set as stored text, or typed as a
  // person types it); `before_ok` runs in the prompt before its OK, and a
  // prompt that stays open (a name refused) is closed.
  void SaveTemplate(const char* name, const std::function<void()>& before_ok = {}) {
    SaveTemplateNamed([this, name] { driver_.Find(1037)->SetWindowText(name); }, before_ok);
  }
  void SaveTemplate(std::u8string_view typed) {
    SaveTemplateNamed([this, typed] { driver_.TypeText(1037, typed); }, {});
  }

  ui::CUiTestDriver driver_;
  std::vector<std::unique_ptr<CDlgBase>> pages_;

 private:
  void SaveTemplateNamed(const std::function<void()>& give_name, const std::function<void()>& before_ok) {
    driver_.ExpectDialog(502, [this, give_name, before_ok](ui::CUiDialog& prompt) {
      give_name();
      if (before_ok) before_ok();
      driver_.Click(ui::IDOK);
      if (prompt.IsRunningModal()) driver_.CloseBox();
    });
    ChooseSaveTemplate();
  }
};

}  // namespace shell_test
