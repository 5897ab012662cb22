// The bill entry page with the navigation panel beside it, as the client
// has them: what the form shows after a change was stored, here or
// anywhere else, and the page is refilled again (记收入 and 记支出 in the
// tree, the kind's radios, a template, a row); which bill 修改 and 删除
// then act on; which category it offers for the kind checked, and which
// kind the tree marks; the time a new bill is made at.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_format.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/rules/br_template.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kDlgEntry = 1;
constexpr int kMoney = 1038, kCategory = 1035, kIncome = 1042, kExpense = 1043, kComment = 1005;
constexpr int kAdd = 1016, kModify = 1025, kDelete = 1011, kTemplate = 1037, kList = 1041;
constexpr int kAccount = 1034, kTime = 1039, kPerson = 1033, kProject = 1036;
constexpr int kPopupModify = 1012;  // the bill pop-up's 修改
constexpr int kPopupForm = 152;
// The bill list's columns of the account, the category and the memo.
constexpr int kAccountColumn = 1, kCategoryColumn = 4, kMemoColumn = 7;

class EntryFormRefillTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    AddCategory("交通", BT_TYPE_EXPENSE);
    AddCategory("奖金", BT_TYPE_INCOME);
    g_NavAccountingTreeKeys = &keys_;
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
    g_NavAccountingTreeKeys = nullptr;
    FormPagesTest::TearDown();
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
      const std::string cell = driver_.ListCell(kList, row, kMemoColumn);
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
  // The stored bill `id` as the lists show it.
  BillRecord Shown(int32_t id) {
    BillRecord shown{};
    CBRDataProvider().FillBillRecord(*Stored(id), &shown);
    return shown;
  }
  // The book opened again on a bill file that holds one bill as it stands
  // (as older sets hold bills no form can make now); its id.
  int32_t AddStoredBill(double money, const char* category, const char* memo) {
    TB_BillRecord bill{};
    bill.project = bill.person = bill.accounting_account = 1;
    bill.bill_type = user_->get_ptr_bill_type()->GetIdByName(category);
    bill.money = money;
    bill.t_time = 1700000000;
    zel_test::SetText(bill.comment, memo);
    OpenBookWith({bill});
    driver_.Flush();
    return 1;
  }
  // The stored bill with memo `memo`; null when none.
  const TB_BillRecord* StoredWithMemo(const char* memo) {
    std::vector<TB_BillRecord> all;
    user_->get_ptr_bill_record()->GetAll(&all);
    for (const TB_BillRecord& bill : all) {
      if (std::string(bill.comment) == memo) return Stored(bill.id);
    }
    return nullptr;
  }
  // The kind of the navigation key the tree marks; 0 for none.
  int32_t MarkedKey() {
    const TreeItemKey* key = keys_.FindKey(nav_->tree().GetSelectedItem());
    return key != nullptr ? key->kind : 0;
  }
  // The kind (BT_TYPE_INCOME or BT_TYPE_EXPENSE) of category `name`; 0 for none.
  int32_t KindOf(const std::string& name) {
    const TB_BillType* category = user_->get_ptr_bill_type()->FindByName(name.c_str());
    return category != nullptr ? category->type : 0;
  }
  // Chooses the item `name` of drop-down list `id` as a person does.
  bool Choose(int id, const std::string& name) {
    const std::vector<std::string> items = driver_.Items(id);
    const auto at = std::find(items.begin(), items.end(), name);
    return at != items.end() && driver_.ChooseItem(id, static_cast<int>(at - items.begin()));
  }
  int32_t CheckedKind() { return driver_.Check(kIncome) == ui::BST_CHECKED ? BT_TYPE_INCOME : BT_TYPE_EXPENSE; }

  CTreeItemKeyMap keys_;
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
    for (int32_t key : {kNavExpense, kNavIncome, kNavExpense}) Nav(key);
    Select("公交卡充值");
    EXPECT_EQ(driver_.Text(kMoney), "22.00");
    EXPECT_TRUE(driver_.Enabled(kModify));
    ASSERT_TRUE(driver_.Click(kModify));
    driver_.Flush();
    EXPECT_DOUBLE_EQ(Stored(id)->money, -22);
    ASSERT_EQ(user_->delete_bill_record(id), 0);
    driver_.Flush();
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// Regression: with 九月工资 (an income) chosen, 记支出 in the tree turned the
// shown bill into an expense: the row stayed chosen, 修改 stayed on, and a
// 修改 with nothing typed stored it as an expense of the same amount. The
// tree's 记收入 and 记支出 start a new bill of their kind; the shown bill's
// kind changes only on the form.
TEST_F(EntryFormRefillTest, TheTreesKindKeysStartANewBillAndLeaveTheShownOneAsStored) {
  const int32_t salary = AddBill(8600, "工资", "九月工资");
  const int32_t lunch = AddBill(-25, "交通", "地铁");
  const auto balance = [&] { return user_->get_ptr_accounting_ac()->FindByName("现金账户")->balance; };
  const double before = balance();
  const struct {
    const char* row;
    int32_t key;
    int32_t kind;
  } cases[] = {
      {"九月工资", kNavIncome, BT_TYPE_INCOME},
      {"地铁", kNavExpense, BT_TYPE_EXPENSE},
      {"九月工资", kNavExpense, BT_TYPE_EXPENSE},
      {"地铁", kNavIncome, BT_TYPE_INCOME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + std::to_string(c.key));
    Select(c.row);
    Nav(c.key);
    EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{});
    EXPECT_FALSE(driver_.Enabled(kModify));
    EXPECT_FALSE(driver_.Enabled(kDelete));
    EXPECT_EQ(CheckedKind(), c.kind);
    EXPECT_EQ(driver_.Text(kComment), "");
    EXPECT_EQ(KindOf(driver_.Text(kCategory)), c.kind) << driver_.Text(kCategory);
    driver_.Click(kModify);  // with nothing typed: off, it stores nothing
    driver_.Flush();
  }
  EXPECT_DOUBLE_EQ(Stored(salary)->money, 8600);
  EXPECT_DOUBLE_EQ(Stored(lunch)->money, -25);
  EXPECT_DOUBLE_EQ(balance(), before);

  // 新增 after 记支出 stores a new expense beside the income.
  Select("九月工资");
  Nav(kNavExpense);
  driver_.Find(kMoney)->SetWindowText("30");
  driver_.Find(kComment)->SetWindowText("午饭");
  ASSERT_TRUE(driver_.Click(kAdd));
  driver_.Flush();
  ASSERT_NE(StoredWithMemo("午饭"), nullptr);
  EXPECT_DOUBLE_EQ(StoredWithMemo("午饭")->money, -30);
  EXPECT_DOUBLE_EQ(Stored(salary)->money, 8600);
  EXPECT_DOUBLE_EQ(balance(), before - 30);

  // The person turns the shown bill's kind on the form.
  Select("九月工资");
  ASSERT_TRUE(driver_.Click(kExpense));
  Pick(kCategory, "交通");
  ASSERT_TRUE(driver_.Click(kModify));
  driver_.Flush();
  EXPECT_DOUBLE_EQ(Stored(salary)->money, -8600);
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// Regression: on a new bill, 记收入 and 记支出 in the tree refilled the form
// from the page's view item: the person, account, project, amount, memo
// and time picked or typed and not yet stored went back to what the item
// held. Each way the form's kind changes keeps what was typed: the tree's
// keys and the radios turn only the kind and the category (to the kind's
// usual one, and back to the typed one on the way back); a template gives
// what it holds and leaves the time set. 新增 stores what the form shows.
TEST_F(EntryFormRefillTest, EveryKindChangeOfANewBillKeepsWhatWasTyped) {
  AccPerson li{};
  zel_test::SetText(li.name, "李四");
  ASSERT_EQ(user_->add_acc_person(&li), 0);
  AccountingAccount card{};
  zel_test::SetText(card.name, "银行卡");
  ASSERT_EQ(user_->add_accounting_ac(&card), 0);
  ProjectInfo house{};
  zel_test::SetText(house.name, "装修");
  zel_test::SetText(house.bill_book, user_->get_openned_bill_book()->name);
  ASSERT_EQ(user_->add_project(&house), 0);
  driver_.Flush();
  // An income template of the set's first person, account and project,
  // saved from the form.
  driver_.Click(kIncome);
  Pick(kCategory, "奖金");
  driver_.Find(kMoney)->SetWindowText("88");
  SaveTemplate(u8"红包");
  driver_.Flush();

  const auto type_a_new_expense = [&] {
    Nav(kNavExpense);
    ASSERT_TRUE(Choose(kPerson, "李四"));
    ASSERT_TRUE(Choose(kAccount, "银行卡"));
    Pick(kProject, "装修");
    Pick(kCategory, "交通");
    driver_.Find(kMoney)->SetWindowText("");
    ASSERT_TRUE(driver_.TypeText(kMoney, u8"42"));
    ASSERT_TRUE(driver_.TypeText(kComment, u8"打车"));
    ASSERT_TRUE(driver_.SetPickerText(kTime, "2024-03-05 09:30"));
  };
  using Shown = std::vector<std::string>;  // person, account, project, category, amount, memo, time
  const auto shown = [&] {
    return Shown{driver_.Text(kPerson), driver_.Text(kAccount), driver_.Text(kProject), driver_.Text(kCategory),
                 driver_.Text(kMoney),  driver_.Text(kComment), driver_.Text(kTime)};
  };
  const Shown typed{"李四", "银行卡", "装修", "交通", "42", "打车", "2024-03-05 09:30"};
  // 奖金: the income category shown last.
  const Shown typed_as_income{"李四", "银行卡", "装修", "奖金", "42", "打车", "2024-03-05 09:30"};
  const struct {
    const char* what;
    std::function<void()> change;
    int32_t kind;  // the kind checked after it
    Shown after;
  } kChanges[] = {
      {"记收入 in the tree", [&] { Nav(kNavIncome); }, BT_TYPE_INCOME, typed_as_income},
      {"记支出 in the tree", [&] { Nav(kNavExpense); }, BT_TYPE_EXPENSE, typed},
      {"记收入, then 记支出", [&] { Nav(kNavIncome), Nav(kNavExpense); }, BT_TYPE_EXPENSE, typed},
      {"收入 clicked", [&] { driver_.Click(kIncome); }, BT_TYPE_INCOME, typed_as_income},
      {"收入, then 支出 clicked", [&] { driver_.Click(kIncome), driver_.Click(kExpense); }, BT_TYPE_EXPENSE, typed},
      {"the income template picked", [&] { driver_.ChooseItem(kTemplate, 0); }, BT_TYPE_INCOME,
       Shown{"张三", "现金账户", "日常项目", "奖金", "88.00", "", "2024-03-05 09:30"}},
  };
  for (const auto& c : kChanges) {
    SCOPED_TRACE(c.what);
    type_a_new_expense();
    c.change();
    driver_.Flush();
    EXPECT_EQ(CheckedKind(), c.kind);
    EXPECT_EQ(shown(), c.after);
    EXPECT_FALSE(driver_.Enabled(kModify));

    // 新增 stores the bill as the form shows it.
    driver_.Find(kComment)->SetWindowText(c.what);
    ASSERT_TRUE(driver_.Click(kAdd));
    driver_.Flush();
    const TB_BillRecord* added = StoredWithMemo(c.what);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->person, user_->get_ptr_acc_person()->GetIdByName(c.after[0].c_str()));
    EXPECT_EQ(added->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName(c.after[1].c_str()));
    EXPECT_EQ(added->project, user_->get_ptr_project()->GetIdByName(c.after[2].c_str()));
    EXPECT_EQ(added->bill_type, user_->get_ptr_bill_type()->GetIdByName(c.after[3].c_str()));
    const double amount = std::stod(c.after[4]);
    EXPECT_DOUBLE_EQ(added->money, c.kind == BT_TYPE_INCOME ? amount : -amount);
    EXPECT_EQ(base::FormatDate(added->t_time) + " " + base::FormatTime(added->t_time).substr(0, 5), c.after[6]);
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
  Pick(kCategory, "奖金");
  driver_.Find(kMoney)->SetWindowText("88");
  SaveTemplate(u8"红包");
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
    Pick(kCategory, "交通");
    driver_.Find(kMoney)->SetWindowText("100");
    driver_.ExpectMessageBox("科目“交通”不是收入科目，这笔账单没有保存。", ui::IDOK);
    ASSERT_TRUE(driver_.Click(button));
    driver_.Flush();
  }
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_DOUBLE_EQ(Stored(id)->money, -21);
}

