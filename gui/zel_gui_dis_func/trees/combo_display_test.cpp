// The combo box display functions on a page whose combo boxes listen to
// the pool of a fresh set: the fixed items, the selection at the first
// notification and across refills, and that no refill tells the dialog.

#include "gui/zel_gui_dis_func/trees/combo_display.h"

#include <gtest/gtest.h>

#include "biz_fa_src/pool/br_data_provider.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/testing/picker_fixture.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "tables/master/tb_accounting_account.h"

namespace {

using dis_func_test::PickerTest;
using Names = std::vector<std::string>;

class ComboTest : public PickerTest {
 protected:
  void PublishAccounts(const Names& names) {
    Publish<VEC_AccountingAccount>("VEC_AccountingAccount", [&](VEC_AccountingAccount* item) {
      item->vec_acc.assign(names.size(), AccountingAccount{});
      for (size_t i = 0; i < names.size(); ++i)
        std::snprintf(item->vec_acc[i].name, sizeof(item->vec_acc[i].name), "%s", names[i].c_str());
    });
  }
  void PublishBooks(const Names& names) {
    Publish<VEC_BillBook>("VEC_BillBook", [&](VEC_BillBook* item) {
      item->vec_bill_book.assign(names.size(), BillBook{});
      for (size_t i = 0; i < names.size(); ++i)
        std::snprintf(item->vec_bill_book[i].name, sizeof(item->vec_bill_book[i].name), "%s", names[i].c_str());
    });
  }
  void PublishCurrentBook(const char* name) {
    Publish<LogContext>("LogContext", [&](LogContext* context) {
      context->b_is_login = context->b_is_bill_book_open = true;
      std::snprintf(context->cur_bill_book, sizeof(context->cur_bill_book), "%s", name);
    });
  }
};

TEST_F(ComboTest, SelectionAtTheFirstNotificationAndAcrossRefills) {
  const struct {
    const char* what;
    GuiDisplayFn fill;
    Names before;          // published after the first notification
    const char* picked;    // the user's pick before the refill; null: none
    Names after;           // the refill
    Names items;           // what the combo box then holds
    const char* selected;  // "" for none
  } kCases[] = {
      {"first notification of the fresh set", &FillAccountCombo, {}, nullptr, {}, {"现金账户"}, "现金账户"},
      {"the all-accounts box starts at 所有", &FillAccountComboAll, {}, nullptr, {}, {"所有", "现金账户"}, "所有"},
      {"a refill keeps the pick",
       &FillAccountCombo,
       {"甲", "乙", "丙"},
       "乙",
       {"丙", "丁", "乙", "甲"},
       {"丙", "丁", "乙", "甲"},
       "乙"},
      {"the all box keeps 所有 and a pick", &FillAccountComboAll, {"甲", "乙"}, "乙", {"乙"}, {"所有", "乙"}, "乙"},
      {"an equal text before a longer one", &FillAccountCombo, {"现金"}, "现金", {"现金卡", "现金"}, {}, "现金"},
      // Once the first item that began with it (letters without case): a
      // deleted 张三 became 张三丰 on every form.
      {"never one that begins with it", &FillAccountCombo, {"ab"}, "ab", {"x", "abc"}, {}, ""},
      {"nor one of other letter cases", &FillAccountCombo, {"ab"}, "ab", {"x", "AB", "abc"}, {}, ""},
      {"a deleted pick leaves none", &FillAccountCombo, {"甲", "乙"}, "乙", {"甲"}, {"甲"}, ""},
      {"no pick stays no pick", &FillAccountCombo, {"甲"}, nullptr, {"甲", "乙"}, {}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ui::CUiComboBox& combo = page().combo;
    Subscribe<VEC_AccountingAccount>(&combo, c.fill, "VEC_AccountingAccount");
    Reopen();  // the fetch gave an empty list: the data comes at a batch end
    if (!c.before.empty()) {
      PublishAccounts(c.before);
      if (c.picked == nullptr) combo.SetCurSel(-1);
    }
    if (c.picked != nullptr) combo.SetCurSel(dis_func::FindComboItem(combo, c.picked));
    if (!c.after.empty()) PublishAccounts(c.after);
    if (!c.items.empty()) {
      EXPECT_EQ(Texts(combo), c.items);
    }
    EXPECT_EQ(Selected(combo), c.selected);
    pool().UnsubscribeAll(&combo);
  }
  EXPECT_EQ(page().sel_changes, 0);
}

TEST_F(ComboTest, AnEmptyBookListShowsOnlyItsBlueCommand) {
  ui::CUiComboBox& books = page().book_combo;
  Subscribe<VEC_BillBook>(&books, &FillBillBookCombo, "VEC_BillBook", 0);
  EXPECT_EQ(books.GetCount(), 0);  // waits for the first change
  PublishBooks({});
  EXPECT_EQ(Texts(books), Names{"新增账本..."});
  EXPECT_EQ(books.GetCurSel(), 0);
  const TreeItemAttr* command = CTreeItemAttrTable::Instance().Find(&books, 0);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->flags, static_cast<uint32_t>(ATTR_TEXT_COLOR));
  EXPECT_EQ(command->text_color, ui::RGB(0, 0, 255));

  PublishBooks({"日常账本", "旅行"});
  EXPECT_EQ(Texts(books), (Names{"日常账本", "旅行", "新增账本..."}));
  EXPECT_EQ(CTreeItemAttrTable::Instance().Find(&books, 0), nullptr);  // the old command's entry went
  EXPECT_NE(CTreeItemAttrTable::Instance().Find(&books, 2), nullptr);
  EXPECT_EQ(page().sel_changes, 0);
}

TEST_F(ComboTest, TheCurrentBookIsSelectedByItsWholeName) {
  ui::CUiComboBox& books = page().book_combo;
  Subscribe<VEC_BillBook>(&books, &FillBillBookCombo, "VEC_BillBook", 0);
  Subscribe<LogContext>(&books, &SelectCurrentBillBook, "LogContext", 0);
  PublishBooks({"日常账本二", "日常账本", "旅行"});
  const struct {
    const char* current;
    const char* selected;
  } kCases[] = {{"日常账本", "日常账本"}, {"旅", ""}, {"没有这本", ""}, {"", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.current);
    PublishCurrentBook(c.current);
    EXPECT_EQ(Selected(books), c.selected);
  }
  EXPECT_EQ(page().sel_changes, 0);
}

TEST_F(ComboTest, TheAccountTypeCommandIsBlueOnWhite) {
  Subscribe<VEC_AccType>(&page().combo, &FillAccTypeCombo, "VEC_AccType");
  EXPECT_EQ(Texts(page().combo), (Names{"现金", "银行卡", "新增类别..."}));
  const TreeItemAttr* command = CTreeItemAttrTable::Instance().Find(&page().combo, 2);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text_color, ui::RGB(0, 0, 255));
  EXPECT_EQ(command->bk_color, ui::RGB(255, 255, 255));
  EXPECT_EQ(CTreeItemAttrTable::Instance().Entries().size(), 1u);
}

