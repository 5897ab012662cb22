// The user object's master-data operations: references over the whole
// set, tree checks and the recomputed account totals.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "biz_fa_src/testing/older_category_links.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/records/zel_user_refusal_texts.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::SetText;
using zel_test::UserTest;

constexpr char kBook[] = "日常账本";

// clang-format off
int32_t DelAccPerson(CZELUser* user, int32_t id) { return user->delete_acc_person(id); }
int32_t DelAccountingAc(CZELUser* user, int32_t id) { return user->delete_accounting_ac(id); }
int32_t DelBillType(CZELUser* user, int32_t id) { return user->delete_bill_type(id); }
int32_t DelProject(CZELUser* user, int32_t id) { return user->delete_project(id); }
int32_t DelBillBook(CZELUser* user, int32_t id) { return user->delete_bill_book(id); }
// clang-format on

class UserMasterTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book(kBook), 0);
  }
  int32_t AddPerson(const char* name) {
    AccPerson person{};
    SetText(person.name, name);
    EXPECT_EQ(user_->add_acc_person(&person), 0);
    return person.id;
  }
  int32_t AddAccount(const char* name, double initial = 0) {
    AccountingAccount account{};
    SetText(account.name, name);
    account.initial_money = initial;
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return account.id;
  }
  int32_t AddCategory(const char* name, const char* parent, int32_t type = BT_TYPE_INCOME) {
    BillType category{};
    SetText(category.name, name);
    SetText(category.parent_bill_type, parent);
    category.type = type;
    const int32_t code = user_->add_bill_type(&category);
    return code == 0 ? category.id : -code;
  }
  int32_t AddProject(const char* name, const char* parent) {
    ProjectInfo project{};
    SetText(project.name, name);
    SetText(project.parent_project, parent);
    SetText(project.bill_book, user_->get_openned_bill_book()->name);
    const int32_t code = user_->add_project(&project);
    return code == 0 ? project.id : -code;
  }
  int32_t Transfer(const char* from, const char* to, double money) {
    AccTransInfo transfer{};
    SetText(transfer.acc_from, from);
    SetText(transfer.acc_to, to);
    transfer.money = money;
    return user_->transfer_accounting_ac(&transfer);
  }
  void Reopen(const char* book) {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book(book), 0);
  }
  void Relogin() {
    if (user_->is_bill_book_openned()) {
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  }
};

// A record named by a bill of another bill book (known only from this
// login's journal) or by a rule is as much in use as one of the open book.
TEST_F(UserMasterTest, RecordsInUseAnywhereInTheSetAreNotDeleted) {
  const int32_t person = AddPerson("李四");
  const int32_t account = AddAccount("银行卡A");
  const int32_t category = AddCategory("奖金", "工资");
  BillBook travel{};
  SetText(travel.name, "旅行");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  Reopen("旅行");
  BillRecord bill = DefaultBill(30);
  SetText(bill.person, "李四");
  SetText(bill.accounting_account, "银行卡A");
  SetText(bill.bill_type, "奖金");
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  Reopen(kBook);
  const int32_t by_rule = AddPerson("王五");
  TB_BRAutomation rule{};
  SetText(rule.name, "房租");
  rule.person = by_rule;
  rule.bill_book = user_->get_openned_bill_book()->id;
  ASSERT_EQ(user_->get_ptr_br_automation()->Add(user_->get_openned_bill_book()->id, &rule), 0);
  const int32_t project = AddProject("装修", "");
  const int32_t with_child = AddProject("旅游", "");
  ASSERT_GT(AddProject("机票", "旅游"), 0);
  BillRecord here = DefaultBill(-5);
  SetText(here.project, "装修");
  ASSERT_EQ(user_->add_bill_record(&here), 0);

  struct Case {
    const char* what;
    int32_t code;
    int32_t (*remove)(CZELUser*, int32_t);
    int32_t id;
  };
  const Case cases[] = {
      {"person of another book's bill", 7, DelAccPerson, person},
      {"person of a rule", 7, DelAccPerson, by_rule},
      {"account of another book's bill", 7, DelAccountingAc, account},
      {"category of another book's bill", 7, DelBillType, category},
      {"project of an open book's bill", 7, DelProject, project},
      {"project with a sub-project", 7, DelProject, with_child},
      {"unknown person", 10, DelAccPerson, 999},
      {"unknown category", 8, DelBillType, 999},
      {"the open bill book", 7, DelBillBook, user_->get_openned_bill_book()->id},
      {"a bill book with projects", 7, DelBillBook, travel.id},
      {"unknown bill book", 10, DelBillBook, 999},
  };
  for (const Case& c : cases) EXPECT_EQ(c.remove(user_, c.id), c.code) << c.what;
  EXPECT_NE(user_->get_ptr_acc_person()->FindById(person), nullptr);
  EXPECT_NE(user_->get_ptr_project()->FindById(project), nullptr);

  ASSERT_EQ(user_->delete_bill_record(here.id), 0);
  EXPECT_EQ(user_->delete_project(project), 0);
  EXPECT_EQ(user_->delete_acc_person(AddPerson("赵六")), 0);
}