// Regression: after 新增 the list's selection and the form's id stayed on
// the row the add started from while the form showed the new bill, so the
// next 修改 wrote the new values over that row's bill, without a question.
TEST_F(EntryFormRefillTest, AModifyAfterAnAddChangesTheNewBillNotTheRowItStartedFrom) {
  const int32_t first = AddBill(-18, "交通", "公交卡充值");
  Select("公交卡充值");
  driver_.Find(kMoney)->SetWindowText("99");
  driver_.Find(kComment)->SetWindowText("newbill");
  ASSERT_TRUE(driver_.Click(kAdd));
  driver_.Flush();
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 2);
  EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{RowOf("newbill")});
  EXPECT_TRUE(driver_.Enabled(kModify));
  EXPECT_TRUE(driver_.Enabled(kDelete));

  driver_.Find(kComment)->SetWindowText("newbill2");
  ASSERT_TRUE(driver_.Click(kModify));
  driver_.Flush();
  EXPECT_DOUBLE_EQ(Stored(first)->money, -18);
  EXPECT_STREQ(Stored(first)->comment, "公交卡充值");
  EXPECT_EQ(RowOf("newbill"), -1);
  ASSERT_GE(RowOf("newbill2"), 0);
  EXPECT_EQ(driver_.ListCell(kList, RowOf("newbill2"), 6), "99.00");

  driver_.ExpectMessageBox("删除选定的 1 条记录", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kDelete));
  driver_.Flush();
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_NE(Stored(first), nullptr);
  EXPECT_FALSE(driver_.Enabled(kModify));
  EXPECT_EQ(driver_.BoxTexts().size(), 1u);
}

