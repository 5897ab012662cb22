// 新增, 修改 and 删除 on every master page with the three buttons (accounts,
// persons, income categories, projects): the new record is the one
// selected, shown and changed; the record marked before stays as stored;
// after 新增 and 修改 the form shows the record as stored.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/master/dlg_mgr_acc_person.h"
#include "gui/master/dlg_mgr_accounting_account.h"
#include "gui/master/dlg_mgr_bill_type.h"
#include "gui/master/dlg_mgr_project.h"
#include "gui/master/testing/master_page_fixture.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"

namespace master_test {
namespace {

constexpr int kName = 1004, kMoney = 1018, kAdd = 1016, kModify = 1012, kDelete = 1011;
constexpr int kPersonList = 1192, kAccountList = 1020, kCategoryTree = 1021, kProjectTree = 1030;
constexpr int kPersonKey = -85, kAccountKey = -86, kIncomeKey = -84, kProjectKey = -82;
constexpr int kModifiedStamp = 1130;

// Returns once the clock has moved on to its next second: a change stamped
// after it differs from one stamped before.
void WaitForTheNextSecond() {
  const int32_t now = base::LocalNow();
  while (base::LocalNow() == now) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// One page: how to open it and mark a record, and what the set keeps.
struct PageCase {
  const char* page;
  const char* marked;  // the record marked before 新增
  std::function<bool()> open_and_mark;
  std::function<void()> fill_more;                // the page's other fields for the new record
  std::function<int32_t(const char*)> stored_id;  // 0 when no record has the name
  // The row or tree item the page marks now, by its record's name.
  std::function<std::string()> marked_name;
  // The change time of the record of that name, when the page shows it.
  std::function<int32_t(const char*)> modified = {};
};

class AddThenChangeTest : public MasterPageTest {
 protected:
  void SetUp() override {
    MasterPageTest::SetUp();
    AddDlgMgrAccPerson();
    AddDlgMgrAccountingAccount();
    AddDlgMgrBillType();
    AddDlgMgrProject();
    // The pages listen from now on: the records below are published to them.
    for (int32_t key : {kPersonKey, kAccountKey, kIncomeKey, kProjectKey})
      ASSERT_NE(OpenByKey<CDlgBase>(key), nullptr) << key;
    AddPerson("李四");
    AddAccount("银行卡", "李四", "银行卡", 5000);
    BillType bonus{};
    Put(bonus.name, "奖金");
    bonus.type = BT_TYPE_INCOME;
    ASSERT_EQ(user_->add_bill_type(&bonus), 0);
    ProjectInfo project{};
    Put(project.name, "装修");
    Put(project.bill_book, user_->get_openned_bill_book()->name);
    ASSERT_EQ(user_->add_project(&project), 0);
    // 李四's bill, under the account, the category and the project.
    BillRecord bill = zel_test::DefaultBill(86);
    Put(bill.person, "李四");
    Put(bill.accounting_account, "银行卡");
    Put(bill.bill_type, "奖金");
    Put(bill.project, "装修");
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    bill_ = bill.id;
  }

  std::string MarkedRow(int list, int field) {
    auto* page = dynamic_cast<CDataListCtrl*>(driver_.Find(list));
    const int row = page != nullptr ? page->GetNextItem(-1, ui::LVNI_SELECTED) : -1;
    return row < 0 ? std::string() : driver_.ListCell(list, row, page->FindColumnByField(field));
  }
  std::string MarkedItem(int tree) {
    auto* view = dynamic_cast<ui::CUiTreeView*>(driver_.Find(tree));
    const ui::HTREEITEM item = view != nullptr ? view->GetSelectedItem() : 0;
    return item != 0 ? view->GetItemText(item) : std::string();
  }
  int32_t ProjectId(const char* name) {
    const TB_Project* project = user_->get_ptr_project()->FindByName(user_->get_openned_bill_book()->id, name);
    return project != nullptr ? project->id : 0;
  }

  std::vector<PageCase> Cases() {
    return {
        {"账户", "银行卡", [&] { return SelectRow<CDlgMgrAccountingAccount>(kAccountKey, kAccountList, 1, "银行卡"); },
         [&] { SetText(kMoney, "0"); },
         [&](const char* name) { return user_->get_ptr_accounting_ac()->GetIdByName(name); },
         [&] { return MarkedRow(kAccountList, 1); },
         [&](const char* name) { return user_->get_ptr_accounting_ac()->FindByName(name)->t_last_modify; }},
        {"人员", "李四", [&] { return SelectRow<CDlgMgrAccPerson>(kPersonKey, kPersonList, 0, "李四"); }, [] {},
         [&](const char* name) { return user_->get_ptr_acc_person()->GetIdByName(name); },
         [&] { return MarkedRow(kPersonList, 0); },
         [&](const char* name) { return user_->get_ptr_acc_person()->FindByName(name)->t_last_modify; }},
        {"类别", "奖金", [&] { return SelectTreeItem<CDlgMgrBillType>(kIncomeKey, kCategoryTree, "奖金"); }, [] {},
         [&](const char* name) { return user_->get_ptr_bill_type()->GetIdByName(name); },
         [&] { return MarkedItem(kCategoryTree); }},
        {"项目", "装修", [&] { return SelectTreeItem<CDlgMgrProject>(kProjectKey, kProjectTree, "装修"); }, [] {},
         [&](const char* name) { return ProjectId(name); }, [&] { return MarkedItem(kProjectTree); }},
    };
  }

  // Marks the case's record, types `name` and presses 新增; the new
  // record's id.
  int32_t AddFromMarked(const PageCase& c, const char* name) {
    EXPECT_TRUE(c.open_and_mark());
    SetText(kName, name);
    c.fill_more();
    EXPECT_TRUE(driver_.Click(kAdd));
    driver_.Flush();
    return c.stored_id(name);
  }

  int32_t bill_ = 0;
};

// Regression: after 新增 the page went on showing the new record's name
// while its form, and 修改 and 删除 with it, stayed on the record marked
// before: 修改 renamed that record (银行卡 took the new name and an opening
// balance of 0, 李四 lost his name with his bill), and 删除 deleted it.
TEST_F(AddThenChangeTest, ModifyAfterAddChangesTheNewRecordAndTheMarkedOneStays) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.page);
    const int32_t marked = c.stored_id(c.marked);
    const int32_t added = AddFromMarked(c, "新记录");
    ASSERT_NE(added, 0);
    ASSERT_NE(added, marked);
    EXPECT_EQ(c.marked_name(), "新记录");
    EXPECT_EQ(driver_.Text(kName), "新记录");
    EXPECT_TRUE(driver_.Enabled(kModify));
    EXPECT_TRUE(driver_.Enabled(kDelete));