// A person's bills are counted over the whole set as it stands, each once:
// the bills the bill file holds, of the open book and of the other, with
// this login's changes to either book laid over them. While the bill file
// cannot be read, nothing is deleted on a guess.
TEST_F(UserMasterTest, UsesAreCountedOverTheBillFileWithThisLoginsChangesLaidOver) {
  const int32_t li = AddPerson("李四"), wang = AddPerson("王五"), zhao = AddPerson("赵六"), qian = AddPerson("钱七");
  BillBook travel{};
  SetText(travel.name, "旅行");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  const auto add_bill = [this](const char* person) {
    BillRecord bill = DefaultBill(-5);
    SetText(bill.person, person);
    EXPECT_EQ(user_->add_bill_record(&bill), 0);
    return bill;
  };
  Reopen("旅行");
  add_bill("李四");
  add_bill("李四");
  BillRecord wang_away = add_bill("王五");
  const BillRecord zhao_away = add_bill("赵六");
  Reopen(kBook);
  add_bill("李四");
  BillRecord qian_here = add_bill("钱七");
  Relogin();  // the bill file holds the six bills
  ASSERT_EQ(user_->open_bill_book("旅行"), 0);
  SetText(wang_away.person, "钱七");
  ASSERT_EQ(user_->update_bill_record(&wang_away), 0);
  ASSERT_EQ(user_->delete_bill_record(zhao_away.id), 0);
  Reopen(kBook);
  SetText(qian_here.person, "李四");
  ASSERT_EQ(user_->update_bill_record(&qian_here), 0);
  add_bill("钱七");

  const struct {
    const char* what;
    int32_t id;
    int32_t code;
    const char* reason;
  } kCases[] = {
      {"three stored bills and one changed to it", li, 7,
       "人员“李四”被 4 条账单使用，不能删除。请先把这些账单改用别的人员，或删除它们。"},
      {"another book's bill changed to it and a new one", qian, 7,
       "人员“钱七”被 2 条账单使用，不能删除。请先把这些账单改用别的人员，或删除它们。"},
      {"its stored bill changed to another", wang, 0, ""},
      {"its stored bill deleted", zhao, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(user_->delete_acc_person(c.id), c.code);
    if (c.code != 0) {
      EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
    }
  }

  const std::string path = "./acc_data/S/bill_record.dat", aside = path + ".aside";
  const int32_t unused = AddPerson("孙八");
  ASSERT_EQ(std::rename(path.c_str(), aside.c_str()), 0);
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);  // a bill file that cannot be read
  EXPECT_EQ(user_->delete_acc_person(unused), 7);
  EXPECT_STREQ(user_->get_extend_err_description(),
               "账单文件读不出来，无法确定人员“孙八”是否还被账单使用，所以没有删除。请检查账单文件后再试。");
  ASSERT_EQ(rmdir(path.c_str()), 0);
  ASSERT_EQ(std::rename(aside.c_str(), path.c_str()), 0);
  EXPECT_EQ(user_->delete_acc_person(unused), 0);
}