// Regression: a change made elsewhere (a pop-up of another list, a rename
// on a master page) left the form on the values it showed before: 修改 then
// stored them again without a word, or answered 错误的参数 for the old name
// of a renamed category or account.
TEST_F(EntryFormRefillTest, TheFormFollowsAChangeMadeElsewhere) {
  const int32_t id = AddBill(-21, "交通", "公交卡充值");
  Select("公交卡充值");
  const CBRDataProvider provider;
  const struct {
    const char* what;
    std::function<void()> change;  // made through the user object, as other pages make it
    int control;
    const char* shown;  // by `control` after it, and by the list's `column`
    int column;
  } changes[] = {
      {"the amount, by another window",
       [&] {
         BillRecord bill = Shown(id);
         bill.money = -30;
         ASSERT_EQ(user_->update_bill_record(&bill), 0);
       },
       kMoney, "30.00", 6},
      {"its category renamed",
       [&] {
         BillType category{};
         provider.FillBillType(*user_->get_ptr_bill_type()->FindByName("交通"), &category);
         zel_test::SetText(category.name, "出行");
         ASSERT_EQ(user_->update_bill_type(&category), 0);
       },
       kCategory, "出行", kCategoryColumn},
      {"its account renamed",
       [&] {
         AccountingAccount account{};
         provider.FillAccountingAccount(*user_->get_ptr_accounting_ac()->FindByName("现金账户"), &account);
         zel_test::SetText(account.name, "钱包");
         ASSERT_EQ(user_->update_accounting_ac(&account), 0);
       },
       kAccount, "钱包", kAccountColumn},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    driver_.Flush();
    EXPECT_EQ(driver_.Text(c.control), c.shown);
    ASSERT_EQ(driver_.SelectedRows(kList), std::vector<int>{RowOf("公交卡充值")});
    EXPECT_EQ(driver_.ListCell(kList, RowOf("公交卡充值"), c.column), c.shown);
    const TB_BillRecord before = *Stored(id);
    ASSERT_TRUE(driver_.Click(kModify));  // stores what is shown, the same
    driver_.Flush();
    EXPECT_DOUBLE_EQ(Stored(id)->money, -30);
    EXPECT_EQ(Stored(id)->bill_type, before.bill_type);
    EXPECT_EQ(Stored(id)->accounting_account, before.accounting_account);
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});

  // Deleted elsewhere: the form is left to a new bill.
  ASSERT_EQ(user_->delete_bill_record(id), 0);
  driver_.Flush();
  EXPECT_FALSE(driver_.Enabled(kModify));
  EXPECT_FALSE(driver_.Enabled(kDelete));
  EXPECT_EQ(driver_.Text(kComment), "");
}

