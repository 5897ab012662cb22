// The bill entry page with the navigation panel beside it, as the client
// has them: what the form shows after a change was stored and the page is
// refilled again (记收入 and 记支出 in the tree, the kind's radios, a
// template, a row), and which category it offers for the kind checked.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/dialog_table.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_bill_type.h"
#include "tables/rules/br_template.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kDlgEntry = 1;
constexpr int kMoney = 1038, kCategory = 1035, kIncome = 1042, kExpense = 1043, kComment = 1005;
constexpr int kAdd = 1016, kModify = 1025, kTemplate = 1037, kList = 1041;
constexpr int kPopupModify = 1012;  // the bill pop-up's 修改

class EntryFormRefillTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    RegisterListCellCallbacks();
    RegisterClientDialogs();
    OpenBookWith({});
    AddCategory("交通", BT_TYPE_EXPENSE);
    AddCategory("奖金", BT_TYPE_INCOME);
    g_NavAccountingTreeKeys = &keys_;
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}, ui::WS_VISIBLE));
    nav_ = std::make_unique<CDlgNavAccounting>(&parent_);
    ASSERT_TRUE(nav_->Create(&parent_));
    page_.reset(CreateDialogById(kDlgEntry, &parent_));
    ASSERT_NE(page_, nullptr);
    driver_.SetTarget(page_.get());
    driver_.Flush();
  }
  void TearDown() override {
    page_.reset();
    if (nav_) nav_->DestroyWindow();
    nav_.reset();
    parent_.DestroyWindow();
    g_NavAccountingTreeKeys = nullptr;
    DispatcherTest::TearDown();
  }

  void AddCategory(const char* name, int32_t kind) {
    BillType category{};
    zel_test::SetText(category.name, name);
    category.type = kind;
    ASSERT_EQ(user_->add_bill_type(&category), 0) << name;
  }
  // A bill of `money` under `category` with memo `memo`, stored directly.
  int32_t AddBill(double money, const char* category, const char* memo) {
    BillRecord bill = zel_test::DefaultBill(money);
    zel_test::SetText(bill.bill_type, category);
    zel_test::SetText(bill.comment, memo);
    EXPECT_EQ(user_->add_bill_record(&bill), 0) << memo;
    driver_.Flush();
    return bill.id;
  }
  // The row of the bill list showing `memo`; -1 when none.
  int RowOf(const char* memo) {
    for (int row = 0; row < 100; ++row) {
      const std::string cell = driver_.ListCell(kList, row, 7);
      if (cell == memo) return row;
      if (cell.empty() && driver_.ListCell(kList, row, 0).empty()) break;
    }
    return -1;
  }
  void Select(const char* memo) {
    const int row = RowOf(memo);
    ASSERT_GE(row, 0) << memo;
    ASSERT_TRUE(driver_.SelectRows(kList, {row}));
    driver_.Flush();
  }
  // 记收入 or 记支出 clicked in the navigation tree.
  void Nav(int32_t key) {
    nav_->OpenNavPage(key, 0);
    driver_.Flush();
  }
  const TB_BillRecord* Stored(int32_t id) { return user_->get_ptr_bill_record()->FindById(id); }
  // The kind (BT_TYPE_INCOME or BT_TYPE_EXPENSE) of category `name`; 0 for none.
  int32_t KindOf(const std::string& name) {
    const TB_BillType* category = user_->get_ptr_bill_type()->FindByName(name.c_str());
    return category != nullptr ? category->type : 0;
  }
  int32_t CheckedKind() { return driver_.Check(kIncome) == ui::BST_CHECKED ? BT_TYPE_INCOME : BT_TYPE_EXPENSE; }

  ui::CUiTestDriver driver_;
  CTreeItemKeyMap keys_;
  ui::CUiWindow parent_;
  std::unique_ptr<CDlgNavAccounting> nav_;
  std::unique_ptr<CDlgBase> page_;
};

