// The per-entity bill pages on a fresh set: what each lists, the keys of
// their lists, the context menu and the layout.

#include "gui/master/dlg_single_entity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/kit/dialog_factory.h"
#include "gui/master/testing/tree_page_fixture.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/accounting_db_def.h"
#include "tables/bill_file/tb_bill_record.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

using Strings = std::vector<std::string>;
using gui_data_test::TableBill;
// The control id of the bill list, by which the driver presses keys, selects rows and measures;
// the tests use it on the person page and the rule page alike.
constexpr int kList = 1041;

// A bill of account `account`, category `type` and project `project`.
TB_BillRecord Bill(int32_t account, int32_t type, int32_t project = 1) {
  // Amount and time are the same in each of these bills, so the tests tell them apart by account,
  // category and project alone.
  TB_BillRecord bill = TableBill(-10, 1700000000, type);
  bill.accounting_account = account;
  bill.project = project;
  return bill;
}

class EntityPageTest : public tree_page_test::TreePageTest {
 protected:
  void SetUp() override {
    TreePageTest::SetUp();
    // The pages are made by number, 35 to 39, so their classes have to be with the factory before
    // a test calls Make or CreateDialogById.
    AddDlgSingleEntityPages();
  }
  // The page of (kind, entity) as the panel makes it, with its name looked
  // up by id.
  std::unique_ptr<CDlgSingleEntity> Make(int32_t kind, int32_t entity) {
    PanelTab tab{};
    tab.dlg_type = kind;
    tab.assign_et_id = entity;
    CDlgBase* page = MakePanelPage(tab, &parent_);
    EXPECT_NE(dynamic_cast<CDlgSingleEntity*>(page), nullptr);
    // A page of another class gives null here after the EXPECT has reported it, which is why the
    // tests assert the pointer before using it.
    return std::unique_ptr<CDlgSingleEntity>(dynamic_cast<CDlgSingleEntity*>(page));
  }
  int32_t AddAccount(const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof(account.name), "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    // The struct started with id 0; this is the id that add_accounting_ac wrote into it.
    return account.id;
  }
  int32_t AddRule(const char* name) {
    BRAutomation rule = gui_data_test::FutureRule(name, -10, static_cast<int32_t>(std::time(nullptr)));
    EXPECT_EQ(user_->add_br_automation(&rule), 0);
    return rule.id;
  }
  // A bill the rule `rule` made.
  static TB_BillRecord RuleBill(int32_t rule) {
    TB_BillRecord bill = TableBill(-10, 1700000000);
    bill.entity_flag = FLAG_BY_AUTOMATION;
    // The rule's id ties the bill to its rule; the rule page's filter carries the same id in
    // br_automation.
    bill.create_by = rule;
    return bill;
  }
};

TEST_F(EntityPageTest, TwoAccountPagesKeepSeparateKeysLayoutsAndLists) {
  const int32_t a = AddAccount("A");
  const int32_t b = AddAccount("B");
  // Two bills for A and three for B: with unequal counts, swapped or merged lists could not pass.
  OpenBookWith({Bill(a, 2), Bill(b, 2), Bill(a, 2), Bill(b, 2), Bill(b, 2)});
  auto page_a = Make(35, a);
  auto page_b = Make(35, b);
  ASSERT_TRUE(page_a && page_b);
  EXPECT_EQ(page_a->title(), "账户-A");
  EXPECT_EQ(std::string(page_b->list().GetStateKey()), "账户-B");
  EXPECT_EQ(page_a->list().GetItemCount(), 2);
  EXPECT_EQ(page_b->list().GetItemCount(), 3);
  // Each layout is looked up under its page's title. Two different pointers mean that the pages do
  // not share one layout item, so a column changed on one leaves the other as it is.
  const void* layout_a = pool().GetSubscribedData(ListOwner(&page_a->list()), MdClassOf<ListCtrlInit>(), "账户-A");
  const void* layout_b = pool().GetSubscribedData(ListOwner(&page_b->list()), MdClassOf<ListCtrlInit>(), "账户-B");
  ASSERT_NE(layout_a, nullptr);
  ASSERT_NE(layout_b, nullptr);
  EXPECT_NE(layout_a, layout_b);
  // A new bill of A reaches A's page only.
  BillRecord added{};
  // BillRecord names its account, person, project and category by text, unlike the table rows
  // above with their ids, so the user object has to resolve "A" before A's page can gain its third
  // row.
  std::snprintf(added.accounting_account, sizeof(added.accounting_account), "%s", "A");
  std::snprintf(added.person, sizeof(added.person), "%s", "张三");
  std::snprintf(added.project, sizeof(added.project), "%s", "日常项目");
  std::snprintf(added.bill_type, sizeof(added.bill_type), "%s", "餐饮");
  added.money = -5;
  added.t_time = 1700000000;
  ASSERT_EQ(user_->add_bill_record(&added), 0);
  EXPECT_EQ(page_a->list().GetItemCount(), 3);
  EXPECT_EQ(page_b->list().GetItemCount(), 3);
}