// Renames made elsewhere (on the master pages), through the user object.
class RenamesTest : public EntryFormRefillTest {
 protected:
  void SetUp() override {
    EntryFormRefillTest::SetUp();
    // The book opened again publishes its lists to the open pages, as a
    // login does: the category pickers then offer the categories.
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    driver_.Flush();
  }
  void RenameAccount(const char* from, const char* to) {
    AccountingAccount account{};
    provider_.FillAccountingAccount(*user_->get_ptr_accounting_ac()->FindByName(from), &account);
    zel_test::SetText(account.name, to);
    ASSERT_EQ(user_->update_accounting_ac(&account), 0);
  }
  void RenamePerson(const char* from, const char* to) {
    AccPerson person{};
    provider_.FillAccPerson(*user_->get_ptr_acc_person()->FindByName(from), &person);
    zel_test::SetText(person.name, to);
    ASSERT_EQ(user_->update_acc_person(&person), 0);
  }
  void RenameProject(const char* from, const char* to) {
    ProjectInfo project{};
    provider_.FillProjectInfo(*user_->get_ptr_project()->FindByName(user_->get_openned_bill_book()->id, from),
                              &project);
    zel_test::SetText(project.name, to);
    zel_test::SetText(project.bill_book, user_->get_openned_bill_book()->name);
    ASSERT_EQ(user_->update_project(&project), 0);
  }
  void RenameCategory(const char* from, const char* to) {
    BillType category{};
    provider_.FillBillType(*user_->get_ptr_bill_type()->FindByName(from), &category);
    zel_test::SetText(category.name, to);
    ASSERT_EQ(user_->update_bill_type(&category), 0);
  }
  // The person, account, project and category the form shows.
  std::vector<std::string> Names() {
    return {driver_.Text(kPerson), driver_.Text(kAccount), driver_.Text(kProject), driver_.Text(kCategory)};
  }
  CBRDataProvider provider_;
};