    SetText(kName, "新记录改");
    ASSERT_TRUE(driver_.Click(kModify));
    driver_.Flush();
    EXPECT_EQ(c.stored_id(c.marked), marked);
    EXPECT_EQ(c.stored_id("新记录改"), added);
    EXPECT_EQ(c.stored_id("新记录"), 0);
    EXPECT_EQ(c.marked_name(), "新记录改");
  }
  // What the marked records kept beside their names.
  EXPECT_DOUBLE_EQ(user_->get_ptr_accounting_ac()->FindByName("银行卡")->initial_money, 5000);
  EXPECT_DOUBLE_EQ(user_->get_ptr_accounting_ac()->FindByName("新记录改")->initial_money, 0);
  const TB_BillRecord* bill = user_->get_ptr_bill_record()->FindById(bill_);
  ASSERT_NE(bill, nullptr);
  EXPECT_EQ(bill->person, user_->get_ptr_acc_person()->GetIdByName("李四"));
  EXPECT_EQ(bill->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("银行卡"));
  EXPECT_EQ(bill->bill_type, user_->get_ptr_bill_type()->GetIdByName("奖金"));
  EXPECT_EQ(bill->project, ProjectId("装修"));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

// Regression: after 修改 the account and person pages went on showing the
// record as it was before (最后修改 kept the older time), and every page
// went on showing the name as typed, blanks and all, where the record
// keeps it without them.
TEST_F(AddThenChangeTest, AddAndModifyShowTheRecordAsStored) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.page);
    ASSERT_TRUE(c.open_and_mark());
    SetText(kName, "  新记录 ");
    c.fill_more();
    ASSERT_TRUE(driver_.Click(kAdd));
    driver_.Flush();
    ASSERT_NE(c.stored_id("新记录"), 0);
    EXPECT_EQ(driver_.Text(kName), "新记录");

    const std::string modified_before = c.modified ? driver_.Text(kModifiedStamp) : "";
    WaitForTheNextSecond();
    SetText(kName, " 新记录改  ");
    ASSERT_TRUE(driver_.Click(kModify));
    driver_.Flush();
    ASSERT_NE(c.stored_id("新记录改"), 0);
    EXPECT_EQ(driver_.Text(kName), "新记录改");
    EXPECT_TRUE(driver_.Enabled(kModify));
    if (c.modified) {
      EXPECT_EQ(driver_.Text(kModifiedStamp), master_page::TimeText(c.modified("新记录改")));
      EXPECT_NE(driver_.Text(kModifiedStamp), modified_before);
    }
  }
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

TEST_F(AddThenChangeTest, DeleteAfterAddDeletesTheNewRecord) {
  for (const PageCase& c : Cases()) {
    SCOPED_TRACE(c.page);
    const int32_t marked = c.stored_id(c.marked);
    const int32_t added = AddFromMarked(c, "待删除");
    ASSERT_NE(added, 0);
    driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
    ASSERT_TRUE(driver_.Click(kDelete));
    driver_.Flush();
    EXPECT_EQ(c.stored_id("待删除"), 0);
    EXPECT_EQ(c.stored_id(c.marked), marked);
    EXPECT_FALSE(driver_.Enabled(kModify));
  }
  // Only the four questions: the marked records, in use, were never asked
  // for.
  EXPECT_EQ(driver_.BoxTexts().size(), 4u);
}

}  // namespace
}  // namespace master_test
