// The bill entry page over a fresh set: what the form sends for each kind
// and amount, the kind switch, the selection path, templates, the count
// link, and the page's layout.

#include "gui/bills/dlg_add_bill_record_single.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/testing/older_category_links.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/bills/dlg_pop_br_cnt.h"
#include "gui/bills/dlg_pop_br_template.h"
#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "platform/testing/fault_injection.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_template.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kMoney = 1038, kCategory = 1035, kIncome = 1042, kExpense = 1043;
constexpr int kAdd = 1016, kModify = 1025, kDelete = 1011, kTemplate = 1037, kCountLink = 1119;
constexpr int kLeftText = 1118, kList = 1041;

class EntryPageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    TreeRefillFlags = flags_;
    RegisterListCallbacks();
    OpenBookWith({});
    BillType breakfast{};
    zel_test::SetText(breakfast.name, "早餐");
    zel_test::SetText(breakfast.parent_bill_type, "餐饮");
    breakfast.type = BT_TYPE_EXPENSE;
    ASSERT_EQ(user_->add_bill_type(&breakfast), 0);
    AddDlgAddBillRecordSingle();
    AddDlgPopBRCnt();
    AddDlgPopBRTemplate();
    page_ = std::make_unique<CDlgAddBillRecordSingle>(nullptr);
    ASSERT_TRUE(page_->Create(nullptr));
    driver_.SetTarget(page_.get());
    AccountingAccount card{};
    zel_test::SetText(card.name, "现金卡");
    ASSERT_EQ(user_->add_accounting_ac(&card), 0);  // publishes the accounts
    driver_.ChooseItem(1033, 0);
    driver_.ChooseItem(1034, 0);
  }
  void TearDown() override {
    if (page_) page_->DestroyWindow();
    page_.reset();
    TreeRefillFlags = nullptr;
    DispatcherTest::TearDown();
  }
  void SetText(int id, const char* text) { driver_.Find(id)->SetWindowText(text); }
  int BillCount() { return user_->get_ptr_bill_record()->Count(); }
  const VEC_BillRecord* Rows() {
    return static_cast<const VEC_BillRecord*>(
        pool().GetData(MdClassOf<VEC_BillRecord>(), "CDlgAddBillRecordSingle::m_ListBillRecord"));
  }
  // The bill added last (the highest id).
  const BillRecord& LastBill() {
    const auto& rows = Rows()->vec_bill_record;
    return *std::max_element(rows.begin(), rows.end(),
                             [](const BillRecord& a, const BillRecord& b) { return a.id < b.id; });
  }
  static void RegisterListCallbacks();
  // Chooses the item `text` of combo box `id` as the person does.
  bool Choose(int id, const char* text) {
    const std::vector<std::string> items = driver_.Items(id);
    const auto at = std::find(items.begin(), items.end(), text);
    return at != items.end() && driver_.ChooseItem(id, static_cast<int>(at - items.begin()));
  }
  int TemplateCount() {
    std::vector<TB_BRTemplate> mine;
    user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine);
    return static_cast<int>(mine.size());
  }

  uint8_t flags_[2] = {0, 0};
  ui::CUiTestDriver driver_;
  std::unique_ptr<CDlgAddBillRecordSingle> page_;
};

void EntryPageTest::RegisterListCallbacks() { RegisterListCellCallbacks(); }