// Regression: deleting 工资 with 加班费 under it (and a bill under 加班费)
// left 加班费 naming a parent no longer there, out of every tree and every
// statistic; a refused delete said only "关联数据错误".
TEST_F(UserMasterTest, ADeleteOfARecordInUseSaysWhatUsesItAndKeepsIt) {
  const int32_t person = AddPerson("李四");
  const int32_t account = AddAccount("银行卡A");
  const int32_t salary = user_->get_ptr_bill_type()->GetIdByName("工资");
  const int32_t overtime = AddCategory("加班费", "工资");
  BillBook travel{};
  SetText(travel.name, "旅行");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  Reopen("旅行");
  BillRecord away = DefaultBill(-30);
  SetText(away.person, "李四");
  ASSERT_EQ(user_->add_bill_record(&away), 0);
  Reopen(kBook);
  BillRecord here = DefaultBill(12.34);
  SetText(here.person, "李四");
  SetText(here.accounting_account, "银行卡A");
  SetText(here.bill_type, "加班费");
  ASSERT_EQ(user_->add_bill_record(&here), 0);
  BRAutomation rule = zel_test::DefaultRule("月费", -5, 2000000000, 2000000000 + 86400);
  SetText(rule.accounting_acc, "银行卡A");
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  // 临时卡 took 100 from 储蓄卡 and gave 40 back; deleted, its 60.00 was in
  // no account.
  const int32_t card = AddAccount("临时卡");
  ASSERT_GT(AddAccount("储蓄卡", 1000), 0);
  ASSERT_EQ(Transfer("储蓄卡", "临时卡", 100), 0);
  ASSERT_EQ(Transfer("临时卡", "储蓄卡", 40), 0);
  AccountingAccount owned{};
  SetText(owned.name, "存折");
  SetText(owned.person, "王五");
  const int32_t owner = AddPerson("王五");
  ASSERT_EQ(user_->add_accounting_ac(&owned), 0);
  const int32_t house = AddProject("装修", "");
  ASSERT_GT(AddProject("厨房", "装修"), 0);

  struct Case {
    const char* what;
    int32_t (*remove)(CZELUser*, int32_t);
    int32_t id;
    const char* reason;
  };
  const Case cases[] = {
      {"person with bills in two books", DelAccPerson, person,
       "人员“李四”被 2 条账单使用，不能删除。请先把这些账单改用别的人员，或删除它们。"},
      {"account of a bill and a rule", DelAccountingAc, account,
       "账户“银行卡A”被 1 条账单和 1 条自动记账规则使用，不能删除。请先把这些账单和规则改用别的账户，或删除它们。"},
      {"category with a bill", DelBillType, overtime,
       "类别“加班费”被 1 条账单使用，不能删除。请先把这些账单改用别的类别，或删除它们。"},
      {"category with a sub-category", DelBillType, salary,
       "类别“工资”下面还有子类别“加班费”，不能删除。请先删除这些子类别或把它们移到别的类别下。"},
      {"account of two transfers", DelAccountingAc, card,
       "账户“临时卡”被 2 条转账使用，不能删除：转账记录会一直保留，它们转出、转入的账户也要保留。"},
      {"person owning an account", DelAccPerson, owner,
       "人员“王五”被 1 个账户使用，不能删除。请先把这些账户改用别的人员，或删除它们。"},
      // Regression: a project's box spoke of sub-categories.
      {"project with a sub-project", DelProject, house,
       "项目“装修”下面还有子项目“厨房”，不能删除。请先删除这些子项目或把它们移到别的项目下。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.remove(user_, c.id), 7);
    EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
  }
  Relogin();  // nothing was deleted, in memory or in the files
  EXPECT_NE(user_->get_ptr_acc_person()->FindById(person), nullptr);
  EXPECT_NE(user_->get_ptr_acc_person()->FindById(owner), nullptr);
  EXPECT_NE(user_->get_ptr_accounting_ac()->FindById(account), nullptr);
  ASSERT_NE(user_->get_ptr_accounting_ac()->FindById(card), nullptr);
  const double card_balance = user_->get_ptr_accounting_ac()->FindById(card)->balance;  // packed: copied
  EXPECT_EQ(card_balance, 60);
  EXPECT_NE(user_->get_ptr_bill_type()->FindById(salary), nullptr);
  ASSERT_NE(user_->get_ptr_bill_type()->FindById(overtime), nullptr);
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(overtime)->parent_id, salary);
}

TEST(UserRefusalTexts, DeleteTextsNameEachCause) {
  RecordUses uses;
  uses.children = 2;
  uses.first_child = "加班费";
  uses.bills = 3;
  uses.rules = 1;
  EXPECT_EQ(DeleteInUseText("类别", "工资", uses),
            "类别“工资”下面还有 2 个子类别（如“加班费”），被 3 条账单和 1 条自动记账规则使用，不能删除。"
            "请先删除这些子类别或把它们移到别的类别下，并把这些账单和规则改用别的类别，或删除它们。");
  RecordUses by_rule;
  by_rule.rules = 2;
  EXPECT_EQ(DeleteInUseText("人员", "张三", by_rule),
            "人员“张三”被 2 条自动记账规则使用，不能删除。请先把这些规则改用别的人员，或删除它们。");
  RecordUses unknown;
  unknown.bills_unknown = true;
  EXPECT_EQ(DeleteInUseText("账户", "现金账户", unknown),
            "账单文件读不出来，无法确定账户“现金账户”是否还被账单使用，所以没有删除。请检查账单文件后再试。");
}