TEST_F(EntityPageTest, EachMemberListsTheBillsOfItsEntity) {
  const int32_t top = AddCategory("顶类", "", 65);
  const int32_t child = AddCategory("子类", "顶类", 65);
  const int32_t other = AddCategory("别类", "", 65);
  const int32_t project = AddProject("顶项", "日常项目");
  const int32_t rule = AddRule("房租");
  // A second rule, so that the page of 房租 has to pick its own by name and not just take the only
  // one there is.
  AddRule("空规则");
  OpenBookWith({Bill(1, top), Bill(1, child), Bill(1, child, project), Bill(1, other), RuleBill(rule), RuleBill(rule)});
  struct Case {
    int32_t kind, entity;
    const char* title;
    int rows;
  };
  const int32_t person = 1;
  // The rows follow from the six bills: 顶类 has 1 of its own and 2 of 子类, which makes 3; 顶项 has 1;
  // 日常项目 has 5 of its own and the 1 of 顶项 below it, which makes 6. All six belong to 张三, and the
  // last two to the rule.
  for (const Case& c :
       {Case{36, top, "科目-顶类", 3}, Case{36, child, "科目-子类", 2}, Case{37, project, "项目-顶项", 1},
        Case{37, 1, "项目-日常项目", 6}, Case{38, person, "人员-张三", 6}, Case{39, rule, "自动记账-房租", 2}}) {
    SCOPED_TRACE(c.title);
    auto page = Make(c.kind, c.entity);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), c.title);
    EXPECT_EQ(page->list().GetItemCount(), c.rows);
  }
}

// Regression: the category and project pages kept the sub-tree they were
// opened with: the bills of a category or project added below the entity
// were counted in the page's head but missing from its list.
TEST_F(EntityPageTest, CategoryAndProjectPagesListTheBillsOfARecordAddedBelow) {
  const int32_t top = AddCategory("顶类", "", BT_TYPE_EXPENSE);
  OpenBookWith({Bill(1, top)});
  auto category_page = Make(36, top);
  auto project_page = Make(37, 1);
  ASSERT_TRUE(category_page && project_page);
  ASSERT_EQ(category_page->list().GetItemCount(), 1);
  ASSERT_EQ(project_page->list().GetItemCount(), 1);
  AddCategory("新子类", "顶类", BT_TYPE_EXPENSE);
  AddProject("新子项", "日常项目");
  // One bill under both new records, so a single add has to reach both pages and take each from 1
  // row to 2.
  BillRecord added = zel_test::DefaultBill(-5, 1700000000);
  zel_test::SetText(added.bill_type, "新子类");
  zel_test::SetText(added.project, "新子项");
  ASSERT_EQ(user_->add_bill_record(&added), 0);
  EXPECT_EQ(category_page->list().GetItemCount(), 2);
  EXPECT_EQ(project_page->list().GetItemCount(), 2);
  // The page named by its id keeps its sub-tree through a rename.
  BillType renamed{};
  const TB_BillType stored = *user_->get_ptr_bill_type()->FindById(top);
  renamed.id = top;
  zel_test::SetText(renamed.name, "改名类");
  // The type comes from the stored row, so that the update is a rename and not a change of type as
  // well.
  renamed.type = stored.type;
  ASSERT_EQ(user_->update_bill_type(&renamed), 0);
  EXPECT_EQ(category_page->list().GetItemCount(), 2);
}