TEST_F(EntryPageTest, AddSendsTheKindTheSignAndTheLastLabel) {
  struct Case {
    int kind;
    const char* amount;
    const char* category;
    double money;
    int type;
    const char* sent_category;
  };
  const Case cases[] = {
      {kExpense, "12.5", "餐饮", -12.5, 1, "餐饮"},
      {kIncome, "12.5", "工资", 12.5, 0, "工资"},
      {kIncome, "-7", "工资", 7, 0, "工资"},
      {kExpense, "3", "餐饮/早餐", -3, 1, "早餐"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    driver_.Click(c.kind);
    SetText(kCategory, c.category);
    SetText(kMoney, c.amount);
    const int before = BillCount();
    driver_.Click(kAdd);
    ASSERT_EQ(BillCount(), before + 1);
    const BillRecord& sent = LastBill();
    EXPECT_DOUBLE_EQ(sent.money, c.money);
    EXPECT_EQ(sent.type, c.type);
    EXPECT_STREQ(sent.bill_type, c.sent_category);
  }
  EXPECT_EQ(page_->List().GetItemCount(), 4);
}

TEST_F(EntryPageTest, AnAmountThatIsNoNumberOrZeroAddsNothing) {
  const struct {
    const char* amount;
    const char* box;
  } kCases[] = {{"", "“金额”是空的"},    {"abc", "“金额”中的“abc”不是金额"}, {"0", "金额不能为0"},
                {"0.00", "金额不能为0"}, {"inf", "“金额”中的“inf”不是金额"}, {"1e999", "不是金额"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.amount);
    SetText(kMoney, c.amount);
    driver_.ExpectMessageBox(c.box, ui::IDOK);
    driver_.Click(kAdd);
    EXPECT_EQ(BillCount(), 0);
  }
  EXPECT_EQ(driver_.BoxTexts().size(), std::size(kCases));
}

TEST_F(EntryPageTest, SwitchingTheKindBackRestoresItsCategoryText) {
  driver_.Click(kIncome);
  SetText(kCategory, "工资");
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  driver_.Click(kIncome);
  EXPECT_EQ(driver_.Text(kCategory), "工资");
  driver_.Click(kExpense);
  EXPECT_EQ(driver_.Text(kCategory), "餐饮");
}

// 记支出's 科目 left out 交通, stored under the income category 奖金 by an
// older build, and the categories of a loop or under themselves: each is
// offered in the tree of its own kind once the set loads.
TEST_F(EntryPageTest, TheCategoryPickerOffersEveryCategoryOfItsKind) {
  zel_test::MakeOlderCategoryLinks(user_, 1700000000);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  const struct {
    int kind;
    std::vector<const char*> offered;
    std::vector<const char*> left_out;
  } kCases[] = {
      {kExpense, {"餐饮", "早餐", "交通", "丙"}, {"工资", "奖金", "加班费", "甲", "乙"}},
      {kIncome, {"工资", "奖金", "加班费", "甲", "乙"}, {"餐饮", "交通", "丙"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind == kIncome ? "记收入" : "记支出");
    driver_.Click(c.kind);
    const ui::CUiTreeView& tree = *static_cast<CCheckComboBox*>(driver_.Find(kCategory))->GetTreeCtrl();
    for (const char* name : c.offered) EXPECT_NE(CCtrlHelper::FindTreeItemByText(tree, name, ui::TVI_ROOT), 0) << name;
    for (const char* name : c.left_out) EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree, name, ui::TVI_ROOT), 0) << name;
  }
}

TEST_F(EntryPageTest, ASelectedRowFillsTheFormAndItsFlagsDisableModify) {
  BillRecord bill = zel_test::DefaultBill(-20);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_EQ(page_->List().GetItemCount(), 1);
  auto* rows = const_cast<VEC_BillRecord*>(Rows());
  rows->vec_bill_record[0].entity_flag = FLAG_FORBID_UPDATE;
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  EXPECT_EQ(driver_.Text(kMoney), "20.00");
  EXPECT_EQ(driver_.Check(kExpense), ui::BST_CHECKED);
  EXPECT_EQ(driver_.Text(kCategory), "餐饮");
  EXPECT_FALSE(driver_.Enabled(kModify));
  EXPECT_TRUE(driver_.Enabled(kDelete));
  // The same selection again leaves a typed amount alone.
  SetText(kMoney, "33");
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  EXPECT_EQ(driver_.Text(kMoney), "33");
}

// Regression: a delete left the form as 收入 with the expense category and
// no account, person or project, so the next 新增 was refused.
TEST_F(EntryPageTest, AfterADeleteTheFormStaysReadyForTheNextBill) {
  BillRecord bill = zel_test::DefaultBill(-20);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  const std::string person = driver_.Text(1033), account = driver_.Text(1034), project = driver_.Text(1036);
  ASSERT_FALSE(person.empty());
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.Click(kDelete);
  driver_.Flush();
  ASSERT_EQ(BillCount(), 0);
  EXPECT_EQ(driver_.Check(kExpense), ui::BST_CHECKED);
  EXPECT_EQ(driver_.Check(kIncome), ui::BST_UNCHECKED);
  EXPECT_EQ(driver_.Text(kCategory), "餐饮");
  EXPECT_EQ(driver_.Text(1033), person);
  EXPECT_EQ(driver_.Text(1034), account);
  EXPECT_EQ(driver_.Text(1036), project);
  EXPECT_FALSE(driver_.Enabled(kDelete));

  SetText(kMoney, "5");
  driver_.Click(kAdd);
  EXPECT_EQ(driver_.BoxTexts().size(), 1u);  // the confirmation only
  ASSERT_EQ(BillCount(), 1);
  EXPECT_DOUBLE_EQ(LastBill().money, -5);
  EXPECT_STREQ(LastBill().bill_type, "餐饮");
}