// Regression: a used category's kind could change (its bills then of the
// other kind), and a category could move under a parent of the other kind
// (then out of its kind's tree, pickers and statistics).
TEST_F(UserMasterTest, AUsedCategoryKeepsItsKindAndATreeHoldsOneKind) {
  const int32_t traffic = AddCategory("交通", "", BT_TYPE_EXPENSE);
  BillRecord bus = DefaultBill(-6);
  SetText(bus.bill_type, "交通");
  ASSERT_EQ(user_->add_bill_record(&bus), 0);
  const int32_t parent = AddCategory("副业", "");
  ASSERT_GT(AddCategory("稿费", "副业"), 0);
  const int32_t free = AddCategory("红包", "");
  auto change = [this](int32_t id, const char* name, const char* parent_name, int32_t type) {
    BillType category{};
    category.id = id;
    SetText(category.name, name);
    SetText(category.parent_bill_type, parent_name);
    category.type = type;
    return user_->update_bill_type(&category);
  };
  struct Case {
    const char* what;
    int32_t code;
    std::function<int32_t()> call;
    const char* reason;
  };
  const Case cases[] = {
      {"kind of a category with a bill", 7, [&] { return change(traffic, "交通", "", BT_TYPE_INCOME); },
       "类别“交通”被 1 条账单使用，不能改为收入类别。请另建一个收入类别。"},
      {"kind of a category with a child", 7, [&] { return change(parent, "副业", "", BT_TYPE_EXPENSE); },
       "类别“副业”下面还有子类别“稿费”，不能改为支出类别。请另建一个支出类别。"},
      {"under a parent of the other kind", 7, [&] { return change(free, "红包", "交通", BT_TYPE_INCOME); },
       "父科目“交通”是支出类别，收入类别“红包”不能放在它下面。请选择一个收入类别作父科目。"},
      {"added under a parent of the other kind", 7, [&] { return AddCategory("奖励", "交通") == -7 ? 7 : 0; },
       "父科目“交通”是支出类别，收入类别“奖励”不能放在它下面。请选择一个收入类别作父科目。"},
      {"under a parent of its kind", 0, [&] { return change(free, "红包", "副业", BT_TYPE_INCOME); }, ""},
      {"kind of a free top-level category", 0, [&] { return change(free, "红包", "", BT_TYPE_EXPENSE); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.code);
    EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
  }
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(traffic)->type, BT_TYPE_EXPENSE);
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(parent)->type, BT_TYPE_INCOME);
  EXPECT_EQ(user_->get_ptr_bill_type()->GetIdByName("奖励"), 0);
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(free)->type, BT_TYPE_EXPENSE);
}