// Fault guarded: the rule page's head was an empty band; it now follows
// the page's own bills.
TEST_F(EntityPageTest, TheEntityPagesBindAHeaderItemAndTheRulePageItsBills) {
  const int32_t account = AddAccount("A");
  const int32_t rule = AddRule("房租");
  OpenBookWith({Bill(account, 2)});
  auto account_page = Make(35, account);
  ASSERT_TRUE(account_page);
  // The header item's key ends in the account's id, while the rule page's item below is found by
  // the page's title, which ends in the rule's name.
  const std::string item = "账户-" + std::to_string(account);
  EXPECT_NE(pool().GetSubscribedData(&account_page->header(), MdClassOf<FmtRsSingleAcc>(), item.c_str()), nullptr);
  auto rule_page = Make(39, rule);
  ASSERT_TRUE(rule_page);
  const auto* bills = static_cast<VEC_BillRecord*>(
      pool().GetSubscribedData(&rule_page->header(), MdClassOf<VEC_BillRecord>(), "自动记账-房租"));
  ASSERT_NE(bills, nullptr);
  EXPECT_EQ(bills->filter.br_automation, rule);
}

TEST_F(EntityPageTest, ARuleNotFoundSubscribesNoBillList) {
  // The bill whose create_by is 0 matters here: a page that took a missing rule for id 0 would
  // list it.
  OpenBookWith({RuleBill(0), TableBill(-1, 1700000000)});
  std::unique_ptr<CDlgBase> made(CreateDialogById(39, &parent_));
  auto* page = dynamic_cast<CDlgSingleBRAutomation*>(made.get());
  ASSERT_NE(page, nullptr);
  page->SetEntity(0, "无此规则");
  // An empty list could also come from a subscription that matched no bill; the null item shows
  // that none was made.
  EXPECT_EQ(pool().GetSubscribedData(ListOwner(&page->list()), MdClassOf<VEC_BillRecord>(), "自动记账-无此规则"),
            nullptr);
  EXPECT_EQ(page->list().GetItemCount(), 0);
}

TEST_F(EntityPageTest, WithNoBookOpenProjectAndRulePagesListNothing) {
  OpenBookWith({TableBill(-1, 1700000000)});
  // The bill of the closed book must not show: both kinds below look their entity up in the open
  // bill book and now find none.
  ASSERT_EQ(user_->close_bill_book(), 0);
  for (const int kind : {37, 39}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<CDlgBase> made(CreateDialogById(kind, &parent_));
    auto* page = dynamic_cast<CDlgSingleEntity*>(made.get());
    ASSERT_NE(page, nullptr);
    page->SetEntity(1, "日常项目");
    EXPECT_EQ(page->list().GetItemCount(), 0);
  }
}

TEST_F(EntityPageTest, EnterAndEscapeLeaveTheRulePageOpen) {
  const int32_t rule = AddRule("房租");
  auto page = Make(39, rule);
  ASSERT_TRUE(page);
  driver_.SetTarget(page.get());
  // A dialog normally turns these keys into OK and Cancel. A page that is still a window and still
  // visible was neither ended nor hidden by them.
  for (const int key : {ui::VK_RETURN, ui::VK_ESCAPE}) {
    ASSERT_TRUE(driver_.KeyClick(kList, key));
    EXPECT_TRUE(page->IsWindow()) << key;
    EXPECT_TRUE(page->IsWindowVisible()) << key;
  }
}