// Regression: after an account was renamed the new-bill form kept its old
// name, so its 账户 showed empty (and 记支出 in the tree refilled the form
// with the old name again), and 新增 was refused. The form's person,
// account, project and category follow renames, and 记收入 and 记支出 keep
// them and each kind's last category.
TEST_F(RenamesTest, ANewBillFollowsRenamesOfWhatItNames) {
  Nav(kNavExpense);
  ASSERT_EQ(Names(), (std::vector<std::string>{"张三", "现金账户", "日常项目", "餐饮"}));
  Nav(kNavIncome);
  ASSERT_EQ(Names(), (std::vector<std::string>{"张三", "现金账户", "日常项目", "工资"}));

  RenameAccount("现金账户", "钱包");
  RenamePerson("张三", "老张");
  RenameProject("日常项目", "家用");
  RenameCategory("餐饮", "饭食");
  RenameCategory("工资", "薪水");
  driver_.Flush();
  EXPECT_EQ(Names(), (std::vector<std::string>{"老张", "钱包", "家用", "薪水"}));
  Nav(kNavExpense);
  EXPECT_EQ(Names(), (std::vector<std::string>{"老张", "钱包", "家用", "饭食"}));
  Nav(kNavIncome);
  EXPECT_EQ(Names(), (std::vector<std::string>{"老张", "钱包", "家用", "薪水"}));

  driver_.Find(kMoney)->SetWindowText("5");
  ASSERT_TRUE(driver_.Click(kAdd));
  driver_.Flush();
  const TB_BillRecord* added = StoredWithMemo("");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->person, user_->get_ptr_acc_person()->GetIdByName("老张"));
  EXPECT_EQ(added->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("钱包"));
  EXPECT_EQ(added->project, user_->get_ptr_project()->GetIdByName("家用"));
  EXPECT_EQ(added->bill_type, user_->get_ptr_bill_type()->GetIdByName("薪水"));
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// The bill pop-up shows the renamed records chosen too, and 修改 keeps them.
TEST_F(RenamesTest, TheBillPopUpFollowsRenamesOfWhatItNames) {
  const int32_t id = AddBill(-21, "交通", "公交卡充值");
  driver_.ExpectDialog(kPopupForm, [&](ui::CUiDialog& popup) {
    driver_.SetTarget(&popup);
    RenameAccount("现金账户", "钱包");
    RenamePerson("张三", "老张");
    RenameProject("日常项目", "家用");
    RenameCategory("交通", "出行");
    driver_.Flush();
    EXPECT_EQ(Names(), (std::vector<std::string>{"老张", "钱包", "家用", "出行"}));
    driver_.Find(kMoney)->SetWindowText("22");
    driver_.Click(kPopupModify);
  });
  ASSERT_TRUE(driver_.DoubleClickRow(kList, RowOf("公交卡充值")));
  driver_.SetTarget(page_.get());
  EXPECT_DOUBLE_EQ(Stored(id)->money, -22);
  EXPECT_EQ(Stored(id)->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("钱包"));
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

// A bill changed since the form showed it, where no list was told (the
// store changed behind the windows' backs): 修改 stores nothing, says so,
// and the form shows the bill as it is stored now. The page and the
// bill pop-up alike.
TEST_F(EntryFormRefillTest, AModifyOverABillChangedSinceItWasShownStoresNothing) {
  const auto change_behind = [&](int32_t id) {
    TB_BillRecord bill = *Stored(id);
    bill.money = -40;
    bill.t_last_modify += 10;
    ASSERT_EQ(user_->get_ptr_bill_record()->Modify(bill), 0);
  };
  const int32_t on_page = AddBill(-21, "交通", "页面");
  Select("页面");
  change_behind(on_page);
  driver_.Find(kMoney)->SetWindowText("55");
  driver_.ExpectMessageBox("这笔账单在显示之后已被修改", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kModify));
  driver_.Flush();
  EXPECT_DOUBLE_EQ(Stored(on_page)->money, -40);
  EXPECT_EQ(driver_.Text(kMoney), "40.00");

  const int32_t in_popup = AddBill(-22, "交通", "弹出");
  std::string popup_amount;
  driver_.ExpectDialog(kPopupForm, [&](ui::CUiDialog& popup) {
    driver_.SetTarget(&popup);
    change_behind(in_popup);
    driver_.Find(kMoney)->SetWindowText("55");
    driver_.ExpectMessageBox("这笔账单在显示之后已被修改", ui::IDOK);
    driver_.Click(kPopupModify);
    popup_amount = driver_.Text(kMoney);
    popup.EndDialog(ui::IDCANCEL);
  });
  ASSERT_TRUE(driver_.DoubleClickRow(kList, RowOf("弹出")));
  driver_.SetTarget(page_.get());
  driver_.Flush();
  EXPECT_DOUBLE_EQ(Stored(in_popup)->money, -40);
  EXPECT_EQ(popup_amount, "40.00");
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
}

