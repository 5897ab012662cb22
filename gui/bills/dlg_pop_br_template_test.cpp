// The template prompt over a fresh set: it lists the logged-in user's
// templates and hands back a new name, a picked one, or a long one cut on
// a whole character.

#include "gui/bills/dlg_pop_br_template.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_fixture.h"
#include "tables/rules/br_template.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kCombo = 1037;

class DlgPopBRTemplateTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    AddDlgPopBRTemplate();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    for (const char* name : {"午餐", "房租"}) {
      TB_BRTemplate item{};
      std::snprintf(item.name, sizeof item.name, "%s", name);
      item.user = user_->get_personal_info()->id;
      ASSERT_EQ(user_->get_ptr_br_template()->Add(&item), 0);
    }
  }

  // Runs the prompt; `drive` acts on it, then 保存 is pressed. The name.
  std::string RunPrompt(const std::function<void()>& drive) {
    char name[CDlgPopBRTemplate::kNameBytes];
    std::memset(name, 'Z', sizeof name);
    driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
      items_ = driver_.Items(kCombo);
      drive();
      driver_.Click(ui::IDOK);
    });
    CDlgPopBRTemplate dialog(name, nullptr);
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_NE(std::memchr(name, '\0', sizeof name), nullptr);
    return name;
  }

  ui::CUiTestDriver driver_;
  std::vector<std::string> items_;
};

TEST_F(DlgPopBRTemplateTest, ANewNameComesBackAsTyped) {
  EXPECT_EQ(RunPrompt([&] { driver_.TypeText(kCombo, u8"工资 2"); }), "工资 2");
  EXPECT_EQ(items_, (std::vector<std::string>{"午餐", "房租"}));
}

TEST_F(DlgPopBRTemplateTest, AnExistingPickComesBackUnchanged) {
  EXPECT_EQ(RunPrompt([&] { driver_.ChooseItem(kCombo, 1); }), "房租");
}

// The field takes what a template keeps of its name (31 bytes), so the
// name saved is the name typed.
TEST_F(DlgPopBRTemplateTest, ALongNameIsCutOnAWholeCharacter) {
  std::u8string cjk35, mixed = u8"x";
  for (int i = 0; i < 35; ++i) cjk35 += u8"账";
  for (int i = 0; i < 34; ++i) mixed += u8"账";
  mixed += u8"y";
  std::string cut15, cut_mixed = "x";
  for (int i = 0; i < 15; ++i) cut15 += "账";
  for (int i = 0; i < 15; ++i) cut_mixed += "账";
  // 70 bytes each: 31 would split a character in the first, not the second.
  EXPECT_EQ(RunPrompt([&] { driver_.TypeText(kCombo, cjk35); }), cut15);
  EXPECT_EQ(cut15.size(), 30u);
  EXPECT_EQ(RunPrompt([&] { driver_.TypeText(kCombo, mixed); }), cut_mixed);
  EXPECT_EQ(cut_mixed.size(), 31u);
}

// Regression: 保存 with no name gave the name "", and 选择模板 then listed
// a template as a blank row.
TEST_F(DlgPopBRTemplateTest, AnEmptyNameIsRefusedAndThePromptStaysOpen) {
  char name[CDlgPopBRTemplate::kNameBytes] = "unchanged";
  bool stayed_open = false;
  driver_.ExpectDialog(502, [&](ui::CUiDialog& dialog) {
    driver_.ExpectMessageBox("模板需要一个名字", ui::IDOK);
    driver_.Click(ui::IDOK);
    stayed_open = dialog.IsRunningModal();
    driver_.CloseBox();
  });
  CDlgPopBRTemplate dialog(name, nullptr);
  EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
  EXPECT_TRUE(stayed_open);
  EXPECT_STREQ(name, "unchanged");
}

TEST_F(DlgPopBRTemplateTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(502), std::vector<std::string>{});
}

}  // namespace