TEST_F(EntityPageTest, TitlesAreCutAtACharacterBoundary) {
  std::unique_ptr<CDlgBase> made(CreateDialogById(35, &parent_));
  auto* page = dynamic_cast<CDlgSingleEntity*>(made.get());
  ASSERT_NE(page, nullptr);
  // "账户-x" (6 bytes) and 40 two-byte characters: byte 63 would split one.
  std::string name = "x";
  for (int i = 0; i < 40; ++i) name += "名";
  page->SetEntity(1, name.c_str());
  // In GBK "账户-" takes 5 bytes and "x" takes 1; 28 whole characters add 56, which makes 62. A 29th
  // would need 64 bytes, so the name keeps 1 + 56 = 57 of its own.
  EXPECT_EQ(page->title().size(), 62u);
  EXPECT_EQ(page->title(), "账户-" + name.substr(0, 57));
}

TEST_F(EntityPageTest, MenuGreysDeleteWithoutARowAndChecksTheColourOption) {
  OpenBookWith({TableBill(-1, 1700000000), TableBill(-2, 1700000001)});
  auto page = Make(38, 1);
  ASSERT_TRUE(page);
  driver_.SetTarget(page.get());
  for (const bool colours : {false, true}) {
    SCOPED_TRACE(colours);
    // The option changes while the page stays open, so the tick has to be read each time the menu
    // is shown.
    user_->set_br_show_color(colours);
    driver_.ExpectMenu(0);
    page->list().SendNotify(ui::NM_RCLICK);
    const auto shown = driver_.LastMenu();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].id, kCmdBillListDelete);
    EXPECT_TRUE(shown[1].grayed);
    EXPECT_EQ(shown[2].id, kCmdBillListShowColor);
    EXPECT_EQ(shown[2].checked, colours);
  }
  // 显示颜色 from the menu reaches the user's option.
  driver_.ExpectMenu(kCmdBillListShowColor);
  page->list().SendNotify(ui::NM_RCLICK);
  driver_.Flush();
  // The loop left the option on, so choosing the entry once has to turn it off.
  EXPECT_FALSE(user_->get_br_show_color());
}

TEST_F(EntityPageTest, DeleteFromTheMenuRemovesTheSelectedBill) {
  OpenBookWith({TableBill(-1, 1700000000), TableBill(-2, 1700000001)});
  auto page = Make(38, 1);
  ASSERT_TRUE(page);
  driver_.SetTarget(page.get());
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  // Both answers are set up before the right click, because the menu and then the question come up
  // in response to it.
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.ExpectMenu(kCmdBillListDelete);
  page->list().SendNotify(ui::NM_RCLICK);
  driver_.Flush();
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(page->list().GetItemCount(), 1);
}

TEST_F(EntityPageTest, TheListTakesTheWholeResizeAndEveryFormPassesTheLint) {
  auto page = Make(38, 1);
  ASSERT_TRUE(page);
  driver_.SetTarget(page.get());
  const ui::UiRect before = driver_.Rect(kList);
  const ui::UiRect client = page->GetClientRect();
  // The page grows by 100 in each direction; the list has to keep its top left corner and take up
  // all of the growth.
  page->MoveWindow(ui::UiRect{0, 0, client.Width() + 100, client.Height() + 100});
  const ui::UiRect after = driver_.Rect(kList);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.Width() - before.Width(), 100);
  EXPECT_EQ(after.Height() - before.Height(), 100);
  const QImage image = ui::CUiTestDriver::Grab(*page);
  // QColor's rgb() carries the alpha in its top byte; the mask leaves the 24 colour bits to
  // compare.
  EXPECT_EQ(image.pixelColor(4, 300).rgb() & 0xFFFFFF, 0xC3DAF9u);
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page, 370, 390), Strings{});
  // Only the person page was checked as a live window; here each of the five forms is checked by
  // its form id.
  for (const SingleEntityKind& kind : kSingleEntityKinds) {
    EXPECT_EQ(ui::UiFormLint::Check(kind.form_id), Strings{}) << kind.form_id;
  }
}

}  // namespace