// Regression: a bill of the other kind (an income under an expense
// category, as older sets and rules hold) showed 科目 empty, and 修改
// answered 错误的参数. It shows its own category, and 修改 answers with the
// box that names the kind, on the page and in the bill pop-up.
TEST_F(EntryFormRefillTest, ABillOfTheOtherKindShowsItsOwnCategory) {
  const int32_t id = AddStoredBill(66.3, "交通", "买菜");
  Select("买菜");
  EXPECT_EQ(CheckedKind(), BT_TYPE_INCOME);
  EXPECT_EQ(driver_.Text(kCategory), "交通");
  driver_.ExpectMessageBox("科目“交通”不是收入科目", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kModify));
  driver_.Flush();

  std::string popup_category;
  driver_.ExpectDialog(kPopupForm, [&](ui::CUiDialog& popup) {
    driver_.SetTarget(&popup);
    popup_category = driver_.Text(kCategory);
    driver_.ExpectMessageBox("科目“交通”不是收入科目", ui::IDOK);
    driver_.Click(kPopupModify);
    popup.EndDialog(ui::IDCANCEL);
  });
  ASSERT_TRUE(driver_.DoubleClickRow(kList, RowOf("买菜")));
  driver_.SetTarget(page_.get());
  driver_.Flush();
  EXPECT_EQ(popup_category, "交通");
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
  EXPECT_DOUBLE_EQ(Stored(id)->money, 66.3);
}