// Regression: with the bill file's last id at 2147483647, 新增 showed the
// box naming the file and the used-up ids, then "错误的参数" as well.
TEST_F(EntryPageTest, UsedUpBillIdsAreToldInOneBox) {
  ASSERT_EQ(user_->close_bill_book(), 0);
  TB_BillRecord last = gui_data_test::TableBill(-5, 1700000000);
  last.id = INT32_MAX;
  std::ofstream("./acc_data/S/bill_record.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(&last), sizeof last);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  driver_.Flush();
  SetText(kMoney, "5");
  driver_.ExpectMessageBox("bill_record.dat”中的账单编号已经用到最大值 2147483647", ui::IDOK);
  driver_.Click(kAdd);
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts().size(), 1u);
  EXPECT_EQ(BillCount(), 1);
}

TEST_F(EntryPageTest, ModifyUntouchedKeepsTheAmountAndTheSeconds) {
  BillRecord bill = zel_test::DefaultBill(-12.345, 1709285417);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  driver_.Click(kModify);
  EXPECT_DOUBLE_EQ(LastBill().money, -12.345);
  EXPECT_EQ(LastBill().t_time, 1709285417);
}

TEST_F(EntryPageTest, TemplatesArePickedSavedAndReplacedByName) {
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  SetText(kMoney, "8");
  const int save_item = driver_.Items(kTemplate).size() - 1;
  int prompts = 0;
  // Typed as the user types it; stored and listed as GBK.
  auto save_as = [&](const char8_t* name) {
    driver_.ExpectDialog(502, [&, name](ui::CUiDialog&) {
      ++prompts;
      driver_.TypeText(1037, name);
      driver_.Click(ui::IDOK);
    });
  };
  save_as(u8"早点");
  driver_.ChooseItem(kTemplate, save_item);
  ASSERT_EQ(driver_.Items(kTemplate), (std::vector<std::string>{"早点", "保存当前各值为模板..."}));
  SetText(kMoney, "9");
  save_as(u8"早点");
  driver_.ChooseItem(kTemplate, 1);
  save_as(u8"早点");
  driver_.ChooseItem(kTemplate, 1);  // a re-pick asks again
  EXPECT_EQ(prompts, 3);
  std::vector<TB_BRTemplate> mine;
  user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_STREQ(mine[0].name, "早点");
  EXPECT_DOUBLE_EQ(std::abs(mine[0].money), 9.0);
  SetText(kMoney, "1");
  SetText(kCategory, "");
  driver_.ChooseItem(kTemplate, 0);
  EXPECT_EQ(driver_.Text(kMoney), "9.00");
  EXPECT_EQ(driver_.Check(kExpense), ui::BST_CHECKED);
  EXPECT_EQ(driver_.Text(kCategory), "餐饮");
}