// A category an older set linked where no walk from the top reaches it (see
// older_category_links.h) is a top-level one of its kind: renamed and
// deleted there like any other, and 乙, half of a loop, no longer counted
// as 甲's parent.
TEST_F(UserMasterTest, ACategoryAnOlderSetLinkedBadlyIsChangedAtTheTopOfItsTree) {
  zel_test::MakeOlderCategoryLinks(user_, 1700000000);
  Relogin();
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  CTBBillType* table = user_->get_ptr_bill_type();
  BillType renamed{};
  renamed.id = table->GetIdByName("交通");
  SetText(renamed.name, "车费");
  renamed.type = BT_TYPE_EXPENSE;
  EXPECT_EQ(user_->update_bill_type(&renamed), 0);
  EXPECT_EQ(user_->delete_bill_type(table->GetIdByName("乙")), 0);
  EXPECT_EQ(user_->delete_bill_type(table->GetIdByName("丙")), 7);  // its bill stays
  EXPECT_STREQ(user_->get_extend_err_description(),
               "类别“丙”被 1 条账单使用，不能删除。请先把这些账单改用别的类别，或删除它们。");
  Relogin();
  for (const char* name : {"车费", "甲", "丙", "加班费"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(table->FindByName(name), nullptr);
    EXPECT_EQ(table->FindByName(name)->parent_id, 0);
  }
  EXPECT_EQ(table->FindByName("乙"), nullptr);
}

TEST_F(UserMasterTest, TreesRefuseLoopsChildlessParentsAndBadInput) {
  const int32_t bonus = AddCategory("奖金", "工资");
  ASSERT_GT(AddCategory("年终奖", "奖金"), 0);
  BillType salary{};
  salary.id = user_->get_ptr_bill_type()->GetIdByName("工资");
  SetText(salary.name, "工资");
  SetText(salary.parent_bill_type, "年终奖");
  salary.type = BT_TYPE_INCOME;
  EXPECT_EQ(user_->update_bill_type(&salary), 11);
  EXPECT_EQ(user_->get_ptr_bill_type()->FindById(salary.id)->parent_id, 0);
  SetText(salary.parent_bill_type, "工资");
  EXPECT_EQ(user_->update_bill_type(&salary), 11);  // its own parent
  SetText(salary.parent_bill_type, "");
  SetText(salary.name, "餐饮");
  EXPECT_EQ(user_->update_bill_type(&salary), 9);

  TB_BillType childless = *user_->get_ptr_bill_type()->FindById(bonus);
  childless.entity_flag = FLAG_NONE_CHILD;
  ASSERT_EQ(user_->get_ptr_bill_type()->Modify(childless), 0);
  EXPECT_EQ(AddCategory("季度奖", "奖金"), -12);
  EXPECT_EQ(AddCategory("", ""), -8);
  EXPECT_EQ(AddCategory("餐饮", "", BT_TYPE_EXPENSE), -9);

  const int32_t house = AddProject("装修", "");
  ASSERT_GT(AddProject("厨房", "装修"), 0);
  ProjectInfo moved{};
  moved.id = house;
  SetText(moved.name, "装修");
  SetText(moved.parent_project, "厨房");
  SetText(moved.bill_book, kBook);
  EXPECT_EQ(user_->update_project(&moved), 11);
  SetText(moved.parent_project, "");
  moved.t_valid_from = 200;
  moved.t_valid_to = 100;
  EXPECT_EQ(user_->update_project(&moved), 8);
  moved.t_valid_to = 300;
  EXPECT_EQ(user_->update_project(&moved), 0);

  BillBook renamed{};
  renamed.id = 999;
  SetText(renamed.name, "新账本");
  EXPECT_EQ(user_->update_bill_book(&renamed), 8);
  renamed.id = user_->get_openned_bill_book()->id;
  EXPECT_EQ(user_->update_bill_book(&renamed), 0);
  EXPECT_STREQ(user_->get_openned_bill_book()->name, "新账本");
}

// Regression: update_project moved a project to another bill book while
// its parent stayed in the open one (and add_project made one there under
// a parent of the open book): a link between two books for the session,
// which the next load undid by raising the project to the top of its book.
// A project moved away from its sub-projects or from the bills and rules
// that name it tore those ties too, and one that kept its name in a book
// holding a project of that name was stored beside it. Each is refused with
// what to change, and nothing is stored.
TEST_F(UserMasterTest, AProjectStaysInOneBookWithItsParentChildrenAndBills) {
  BillBook travel{};
  SetText(travel.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  const int32_t house = AddProject("装修", "");
  const int32_t kitchen = AddProject("厨房", "装修");
  const int32_t garden = AddProject("花园", "");
  const int32_t car = AddProject("车", "");
  const int32_t balcony = AddProject("阳台", "");
  BillRecord seeds = DefaultBill(-20);
  SetText(seeds.project, "花园");
  ASSERT_EQ(user_->add_bill_record(&seeds), 0);
  ProjectInfo travel_car{};
  SetText(travel_car.name, "车");
  SetText(travel_car.bill_book, "旅行账本");
  ASSERT_EQ(user_->add_project(&travel_car), 0);  // the travel book's own, at its top
  // Every project's name, parent and book.
  const auto projects = [this] {
    std::vector<TB_Project> all;
    user_->get_ptr_project()->GetAll(all);
    std::string text;
    for (const TB_Project& p : all) {
      text += std::string(p.name) + "<" + std::to_string(p.parent_id) + "@" + std::to_string(p.bill_book) + ",";
    }
    return text;
  };
  const std::string before = projects();

  const auto moved = [this](int32_t id, const char* name, const char* parent) {
    ProjectInfo view{};
    view.id = id;
    SetText(view.name, name);
    SetText(view.parent_project, parent);
    SetText(view.bill_book, "旅行账本");
    return user_->update_project(&view);
  };
  const struct {
    const char* what;
    std::function<int32_t()> call;
    int32_t code;
    const char* reason;
  } cases[] = {
      {"moved, its parent left behind", [&] { return moved(kitchen, "厨房", "装修"); }, 7,
       "父项目“装修”在账本“日常账本”里，项目“厨房”要放在账本“旅行账本”里，不能放在它下面：请在“账本”中选择“日常账本”，"
       "或不选父项目。"},
      {"added to another book under a parent of this one",
       [&] {
         ProjectInfo view{};
         SetText(view.name, "车库");
         SetText(view.parent_project, "装修");
         SetText(view.bill_book, "旅行账本");
         return user_->add_project(&view);
       },
       7,
       "父项目“装修”在账本“日常账本”里，项目“车库”要放在账本“旅行账本”里，不能放在它下面：请在“账本”中选择“日常账本”，"
       "或不选父项目。"},
      {"moved away from its sub-project", [&] { return moved(house, "装修", ""); }, 7,
       "项目“装修”下面还有子项目“厨房”，不能移到账本“旅行账本”：它们都在账本“日常账本”里，项目要和它们在同一个账本。"
       "请在账本“旅行账本”里另建一个项目。"},
      {"moved away from its bill", [&] { return moved(garden, "花园", ""); }, 7,
       "项目“花园”被 1 条账单使用，不能移到账本“旅行账本”：它们都在账本“日常账本”里，项目要和它们在同一个账本。"
       "请在账本“旅行账本”里另建一个项目。"},
      {"moved to a book holding its name", [&] { return moved(car, "车", ""); }, 9,
       "已经有名为“车”的项目，两个项目不能同名：请换一个名字。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), c.code);
    EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
  }
  EXPECT_EQ(projects(), before);
  Relogin();  // nor in the file
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  EXPECT_EQ(projects(), before);

  // A free project goes, at the top of the other book.
  EXPECT_EQ(moved(balcony, "阳台", ""), 0);
  Relogin();
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  const TB_Project* gone = user_->get_ptr_project()->FindById(balcony);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->bill_book, travel.id);
  EXPECT_EQ(gone->parent_id, 0);
  EXPECT_EQ(user_->get_ptr_project()->FindById(kitchen)->parent_id, house);
}

// Regression: with another bill book open, a change of a project of the
// book open before (a project page's form still showing it) was stored and
// moved the project into the open book, unasked.
TEST_F(UserMasterTest, OnlyAProjectOfTheOpenBookIsChanged) {
  BillBook travel{};
  SetText(travel.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  const int32_t balcony = AddProject("阳台", "");
  const int32_t home = user_->get_openned_bill_book()->id;
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("旅行账本"), 0);
  const struct {
    const char* what;
    const char* book;  // the book the change names
  } cases[] = {{"into the open book", "旅行账本"}, {"kept in its own book", kBook}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectInfo view{};
    view.id = balcony;
    SetText(view.name, "阳台二");
    SetText(view.bill_book, c.book);
    EXPECT_EQ(user_->update_project(&view), 7);
    EXPECT_STREQ(
        user_->get_extend_err_description(),
        "项目“阳台”属于账本“日常账本”，不在当前的账本“旅行账本”里，没有修改：请先切换到账本“日常账本”再修改它。");
  }
  Relogin();  // nor in the file
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  const TB_Project* stored = user_->get_ptr_project()->FindById(balcony);
  ASSERT_NE(stored, nullptr);
  EXPECT_STREQ(stored->name, "阳台");
  EXPECT_EQ(stored->bill_book, home);
}

// The stored bills, summed by SQLite's GROUP BY as the reference.
std::map<int32_t, std::vector<double>> SqliteTotals(const std::vector<TB_BillRecord>& bills,
                                                    const std::vector<TB_AccTransfer>& transfers) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE moves(acc INTEGER, income REAL, expense REAL, t_in REAL, t_out REAL)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO moves VALUES(?,?,?,?,?)", -1, &insert, nullptr);
  auto add = [insert](int32_t acc, double income, double expense, double t_in, double t_out) {
    sqlite3_bind_int(insert, 1, acc);
    const double values[] = {income, expense, t_in, t_out};
    for (int i = 0; i < 4; ++i) sqlite3_bind_double(insert, i + 2, values[i]);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  };
  for (const TB_BillRecord& bill : bills) {
    if ((bill.entity_flag & FLAG_IS_DELETED) != 0) continue;
    const double money = bill.money;
    add(bill.accounting_account, money > 0 ? money : 0, money > 0 ? 0 : -money, 0, 0);
  }
  for (const TB_AccTransfer& t : transfers) {
    add(t.acc_from, 0, 0, 0, t.money);
    add(t.acc_to, 0, 0, t.money, 0);
  }
  sqlite3_finalize(insert);
  std::map<int32_t, std::vector<double>> totals;
  sqlite3_stmt* sum = nullptr;
  sqlite3_prepare_v2(db, "SELECT acc, SUM(income), SUM(expense), SUM(t_in), SUM(t_out) FROM moves GROUP BY acc", -1,
                     &sum, nullptr);
  while (sqlite3_step(sum) == SQLITE_ROW) {
    for (int i = 1; i <= 4; ++i) totals[sqlite3_column_int(sum, 0)].push_back(sqlite3_column_double(sum, i));
  }
  sqlite3_finalize(sum);
  sqlite3_close(db);
  return totals;
}

void WriteBillFile(const std::vector<TB_BillRecord>& bills) {
  std::ofstream out("./acc_data/S/bill_record.dat", std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bills.data()), static_cast<std::streamsize>(bills.size() * 92));
}