// Regression: 记一笔 on the function page (记收入, posted) turned the form to
// 收入 while the tree still marked 记支出. The tree marks the kind the form
// shows, whichever way the form came to it, and the category is of it.
TEST_F(EntryFormRefillTest, TheTreeMarksTheKindTheFormShows) {
  OpenBookWith({});  // published again: the tree is built
  driver_.Flush();
  AddBill(500, "奖金", "年终奖");
  const TreeItemKey* expense = keys_.FindItem(kNavExpense, 0);
  ASSERT_NE(expense, nullptr);
  nav_->tree().SelectItem(expense->item);
  Nav(kNavExpense);  // 记支出 clicked
  const struct {
    const char* what;
    std::function<void()> step;
    int32_t kind;
  } steps[] = {
      {"记一笔 posted", [] { PostNavAction(kNavIncome, 0); }, BT_TYPE_INCOME},
      {"支出 clicked", [&] { driver_.Click(kExpense); }, BT_TYPE_EXPENSE},
      {"an income row chosen", [&] { Select("年终奖"); }, BT_TYPE_INCOME},
      {"the row left", [&] { driver_.SelectRows(kList, {}); }, BT_TYPE_INCOME},
      {"记支出 posted", [] { PostNavAction(kNavExpense, 0); }, BT_TYPE_EXPENSE},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.step();
    driver_.Flush();
    EXPECT_EQ(CheckedKind(), s.kind);
    EXPECT_EQ(MarkedKey(), s.kind == BT_TYPE_INCOME ? kNavIncome : kNavExpense);
    EXPECT_EQ(KindOf(driver_.Text(kCategory)), s.kind) << driver_.Text(kCategory);
  }
}

// Regression: a new bill's form kept the time it was filled with (the
// login's minute), and a 新增 minutes later was dated then. A new bill is
// made at the time of 新增 unless the person set its time.
TEST_F(EntryFormRefillTest, ANewBillIsMadeAtTheTimeOfItsAdd) {
  CGuiDataPool& pool = *CZELUser::GetDataPool();
  const int32_t batch = pool.BeginUpdate();  // the form as filled an hour ago
  auto* view = static_cast<View_MgrBillRecord*>(
      pool.ModifyData(batch, MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord", nullptr));
  ASSERT_NE(view, nullptr);
  view->br.id = 0;
  view->br.t_time = base::LocalNow() - 3600;
  pool.EndUpdate(batch);
  driver_.Flush();
  const struct {
    const char* what;
    const char* typed_time;  // null: left as shown
  } adds[] = {{"time left alone", nullptr}, {"time set", "2024-03-05 06:07"}};
  for (const auto& add : adds) {
    SCOPED_TRACE(add.what);
    ASSERT_TRUE(driver_.SelectRows(kList, {}));
    driver_.Flush();
    ASSERT_TRUE(driver_.Click(kExpense));
    Pick(kCategory, "交通");
    driver_.Find(kMoney)->SetWindowText("5");
    driver_.Find(kComment)->SetWindowText(add.what);
    if (add.typed_time != nullptr) {
      ASSERT_TRUE(driver_.SetPickerText(kTime, add.typed_time));
    }
    const int32_t before = base::LocalNow();
    ASSERT_TRUE(driver_.Click(kAdd));
    driver_.Flush();
    const int32_t after = base::LocalNow();
    const TB_BillRecord* added = StoredWithMemo(add.what);
    ASSERT_NE(added, nullptr);
    if (add.typed_time == nullptr) {
      EXPECT_GE(added->t_time, before);
      EXPECT_LE(added->t_time, after);
    } else {
      EXPECT_EQ(base::FormatDate(added->t_time) + " " + base::FormatTime(added->t_time).substr(0, 5), add.typed_time);
    }
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

}  // namespace