// Regression: 新增 with 账户 empty (a template naming an account renamed
// since) or with 项目 empty after a book switch answered "错误的参数",
// which named no field. The box now names the field and what to pick, and
// nothing is stored.
TEST_F(EntryPageTest, AnEmptyAccountOrProjectIsNamedInTheBox) {
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  SetText(kMoney, "8");
  const std::vector<std::string> accounts = driver_.Items(1034);
  driver_.ChooseItem(1034, static_cast<int>(std::find(accounts.begin(), accounts.end(), "现金卡") - accounts.begin()));
  ASSERT_EQ(driver_.Text(1034), "现金卡");
  driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
    driver_.TypeText(1037, u8"午饭");
    driver_.Click(ui::IDOK);
  });
  driver_.ChooseItem(kTemplate, static_cast<int>(driver_.Items(kTemplate).size()) - 1);
  ASSERT_EQ(TemplateCount(), 1);
  AccountingAccount renamed{};
  renamed.id = user_->get_ptr_accounting_ac()->GetIdByName("现金卡");
  zel_test::SetText(renamed.name, "银行卡");
  ASSERT_EQ(user_->update_accounting_ac(&renamed), 0);
  driver_.ChooseItem(kTemplate, 0);
  ASSERT_EQ(driver_.Text(1034), "");  // the template's account is no more
  const int bills = BillCount();
  driver_.ExpectMessageBox("还没有选择账户：请在“账户”中选择一个账户。", ui::IDOK);
  driver_.Click(kAdd);
  EXPECT_EQ(BillCount(), bills);

  // A book whose only project was deleted.
  BillBook trip{};
  zel_test::SetText(trip.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&trip), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("旅行账本"), 0);
  ASSERT_EQ(user_->delete_project(user_->get_ptr_project()->FindByName(trip.id, "日常项目")->id), 0);
  driver_.ChooseItem(1034, 0);
  ASSERT_EQ(driver_.Text(1036), "");
  driver_.ExpectMessageBox("还没有选择项目：请在“项目”中选择当前账本“旅行账本”的项目。", ui::IDOK);
  driver_.Click(kAdd);
  EXPECT_EQ(BillCount(), 0);
  EXPECT_EQ(driver_.BoxTexts(),
            (std::vector<std::string>{"还没有选择账户：请在“账户”中选择一个账户。",
                                      "还没有选择项目：请在“项目”中选择当前账本“旅行账本”的项目。"}));
}

// Regression: a record picked on the form and deleted elsewhere (on its
// page, while the form was open with a new bill) made the refilled picker
// take the first record whose name begins with the deleted one's: 张三
// became 张三丰, 现金 became 现金账户, and 新增 stored the bill under it
// without a word. The picker now shows no pick, 新增 stores nothing and
// the box names the field. The project and category pickers, which keep
// a pick by its whole name, are held to the same.
TEST_F(EntryPageTest, APickedRecordDeletedElsewhereIsNeverTakenForAnotherRecord) {
  RenameSetPerson("户主");
  AddPersonNamed("张三丰");
  AccountingAccount cash{};
  zel_test::SetText(cash.name, "现金");
  BillType snack{};
  zel_test::SetText(snack.name, "夜宵");
  snack.type = BT_TYPE_EXPENSE;
  BillType snack_more = snack;
  zel_test::SetText(snack_more.name, "夜宵丰");
  ASSERT_EQ(user_->add_bill_type(&snack_more), 0);
  AddProject("装修丰", "");
  const struct {
    const char* field;
    int picker;
    const char* picked;
    std::function<int32_t()> add;  // the picked record; its id
    std::function<int32_t(int32_t)> remove;
    const char* box;
  } kCases[] = {
      {"person", 1033, "张三", [&] { return AddPersonNamed("张三"); },
       [&](int32_t id) { return user_->delete_acc_person(id); }, "还没有选择人员：请在“人员”中选择一个人员。"},
      {"account", 1034, "现金",
       [&] {
         AccountingAccount added = cash;
         EXPECT_EQ(user_->add_accounting_ac(&added), 0);
         return added.id;
       },
       [&](int32_t id) { return user_->delete_accounting_ac(id); }, "还没有选择账户：请在“账户”中选择一个账户。"},
      {"category", kCategory, "夜宵",
       [&] {
         BillType added = snack;
         EXPECT_EQ(user_->add_bill_type(&added), 0);
         return added.id;
       },
       [&](int32_t id) { return user_->delete_bill_type(id); }, "还没有选择科目：请在“科目”中选择一个科目。"},
      {"project", 1036, "装修", [&] { return AddProject("装修", ""); },
       [&](int32_t id) { return user_->delete_project(id); },
       "还没有选择项目：请在“项目”中选择当前账本“日常账本”的项目。"},
  };
  driver_.Click(kExpense);
  std::vector<std::string> boxes;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.field);
    ASSERT_TRUE(Choose(1033, "户主"));
    ASSERT_TRUE(Choose(1034, "现金账户"));
    SetText(kCategory, "餐饮");
    SetText(1036, "日常项目");
    const int32_t id = c.add();
    if (c.picker == 1033 || c.picker == 1034) {
      ASSERT_TRUE(Choose(c.picker, c.picked));
    } else {
      SetText(c.picker, c.picked);
    }
    SetText(kMoney, "8");
    ASSERT_EQ(c.remove(id), 0);
    driver_.Flush();
    EXPECT_EQ(driver_.Text(c.picker), "");
    driver_.ExpectMessageBox(c.box, ui::IDOK);
    driver_.Click(kAdd);
    EXPECT_EQ(BillCount(), 0);
    boxes.push_back(c.box);
  }
  EXPECT_EQ(driver_.BoxTexts(), boxes);
}