// A pick made right after a fetch that delivered the list survives the first
// batch end: putting it back on the first item would book the next bill to
// another account.
TEST_F(ComboTest, APickRightAfterTheFetchSurvivesTheFirstBatchEnd) {
  Subscribe<VEC_AccountingAccount>(&page().book_combo, &FillAccountCombo, "VEC_AccountingAccount");
  AddAccount("银行卡");  // the item now holds the accounts
  ui::CUiComboBox& combo = page().combo;
  Subscribe<VEC_AccountingAccount>(&combo, &FillAccountCombo, "VEC_AccountingAccount");
  ASSERT_EQ(Texts(combo), (Names{"现金账户", "银行卡"}));
  EXPECT_EQ(Selected(combo), "现金账户");
  combo.SetCurSel(1);
  AddAccount("工资卡");
  EXPECT_EQ(Selected(combo), "银行卡");
}

// The business path: the user deletes the account the box shows.
TEST_F(ComboTest, AnAccountDeletedByTheUserLeavesTheBoxWithoutSelection) {
  ui::CUiComboBox& combo = page().combo;
  Subscribe<VEC_AccountingAccount>(&combo, &FillAccountCombo, "VEC_AccountingAccount");
  Reopen();
  const int32_t bank = AddAccount("银行卡");
  AddAccount("银行");
  ASSERT_EQ(Texts(combo), (Names{"现金账户", "银行卡", "银行"}));
  EXPECT_EQ(Selected(combo), "现金账户");
  combo.SetCurSel(1);
  AddAccount("工资卡");
  EXPECT_EQ(Selected(combo), "银行卡");
  ASSERT_EQ(user_->delete_accounting_ac(bank), 0);
  EXPECT_EQ(Selected(combo), "");
  EXPECT_EQ(page().sel_changes, 0);
}