TEST_F(UserMasterTest, FixAccBalanceRecomputesTheTotalsFromTheStoredBills) {
  const int32_t a = AddAccount("A", 1000);
  const int32_t b = AddAccount("B");
  const int32_t unused = AddAccount("C");
  BillRecord on_unused = DefaultBill(77);
  SetText(on_unused.accounting_account, "C");
  ASSERT_EQ(user_->add_bill_record(&on_unused), 0);
  AccTransInfo transfer{};
  SetText(transfer.acc_from, "A");
  SetText(transfer.acc_to, "B");
  for (double money : {100.0, 25.5, 0.01}) {
    transfer.money = money;
    ASSERT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  }
  EXPECT_EQ(user_->fix_acc_balance(), 6);  // this login's changes wait in its journal
  EXPECT_NE(std::string(user_->get_extend_err_description()).find("请重启后再执行该功能"), std::string::npos);
  // The reason belongs to the refused call only: the next changing call
  // starts without it.
  EXPECT_NE(user_->delete_project(987654), 0);  // no such project
  EXPECT_STREQ(user_->get_extend_err_description(), "");
  Relogin();                               // the journal is replayed into the bill file
  EXPECT_EQ(user_->fix_acc_balance(), 6);  // refused with no bill book open

  WriteBillFile({});
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  EXPECT_EQ(user_->fix_acc_balance(), 10);
  ASSERT_EQ(user_->close_bill_book(), 0);

  std::vector<TB_BillRecord> bills(10000);
  std::mt19937 random(24);
  const int32_t accounts[] = {1, a, b, 99};  // 99: a dangling id, skipped
  for (int32_t i = 0; i < 10000; ++i) {
    TB_BillRecord& bill = bills[static_cast<size_t>(i)];
    bill.id = i + 1;
    bill.project = 1;
    bill.accounting_account = accounts[random() % 4];
    bill.money = static_cast<double>(static_cast<int32_t>(random() % 200001) - 100000) / 100;
    bill.entity_flag = i % 17 == 0 ? FLAG_IS_DELETED : 0;
  }
  WriteBillFile(bills);
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  BillRecord refused = DefaultBill(0.001);
  ASSERT_EQ(user_->add_bill_record(&refused), 8);
  EXPECT_EQ(user_->fix_acc_balance(), 0);
  EXPECT_EQ(user_->get_last_err(), 8);  // the answer goes to the caller only

  std::vector<TB_AccTransfer> transfers;
  user_->get_ptr_accounting_ac()->GetAllTransfers(transfers);
  ASSERT_EQ(transfers.size(), 3u);
  auto expected = SqliteTotals(bills, transfers);
  expected[unused] = {0, 0, 0, 0};  // reset, though no bill names it now
  for (int32_t id : {1, a, b, unused}) {
    const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindById(id);
    ASSERT_NE(account, nullptr);
    const std::vector<double>& sums = expected[id];
    ASSERT_EQ(sums.size(), 4u) << id;
    EXPECT_NEAR(account->total_income, sums[0], 1e-6) << id;
    EXPECT_NEAR(account->total_expense, sums[1], 1e-6) << id;
    EXPECT_NEAR(account->transfer_in, sums[2], 1e-6) << id;
    EXPECT_NEAR(account->transfer_out, sums[3], 1e-6) << id;
    const double balance = account->initial_money + sums[0] - sums[1] + sums[2] - sums[3];
    EXPECT_NEAR(account->balance, balance, 1e-6) << id;
  }

  // Rows out of id order give the very same totals, to the bit: the bills
  // are summed in id order whatever the file's order, and the rows read
  // before the order broke are not counted twice.
  auto totals_of = [&] {
    std::vector<double> all;
    for (int32_t id : {1, a, b, unused}) {
      const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindById(id);
      all.insert(all.end(), {account->total_income, account->total_expense, account->balance});
    }
    return all;
  };
  const std::vector<double> in_order = totals_of();
  std::vector<TB_BillRecord> swapped = bills;
  std::swap(swapped[9000], swapped[9001]);  // past the first blocks of rows read
  std::vector<TB_BillRecord> shuffled = bills;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (const auto* rows : {&swapped, &shuffled}) {
    WriteBillFile(*rows);  // under the open book, which read the file before
    EXPECT_EQ(user_->fix_acc_balance(), 0);
    EXPECT_EQ(totals_of(), in_order);
  }
}