// Regression: a template naming a person deleted since filled the form
// with the first person whose name begins with it (张三丰 for 张三), and
// 新增 stored the bill under that person; a form whose person was deleted
// saved as a template with that other person. The picker shows no person:
// 新增 is refused with the box naming 人员, and a template saved from the
// form keeps no person.
TEST_F(EntryPageTest, ATemplateNeverTakesAnotherPersonForADeletedOne) {
  RenameSetPerson("户主");
  AddPersonNamed("张三丰");
  TB_BRTemplate lunch{};
  zel_test::SetText(lunch.name, "午饭");
  zel_test::SetText(lunch.person, "张三");
  zel_test::SetText(lunch.accounting_account, "现金账户");
  zel_test::SetText(lunch.project, "日常项目");
  zel_test::SetText(lunch.bill_type, "餐饮");
  lunch.money = -8;
  ASSERT_EQ(user_->add_br_template(&lunch), 0);
  ASSERT_EQ(user_->delete_acc_person(AddPersonNamed("张三")), 0);
  ASSERT_TRUE(Choose(kTemplate, "午饭"));
  EXPECT_EQ(driver_.Text(kMoney), "8.00");
  EXPECT_EQ(driver_.Text(1033), "");
  driver_.ExpectMessageBox("还没有选择人员：请在“人员”中选择一个人员。", ui::IDOK);
  driver_.Click(kAdd);
  EXPECT_EQ(BillCount(), 0);

  const int32_t zhang = AddPersonNamed("张三");
  ASSERT_TRUE(Choose(1033, "张三"));
  ASSERT_EQ(user_->delete_acc_person(zhang), 0);
  driver_.Flush();
  driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
    driver_.TypeText(1037, u8"晚饭");
    driver_.Click(ui::IDOK);
  });
  Choose(kTemplate, "保存当前各值为模板...");  // the list then holds 晚饭 as well
  TB_BRTemplate saved{};
  ASSERT_TRUE(user_->get_ptr_br_template()->Get(user_->get_personal_info()->id, "晚饭", &saved));
  EXPECT_STREQ(saved.person, "");
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{"还没有选择人员：请在“人员”中选择一个人员。"});
}

// Regression: after a switch to another bill book the form's 项目 was
// empty (its project was the other book's), and 新增 was refused until
// the person picked one. The form offers the project the book started
// with; a project of the same name in the new book stays.
TEST_F(EntryPageTest, ABookSwitchOffersTheProjectTheBookStartedWith) {
  ProjectInfo repairs{};
  zel_test::SetText(repairs.name, "装修");
  zel_test::SetText(repairs.bill_book, "日常账本");
  ASSERT_EQ(user_->add_project(&repairs), 0);
  SetText(1036, "装修");
  BillBook trip{};
  zel_test::SetText(trip.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&trip), 0);
  const auto switch_to = [&](const char* book) {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book(book), 0);
    driver_.Flush();
  };
  switch_to("旅行账本");
  // The book's first project, renamed, and one added after it.
  ProjectInfo first{};
  CBRDataProvider().FillProjectInfo(*user_->get_ptr_project()->FindByName(trip.id, "日常项目"), &first);
  zel_test::SetText(first.name, "行程");
  zel_test::SetText(first.bill_book, "旅行账本");
  ASSERT_EQ(user_->update_project(&first), 0);
  ProjectInfo hotel{};
  zel_test::SetText(hotel.name, "住宿");
  zel_test::SetText(hotel.bill_book, "旅行账本");
  ASSERT_EQ(user_->add_project(&hotel), 0);
  switch_to("日常账本");
  SetText(1036, "装修");

  switch_to("旅行账本");
  EXPECT_EQ(driver_.Text(1036), "行程");
  SetText(kMoney, "9");
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  driver_.Click(kAdd);
  EXPECT_EQ(std::string(LastBill().project), "行程");
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});

  // Back in 日常账本, whose projects have no 行程: it starts with 日常项目.
  switch_to("日常账本");
  EXPECT_EQ(driver_.Text(1036), "日常项目");
  SetText(1036, "装修");
  switch_to("日常账本");
  EXPECT_EQ(driver_.Text(1036), "装修");  // the book did not change
}

