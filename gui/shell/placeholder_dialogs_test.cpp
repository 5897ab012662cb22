// The dialogs laid out for features not built yet (reminders, contacts,
// diary, the error page, the batch change): reached by id through the
// shell's table, each with its identity, caption, OK and Cancel behaviour
// and a form on the grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/shell/dialog_table.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kHostForm = 9490;

struct Placeholder {
  int dlg_id;
  const char* class_name;
  int form_id;
  bool page;
  const char* caption;
  int key_target;  // the control that gets Enter and Esc
  bool ok_closes;
  bool cancel_closes;
};

const Placeholder kPlaceholders[] = {
    {2, "CDlgAlerts", 154, true, "", 1070, true, true},
    {4, "CDlgContact", 155, true, "", 1070, true, true},
    {6, "CDlgDiary", 156, true, "", 1070, false, false},
    {7, "CDlgError", 169, false, "Dialog", ui::IDOK, true, true},
    {22, "CDlgPopAddAlerts", 159, false, "Dialog", 1090, false, false},
    {23, "CDlgPopAddContact", 158, false, "Dialog", 1069, true, true},
    {24, "CDlgPopAddDiary", 157, false, "Dialog", 1090, true, true},
    {48, "CDlgPopBRTransfer", 510, false, "批量变更", 1005, false, true},
};

class PlaceholderDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClientDialogs();
    ui::UiFormCatalog::Add(ui::UiForm{kHostForm, "host", 600, 480});
    host_ = std::make_unique<ui::CUiDialog>(kHostForm, nullptr);
    ASSERT_TRUE(host_->Create(nullptr));
  }

  // The dialog of `p`, live and shown: a page inside the host, a pop-up on
  // its own.
  std::unique_ptr<CDlgBase> Open(const Placeholder& p) {
    std::unique_ptr<CDlgBase> dialog(NewDialogById(p.dlg_id));
    EXPECT_TRUE(dialog->Create(p.page ? host_.get() : nullptr));
    dialog->ShowWindow(ui::SW_SHOW);
    driver_.SetTarget(dialog.get());
    return dialog;
  }

  // Whether `vk` on the case's control leaves the dialog shown.
  bool StaysAfterKey(const Placeholder& p, int vk) {
    std::unique_ptr<CDlgBase> dialog = Open(p);
    EXPECT_TRUE(driver_.KeyClick(p.key_target, vk));
    driver_.Flush();
    return dialog->IsWindowVisible();
  }

  ui::CUiTestDriver driver_;
  std::unique_ptr<ui::CUiDialog> host_;
};

TEST_F(PlaceholderDialogsTest, EachOpensWithItsIdentityAndKeys) {
  for (const Placeholder& p : kPlaceholders) {
    SCOPED_TRACE(p.class_name);
    ASSERT_TRUE(IsDialogRegistered(p.dlg_id));
    std::unique_ptr<CDlgBase> dialog = Open(p);
    EXPECT_STREQ(dialog->GetDlgClassName(), p.class_name);
    EXPECT_EQ(dialog->GetDlgId(), p.dlg_id);
    EXPECT_EQ(dialog->GetFormId(), p.form_id);
    EXPECT_EQ(dialog->GetWindowText(), p.caption);
    EXPECT_TRUE(dialog->IsWindowVisible());
    dialog.reset();
    EXPECT_EQ(StaysAfterKey(p, ui::VK_RETURN), !p.ok_closes);
    EXPECT_EQ(StaysAfterKey(p, ui::VK_ESCAPE), !p.cancel_closes);
  }
}

TEST_F(PlaceholderDialogsTest, TheBatchChangeStaysOnItsCommandButton) {
  std::unique_ptr<CDlgBase> dialog = Open(kPlaceholders[7]);
  ASSERT_TRUE(driver_.Click(800));
  EXPECT_TRUE(dialog->IsWindowVisible());
  ASSERT_TRUE(driver_.Click(1067));
  EXPECT_EQ(driver_.Check(1067), 1);
}

TEST_F(PlaceholderDialogsTest, TheAlertsFilterListsItsThreeChoices) {
  std::unique_ptr<CDlgBase> dialog = Open(kPlaceholders[0]);
  EXPECT_EQ(driver_.Items(1019), (std::vector<std::string>{"所有", "仅已确认", "仅未确认"}));
  EXPECT_FALSE(driver_.Visible(ui::IDOK));
  EXPECT_FALSE(driver_.Visible(ui::IDCANCEL));
}

TEST_F(PlaceholderDialogsTest, TheFormsPassTheLint) {
  for (const Placeholder& p : kPlaceholders)
    EXPECT_EQ(ui::UiFormLint::Check(p.form_id), std::vector<std::string>{}) << p.class_name;
  EXPECT_EQ(ui::UiFormLint::Check(100), std::vector<std::string>{});
}

}  // namespace