// Regression: a refill after the picked account was deleted took the
// first account whose name begins with its name (银行卡 for 银行), and a
// form then stored its bill, rule or transfer under that account.
TEST_F(ComboTest, ADeletedPickNeverBecomesAnAccountWhoseNameBeginsWithIt) {
  ui::CUiComboBox& combo = page().combo;
  Subscribe<VEC_AccountingAccount>(&combo, &FillAccountCombo, "VEC_AccountingAccount");
  Reopen();
  AddAccount("银行卡");
  const int32_t bank = AddAccount("银行");
  ASSERT_EQ(Texts(combo), (Names{"现金账户", "银行卡", "银行"}));
  combo.SetCurSel(2);
  ASSERT_EQ(user_->delete_accounting_ac(bank), 0);
  EXPECT_EQ(Texts(combo), (Names{"现金账户", "银行卡"}));
  EXPECT_EQ(Selected(combo), "");
  AddAccount("工资卡");  // a later refill picks nothing either
  EXPECT_EQ(Selected(combo), "");
  EXPECT_EQ(page().sel_changes, 0);
}

// Regression: a renamed account left the boxes that showed it without a
// selection. The box keeps its pick on the record, under its new name.
TEST_F(ComboTest, ARenamedAccountStaysPickedUnderItsNewName) {
  ui::CUiComboBox& combo = page().combo;
  Subscribe<VEC_AccountingAccount>(&combo, &FillAccountCombo, "VEC_AccountingAccount");
  Reopen();
  const int32_t bank = AddAccount("银行卡");
  AddAccount("银行");
  combo.SetCurSel(1);
  AccountingAccount renamed{};
  CBRDataProvider().FillAccountingAccount(*user_->get_ptr_accounting_ac()->FindById(bank), &renamed);
  std::snprintf(renamed.name, sizeof renamed.name, "%s", "工资卡");
  ASSERT_EQ(user_->update_accounting_ac(&renamed), 0);
  EXPECT_EQ(Texts(combo), (Names{"现金账户", "工资卡", "银行"}));
  EXPECT_EQ(Selected(combo), "工资卡");
  EXPECT_EQ(page().sel_changes, 0);
}

TEST_F(ComboTest, TheBooksTextAndTheUnboundFillers) {
  Subscribe<LogContext>(page().GetDlgItem(dis_func_test::kBookText), &ShowCurrentBillBookText, "LogContext", 0);
  PublishCurrentBook("旅行");
  EXPECT_EQ(page().GetDlgItem(dis_func_test::kBookText)->GetWindowText(), "旅行");

  Publish<VEC_RoleInfo>("VEC_RoleInfo", [](VEC_RoleInfo* roles) {
    roles->vec_role_info.resize(3);
    std::snprintf(roles->vec_role_info[0].name, sizeof(roles->vec_role_info[0].name), "%s", "管理员");
    std::snprintf(roles->vec_role_info[1].name, sizeof(roles->vec_role_info[1].name), "%s", "记账员");
    roles->vec_role_info[1].entity_flag = FLAG_NONE_CHILD;
    std::snprintf(roles->vec_role_info[2].name, sizeof(roles->vec_role_info[2].name), "%s", "访客");
  });
  const auto* roles = pool().GetData(MdClassOf<VEC_RoleInfo>(), "VEC_RoleInfo");
  GuiDataListener listener{&page().combo, &FillParentRoleCombo, 1};
  FillParentRoleCombo(&listener, nullptr, const_cast<void*>(roles));
  EXPECT_EQ(Texts(page().combo), (Names{"管理员", "访客"}));
  FillRoleCombo(&listener, nullptr, const_cast<void*>(roles));
  EXPECT_EQ(Texts(page().combo), (Names{"管理员", "记账员", "访客"}));
  FillRoleCombo(&listener, nullptr, nullptr);  // no data: unchanged
  EXPECT_EQ(page().combo.GetCount(), 3);

  Subscribe<VEC_UserInfo>(&page().combo, &FillComboFromRecords, "VEC_UserInfo");  // published at the login
  EXPECT_EQ(Texts(page().combo), Names{"张三"});
  pool().UnsubscribeAll(&page().combo);
  Subscribe<VEC_DataProfile>(&page().combo, &FillDataProfileCombo, "VEC_DataProfile");
  Publish<VEC_DataProfile>("VEC_DataProfile", [](VEC_DataProfile* profiles) {
    profiles->vec_data_profile.resize(1);
    std::snprintf(profiles->vec_data_profile[0].name, sizeof(profiles->vec_data_profile[0].name), "%s", "全部权限");
  });
  EXPECT_EQ(Texts(page().combo), Names{"全部权限"});
}

}  // namespace