// Regression: a name longer than the stored one was looked up as typed, so
// saving it again found nothing, added, and was refused as a duplicate.
TEST_F(EntryPageTest, ATemplateNameLongerThanItsFieldIsReplacedOnTheNextSave) {
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  const std::u8string typed = u8"每天早上在公司楼下买的早点和一杯豆浆";  // 36 bytes of GBK
  auto save = [&](const char* money) {
    SetText(kMoney, money);
    driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
      driver_.TypeText(1037, typed);
      driver_.Click(ui::IDOK);
    });
    driver_.ChooseItem(kTemplate, static_cast<int>(driver_.Items(kTemplate).size()) - 1);
  };
  save("8");
  save("9");
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
  std::vector<TB_BRTemplate> mine;
  user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine);
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_STREQ(mine[0].name, "每天早上在公司楼下买的早点和一");  // 30 bytes: whole characters
  EXPECT_DOUBLE_EQ(mine[0].money, -9.0);
}

// Regression: a template whose old copy could not be deleted was added a
// second time under its name, with no word to the user.
TEST_F(EntryPageTest, ATemplateWhoseOldCopyCannotBeDeletedIsNotAddedAgain) {
  const std::string kTemplateNotSaved =
      "文件“./acc_data/S/"
      "br_template.xml”写不进去，这次更改没有保存：请检查磁盘是否已满、这个文件和它的文件夹能否写入，然后再试。";
  driver_.Click(kExpense);
  SetText(kCategory, "餐饮");
  SetText(kMoney, "8");
  auto save_as_breakfast = [&](bool refused) {
    const int save_item = driver_.Items(kTemplate).size() - 1;  // the last item saves
    driver_.ExpectDialog(502, [&](ui::CUiDialog&) {
      driver_.TypeText(1037, u8"早点");
      driver_.Click(ui::IDOK);
    });
    if (refused) driver_.ExpectMessageBox(kTemplateNotSaved, ui::IDOK);
    driver_.ChooseItem(kTemplate, save_item);
  };
  save_as_breakfast(false);
  ASSERT_EQ(TemplateCount(), 1);
  SetText(kMoney, "9");
  {
    zel_test::FaultInjector fault(1, EIO);
    save_as_breakfast(true);
    EXPECT_TRUE(fault.fired());
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{kTemplateNotSaved});
  std::vector<TB_BRTemplate> mine;
  user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine);
  // Nothing was added after the refused delete: no template holds the new amount.
  EXPECT_LE(mine.size(), 1u);
  for (const TB_BRTemplate& item : mine) EXPECT_DOUBLE_EQ(std::abs(item.money), 8.0);
}

// Regression: a stored layout with one column twice and 备注 missing was
// kept, and the field selector could never offer 备注 again.
TEST_F(EntryPageTest, AStoredLayoutWithAColumnTwiceGetsEveryColumnBack) {
  const char* key = "CDlgAddBillRecordSingle::m_ListBillRecord";
  ASSERT_NE(user_->find_list_ctrl_ui(key), nullptr);
  ListCtrlInit damaged = user_->find_list_ctrl_ui(key)->list_ctr;
  ASSERT_STREQ(damaged.vec_col[7].lc.name, "comment");
  damaged.vec_col[7] = damaged.vec_col[0];
  damaged.vec_visible_col = {"时间", "支出"};
  ASSERT_TRUE(user_->update_list_ctrl_ui(&damaged));
  page_->DestroyWindow();
  page_ = std::make_unique<CDlgAddBillRecordSingle>(nullptr);
  ASSERT_TRUE(page_->Create(nullptr));
  driver_.SetTarget(page_.get());
  std::vector<std::string> columns;
  page_->List().GetColumnNames(&columns);  // the shown ones first
  std::sort(columns.begin(), columns.end());
  std::vector<std::string> every = {"时间", "账户", "人员", "项目", "科目", "收入", "支出", "备注"};
  std::sort(every.begin(), every.end());
  EXPECT_EQ(columns, every);
  EXPECT_STREQ(user_->find_list_ctrl_ui(key)->list_ctr.vec_col[7].lc.name, "comment");  // saved again

  AddDlgPopFieldSel();
  driver_.ExpectDialog(504, [&](ui::CUiDialog& dialog) {
    driver_.SetTarget(&dialog);
    auto& fields = *static_cast<ui::CUiListView*>(driver_.Find(1070));
    for (int row = 0; row < fields.GetItemCount(); ++row) {
      if (fields.GetItemText(row, 0) == "备注") fields.SetCheck(row, true);
    }
    driver_.Click(ui::IDOK);
  });
  page_->Post(ui::WM_COMMAND, kCmdBillListFieldSel, 0);
  driver_.Flush();
  driver_.SetTarget(page_.get());
  std::vector<std::string> shown;
  page_->List().GetShownColumnNames(&shown);
  EXPECT_EQ(shown, (std::vector<std::string>{"时间", "支出", "备注"}));
}