// A login told of transfers that the transfer file no longer held (one
// restored from an older copy) beside a bill file without bills, and the
// recount its box offered answered "no bills" (10): the box came back at
// every login.
TEST_F(UserMasterTest, TotalsALoginToldOfAreRecountedBesideABillFileWithoutBills) {
  const char* const transfer_file = "./acc_data/S/acc_transfer.xml";
  const int32_t a = AddAccount("A", 1000);
  const std::string without_transfers = zel_test::ReadTextFile(transfer_file);
  ASSERT_FALSE(without_transfers.empty());
  AccTransInfo transfer{};
  SetText(transfer.acc_from, "A");
  SetText(transfer.acc_to, "现金账户");
  transfer.money = 100;
  ASSERT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(transfer_file, without_transfers));

  platform::MessageBoxRecorder boxes;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("有误?  重算资金!"), std::string::npos) << boxes.Texts()[0];
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  EXPECT_EQ(user_->fix_acc_balance(), 0);
  const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindById(a);
  ASSERT_NE(account, nullptr);
  const double transfer_out = account->transfer_out;  // packed: copied
  const double balance = account->balance;
  EXPECT_EQ(transfer_out, 0);
  EXPECT_EQ(balance, 1000);
  Relogin();
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

// A set an older build kept: 临时卡 deleted under its transfers (100 from
// 现金账户, 40 back). A new account 新卡 took its id and its transfers: every
// later login said bills might be lost and the bill file should be
// restored, and 有误？重算资金! gave 新卡 60.00 it never received.
TEST_F(UserMasterTest, TransfersOfADeletedAccountPassToNoNewAccount) {
  BillRecord income = DefaultBill(500);
  ASSERT_EQ(user_->add_bill_record(&income), 0);
  const int32_t card = AddAccount("临时卡");
  ASSERT_EQ(Transfer("现金账户", "临时卡", 100), 0);
  ASSERT_EQ(Transfer("临时卡", "现金账户", 40), 0);
  ASSERT_EQ(user_->get_ptr_accounting_ac()->Delete(card), 0);  // as the older build did
  Relogin();
  platform::MessageBoxRecorder boxes;
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  const int32_t fresh = AddAccount("新卡");
  EXPECT_GT(fresh, card);
  Relogin();
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  ASSERT_EQ(user_->fix_acc_balance(), 0);
  const struct {
    const char* name;
    double income;
    double transfer_in;
    double transfer_out;
  } kTotals[] = {{"新卡", 0, 0, 0}, {"现金账户", 500, 40, 100}};
  for (const auto& t : kTotals) {
    SCOPED_TRACE(t.name);
    const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindByName(t.name);
    ASSERT_NE(account, nullptr);
    // Packed: each total copied.
    const std::vector<double> totals = {account->total_income, account->transfer_in, account->transfer_out,
                                        account->balance};
    EXPECT_EQ(totals, (std::vector<double>{t.income, t.transfer_in, t.transfer_out,
                                           t.income + t.transfer_in - t.transfer_out}));
  }
  Relogin();
  EXPECT_TRUE(boxes.Texts().empty()) << ::testing::PrintToString(boxes.Texts());
}