// Regression: after 修改 the form was refilled from the bill as it was
// chosen, so 记支出 in the tree brought the old amount back, and the next
// 修改 stored it without a word. The bill pop-up's 修改 on the chosen row
// left the form on the old amount as well.
TEST_F(EntryFormRefillTest, AnEditStaysMadeAfterTheTreeRefillsTheForm) {
  const struct {
    const char* what;
    std::function<void()> edit;  // the chosen bill's amount to 22, stored
  } edits[] = {
      {"修改 on the page",
       [&] {
         driver_.Find(kMoney)->SetWindowText("22");
         ASSERT_TRUE(driver_.Click(kModify));
       }},
      {"修改 in the bill pop-up",
       [&] {
         driver_.ExpectDialog(152, [&](ui::CUiDialog& popup) {
           driver_.SetTarget(&popup);
           driver_.Find(kMoney)->SetWindowText("22");
           driver_.Click(kPopupModify);
         });
         ASSERT_TRUE(driver_.DoubleClickRow(kList, RowOf("公交卡充值")));
         driver_.SetTarget(page_.get());
       }},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.what);
    const int32_t id = AddBill(-21, "交通", "公交卡充值");
    Select("公交卡充值");
    ASSERT_EQ(driver_.Text(kMoney), "21.00");
    edit.edit();
    driver_.Flush();
    ASSERT_DOUBLE_EQ(Stored(id)->money, -22);
    for (int32_t key : {kNavExpense, kNavIncome, kNavExpense}) {
      SCOPED_TRACE(key);
      Nav(key);
      EXPECT_EQ(driver_.Text(kMoney), "22.00");
      EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{RowOf("公交卡充值")});
    }
    EXPECT_TRUE(driver_.Enabled(kModify));
    ASSERT_TRUE(driver_.Click(kModify));
    driver_.Flush();
    EXPECT_DOUBLE_EQ(Stored(id)->money, -22);
    ASSERT_EQ(user_->delete_bill_record(id), 0);
    driver_.Flush();
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// Regression: with an expense bill chosen, 记收入 left its expense category
// in the box while the drop-down offered income ones, and 新增 filed an
// income under it.
TEST_F(EntryFormRefillTest, TheCategoryBoxHoldsACategoryOfTheCheckedKind) {
  AddBill(-21, "交通", "公交卡充值");
  AddBill(500, "奖金", "年终奖");
  // An income template, saved from the form.
  driver_.Click(kIncome);
  static_cast<CCheckComboBox*>(driver_.Find(kCategory))->SelectText("奖金");
  driver_.Find(kMoney)->SetWindowText("88");
  driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
    driver_.TypeText(1037, u8"红包");
    driver_.Click(ui::IDOK);
  });
  driver_.ChooseItem(kTemplate, static_cast<int>(driver_.Items(kTemplate).size()) - 1);
  driver_.Flush();

  struct Way {
    const char* what;
    std::function<void()> reach;
    int32_t kind;  // the kind checked after it
  };
  const Way ways[] = {
      {"记收入 on an expense bill", [&] { Select("公交卡充值"), Nav(kNavIncome); }, BT_TYPE_INCOME},
      {"记支出 on an income bill", [&] { Select("年终奖"), Nav(kNavExpense); }, BT_TYPE_EXPENSE},
      {"记收入 twice", [&] { Select("公交卡充值"), Nav(kNavIncome), Nav(kNavIncome); }, BT_TYPE_INCOME},
      {"收入 clicked on an expense bill", [&] { Select("公交卡充值"), driver_.Click(kIncome); }, BT_TYPE_INCOME},
      {"支出 clicked on an income bill", [&] { Select("年终奖"), driver_.Click(kExpense); }, BT_TYPE_EXPENSE},
      {"an expense row after 收入", [&] { driver_.Click(kIncome), Select("公交卡充值"); }, BT_TYPE_EXPENSE},
      {"an income row after 支出", [&] { driver_.Click(kExpense), Select("年终奖"); }, BT_TYPE_INCOME},
      {"an income template on an expense bill", [&] { Select("公交卡充值"), driver_.ChooseItem(kTemplate, 0); },
       BT_TYPE_INCOME},
      {"支出 after an income template", [&] { driver_.ChooseItem(kTemplate, 0), driver_.Click(kExpense); },
       BT_TYPE_EXPENSE},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    ASSERT_TRUE(driver_.SelectRows(kList, {}));
    driver_.Flush();
    way.reach();
    driver_.Flush();
    EXPECT_EQ(CheckedKind(), way.kind);
    const std::string shown = driver_.Text(kCategory);
    if (!shown.empty()) {
      EXPECT_EQ(KindOf(shown), way.kind) << shown;
    }
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// Regression: 新增 filed an income under the expense category the box
// still showed; 修改 turned an expense into an income under it.
TEST_F(EntryFormRefillTest, ABillUnderACategoryOfTheOtherKindIsRefusedWithABoxThatSaysSo) {
  const int32_t id = AddBill(-21, "交通", "公交卡充值");
  for (int button : {kAdd, kModify}) {
    SCOPED_TRACE(button);
    Select("公交卡充值");
    ASSERT_TRUE(driver_.Click(kIncome));
    // A text no switch leaves there: the user object refuses it as well.
    static_cast<CCheckComboBox*>(driver_.Find(kCategory))->SelectText("交通");
    driver_.Find(kMoney)->SetWindowText("100");
    driver_.ExpectMessageBox("科目“交通”不是收入科目，这笔账单没有保存。", ui::IDOK);
    ASSERT_TRUE(driver_.Click(button));
    driver_.Flush();
  }
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_DOUBLE_EQ(Stored(id)->money, -21);
}

}  // namespace