TEST_F(EntryPageTest, TheCountLinkLimitsBothItemsWithinItsRange) {
  for (int i = 0; i < 3; ++i) {
    BillRecord bill = zel_test::DefaultBill(-1.0 - i);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
  }
  enum Answer { kTaken, kRefused, kCancelled };
  auto ask = [&](const char* typed, Answer answer) {
    driver_.ExpectDialog(503, [&, typed, answer](ui::CUiDialog& dialog) {
      driver_.TypeText(1194, std::u8string(reinterpret_cast<const char8_t*>(typed)));
      if (answer == kRefused) driver_.ExpectMessageBox("0 ~ 10000", ui::IDOK);
      if (answer != kCancelled) driver_.Click(ui::IDOK);
      if (answer != kTaken) dialog.EndDialog(ui::IDCANCEL);
    });
    driver_.Click(kCountLink);
  };
  ask("2", kTaken);
  EXPECT_EQ(page_->List().GetItemCount(), 2);
  EXPECT_EQ(driver_.Text(kLeftText), "条记录, 还有【1】条记录未显示");
  ask("100001", kRefused);
  ask("3", kCancelled);
  EXPECT_EQ(page_->List().GetItemCount(), 2);
  EXPECT_EQ(driver_.Text(kCountLink), "2");
}

// Regression: a new count refilled the form from the bill it showed, so an
// amount and a memo typed over it and not yet stored were gone.
TEST_F(EntryPageTest, ANewCountKeepsWhatWasTypedOverTheShownBill) {
  BillRecord bill = zel_test::DefaultBill(-20);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_TRUE(driver_.SelectRows(kList, {0}));
  SetText(kMoney, "12abc");
  SetText(1005, "typed");
  driver_.ExpectDialog(503, [&](ui::CUiDialog&) {
    driver_.TypeText(1194, u8"50");
    driver_.Click(ui::IDOK);
  });
  driver_.Click(kCountLink);
  driver_.Flush();
  EXPECT_EQ(driver_.Text(kCountLink), "50");
  EXPECT_EQ(driver_.Text(kMoney), "12abc");
  EXPECT_EQ(driver_.Text(1005), "typed");
  EXPECT_TRUE(driver_.Enabled(kModify));
}