// The same for every record whose id others name: a person, account,
// category, project or bill book an older build deleted while bills,
// rules or projects still named it. A new record took the freed id, and
// with it the bills, rules or projects.
TEST_F(UserMasterTest, ANewRecordNeverTakesAnIdOthersStillName) {
  const int32_t book = user_->get_openned_bill_book()->id;
  BillRecord bill = DefaultBill(-8);
  SetText(bill.person, "李四");
  SetText(bill.accounting_account, "旧卡");
  SetText(bill.bill_type, "旧类别");
  const int32_t person = AddPerson("李四");
  const int32_t account = AddAccount("旧卡");
  const int32_t category = AddCategory("旧类别", "", BT_TYPE_EXPENSE);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  BillBook old_book{};
  SetText(old_book.name, "旧账本");
  ASSERT_EQ(user_->create_bill_book(&old_book), 0);
  const int32_t project = AddProject("旧项目", "");
  TB_BRAutomation rule{};
  SetText(rule.name, "月租");
  rule.project = project;
  ASSERT_EQ(user_->get_ptr_br_automation()->Add(book, &rule), 0);
  // What the older build deleted.
  ASSERT_EQ(user_->get_ptr_acc_person()->Delete(person), 0);
  ASSERT_EQ(user_->get_ptr_accounting_ac()->Delete(account), 0);
  ASSERT_EQ(user_->get_ptr_bill_type()->Delete("旧类别"), 0);
  ASSERT_EQ(user_->get_ptr_project()->Delete(book, project), 0);
  ASSERT_EQ(user_->get_ptr_bill_book()->Delete("旧账本"), 0);
  Relogin();  // the bill is in the bill file now
  ASSERT_EQ(user_->open_bill_book(kBook), 0);

  const auto create_book = [this] {
    BillBook made{};
    SetText(made.name, "新账本");
    EXPECT_EQ(user_->create_bill_book(&made), 0);
    return made.id;
  };
  // Each freed id was the largest of its kind; the list is made in order.
  const struct {
    const char* kind;
    int32_t freed;
    int32_t added;
  } kCases[] = {
      {"person of a bill", person, AddPerson("王五")},
      {"account of a bill", account, AddAccount("新卡")},
      {"category of a bill", category, AddCategory("新类别", "", BT_TYPE_EXPENSE)},
      {"project of a rule", project, AddProject("新项目", "")},
      {"bill book of a project", old_book.id, create_book()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    EXPECT_GT(c.added, c.freed);
  }
}

}  // namespace