// Regression: a count of 50000 showed as "5000(": the link, which takes the
// width of its number only when painted, ran under the text after it.
TEST_F(EntryPageTest, TheCountShowsWholeBeforeTheTextAfterIt) {
  int narrowest = 0;
  for (int32_t count : {2, 50000, 100000}) {
    SCOPED_TRACE(count);
    user_->set_max_show(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord", count);
    driver_.Flush();
    ui::CUiTestDriver::Grab(*page_);  // painted: the link has sized itself
    const ui::UiRect link = driver_.Rect(kCountLink), text = driver_.Rect(kLeftText);
    EXPECT_LE(link.right, text.left);
    EXPECT_GT(link.right - link.left, narrowest);
    narrowest = link.right - link.left;
    EXPECT_EQ(static_cast<CHyperLink*>(driver_.Find(kCountLink))->GetLinkText(), std::to_string(count));
  }
}

TEST_F(EntryPageTest, EnterAndEscapeKeepThePageAndAResizeMovesItsRows) {
  driver_.KeyClick(kMoney, ui::VK_RETURN);
  driver_.KeyClick(kMoney, ui::VK_ESCAPE);
  EXPECT_TRUE(page_->IsWindow());
  const ui::UiRect person = driver_.Rect(1033), add = driver_.Rect(kAdd), list = driver_.Rect(kList);
  const ui::UiRect client = page_->GetClientRect();
  page_->MoveWindow({0, 0, client.right + 100, client.bottom + 100});
  driver_.Flush();
  const ui::UiRect person2 = driver_.Rect(1033), add2 = driver_.Rect(kAdd), list2 = driver_.Rect(kList);
  EXPECT_EQ(person2.left, person.left + 50);
  EXPECT_EQ(person2.right, person.right + 100);
  EXPECT_EQ(add2.left, add.left + 100);
  EXPECT_EQ(list2.right - list2.left, list.right - list.left + 100);
  EXPECT_EQ(list2.bottom - list2.top, list.bottom - list.top + 100);
  const QImage shot = ui::CUiTestDriver::Grab(*page_);
  EXPECT_EQ(shot.pixelColor(4, 4), QColor(195, 218, 249));
  EXPECT_EQ(shot.pixelColor(client.right + 96, 2), QColor(195, 218, 249));  // in the grown part
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page_, 480, 392), std::vector<std::string>{});
  // The page under the frame at its minimum size (600 x 450 less the 230
  // pixels of the navigation bar): the type row's radios, colour and
  // category once slid over each other, and the template's label over the
  // count text. That text no longer fits there and is cut with "...".
  std::vector<std::string> faults = ui::UiFormLint::CheckLive(*page_, 370, 450);
  std::erase(faults, "form 138 item 1118 caption clipped");
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// The open book's name reads whole at the page's smallest size, however
// long the name of the book opened there (the page scrolls).
TEST_F(EntryPageTest, TheBooksNameReadsWholeAtTheSmallestSize) {
  std::vector<std::string> faults = ui::UiFormLint::CheckLive(*page_, 370, 450);
  BillBook longest{};
  zel_test::SetText(longest.name, "家庭日常开销与旅行度假账本甲乙");  // 30 bytes
  ASSERT_EQ(user_->create_bill_book(&longest), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book(longest.name), 0);
  driver_.Flush();
  ASSERT_EQ(driver_.Text(1071), "家庭日常开销与旅行度假账本甲乙");
  faults = ui::UiFormLint::CheckLive(*page_, 370, 450);  // the same size: no relayout of its own
  std::erase(faults, "form 138 item 1118 caption clipped");
  EXPECT_EQ(faults, std::vector<std::string>{});
}

// A set registered with the shipped start data, whose default person is
// renamed after its first user: the page, made after the login, can record
// the set's first bill without the person or account being chosen.
class FreshSetEntryPageTest : public gui_data_test::DispatcherTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override {
    DispatcherTest::AdjustStartData(init);
    zel_test::SetText(init->default_entity.def_person.name, "本人");
  }
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    TreeRefillFlags = flags_;
    OpenBookWith({});
    AddDlgAddBillRecordSingle();
    page_ = std::make_unique<CDlgAddBillRecordSingle>(nullptr);
    ASSERT_TRUE(page_->Create(nullptr));
    driver_.SetTarget(page_.get());
  }
  void TearDown() override {
    if (page_) page_->DestroyWindow();
    page_.reset();
    TreeRefillFlags = nullptr;
    DispatcherTest::TearDown();
  }

  uint8_t flags_[2] = {0, 0};
  ui::CUiTestDriver driver_;
  std::unique_ptr<CDlgAddBillRecordSingle> page_;
};

// Regression: a page made after the login listed no account, and the form
// named the start data's person, which the new set does not have.
TEST_F(FreshSetEntryPageTest, TheFirstBillIsRecordedWithoutChoosingAPersonOrAccount) {
  EXPECT_EQ(driver_.Items(1033), std::vector<std::string>{"张三"});
  EXPECT_EQ(driver_.Items(1034), std::vector<std::string>{"现金账户"});
  EXPECT_EQ(driver_.Text(1033), "张三");
  EXPECT_EQ(driver_.Text(1034), "现金账户");
  EXPECT_EQ(driver_.Check(kExpense), ui::BST_CHECKED);
  driver_.Find(kMoney)->SetWindowText("12.5");
  driver_.Click(kAdd);
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 1);
}

}  // namespace
