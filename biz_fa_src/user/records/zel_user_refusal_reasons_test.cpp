// Refusals only the user object can explain say why in
// get_extend_err_description, keep their result codes, and change nothing:
// a transfer of more than the source account holds, a bill or rule naming
// no record of this book, a taken name, a loop in a tree, a record in use,
// a file not written, a template without a name.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/testing/journal_faults.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

using zel_test::DefaultBill;
using zel_test::SetText;

// Each test works in a fresh login with the book 日常账本 open. The pattern is to make a call that
// must be refused, compare its code, read the words it left through Reason(), and then check that
// the records are as before.
class UserRefusalReasonsTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  // Holds the words of the latest call, so it must be read before the next one. It is empty after
  // a success, and after a refusal that has only its code to show.
  std::string Reason() { return user_->get_extend_err_description(); }
  // Read by copy: the stored account is packed.
  double Balance(const char* name) { return user_->get_ptr_accounting_ac()->FindByName(name)->balance; }
  // A daily rule from tomorrow on the default person, account, project and
  // category.
  static BRAutomation Rule(const char* name) {
    // Starting a day ahead keeps the rule from being due while the test runs, so it adds no bills
    // that would upset a comparison of the set.
    const int32_t tomorrow = base::LocalNow() + 86400;
    return zel_test::DefaultRule(name, -100, tomorrow, tomorrow + 365 * 86400);
  }
  // What the set holds, in words: the names (and parents) of every record,
  // and every bill.
  std::string SetState() {
    // Two calls are compared as plain text, so a record added, removed, renamed or listed in
    // another order makes them differ. Projects and rules cover the open book, and templates the
    // user logged in.
    std::string state;
    std::vector<TB_AccPerson> persons;
    user_->get_ptr_acc_person()->GetAll(persons);
    for (const TB_AccPerson& r : persons) state += std::string(r.name) + ",";
    std::vector<TB_AccountingAccount> accounts;
    user_->get_ptr_accounting_ac()->GetAll(accounts);
    for (const TB_AccountingAccount& r : accounts) state += std::string(r.name) + ",";
    std::vector<TB_BillType> categories;
    user_->get_ptr_bill_type()->GetAll(categories);
    // The parent id is written after the name, so a category moved under another parent shows even
    // though its name is the same.
    for (const TB_BillType& r : categories) state += std::string(r.name) + "<" + std::to_string(r.parent_id) + ",";
    std::vector<TB_Project> projects;
    user_->get_ptr_project()->GetByBillBook(user_->get_openned_bill_book()->id, projects);
    for (const TB_Project& r : projects) state += std::string(r.name) + "<" + std::to_string(r.parent_id) + ",";
    std::vector<TB_BillBook> books;
    user_->get_ptr_bill_book()->GetAll(books);
    for (const TB_BillBook& r : books) state += std::string(r.name) + ",";
    std::vector<TB_BRAutomation> rules;
    user_->get_ptr_br_automation()->GetByBillBook(user_->get_openned_bill_book()->id, &rules);
    for (const TB_BRAutomation& r : rules) state += std::string(r.name) + ",";
    std::vector<TB_BRTemplate> templates;
    user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, templates);
    for (const TB_BRTemplate& r : templates) state += std::string(r.name) + ",";
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    for (const TB_BillRecord& b : bills) {
      // The time of change is part of the text, so a bill written again with equal values can
      // still show. snprintf never writes past the 96 bytes.
      char text[96];
      std::snprintf(text, sizeof text, "%d:%d/%d/%d/%d/%.2f/%d,", b.id, b.project, b.person, b.accounting_account,
                    b.bill_type, b.money, b.t_last_modify);
      state += text;
    }
    return state;
  }
};

TEST_F(UserRefusalReasonsTest, ATransferOfMoreThanTheAccountHoldsSaysHowMuchItHolds) {
  AccountingAccount bank{};
  SetText(bank.name, "银行账户");
  // The opening money is the balance the transfers below are measured against. Of 100.00 at least
  // 0.01 must stay, so 99.99 is the most that can leave.
  bank.initial_money = 100;
  ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  AccountingAccount purse{};
  SetText(purse.name, "零钱包");
  // Exactly the amount that must stay behind, so nothing can leave: 0.01 less 0.01 is 0. This
  // brings out the second wording, which names no largest amount.
  purse.initial_money = 0.01;
  ASSERT_EQ(user_->add_accounting_ac(&purse), 0);
  const struct {
    const char* from;
    const char* to;
    double money;
    int32_t code;
    const char* reason;
  } kCases[] = {
      {"银行账户", "现金账户", 100, 8,
       "转出账户“银行账户”只有 100.00，转账后账户里至少要留下 0.01，这次最多能转出 99.99：请填写较小的金额。"},
      {"零钱包", "现金账户", 0.01, 8, "转出账户“零钱包”只有 0.01，转账后账户里至少要留下 0.01，现在不能从它转出。"},
      // Refusals the transfer form catches first keep the code's own text.
      {"银行账户", "银行账户", 10, 8, ""},
      {"银行账户", "现金账户", 0, 8, ""},
      {"银行账户", "无此账户", 10, 10, ""},
  };
  // The cases share the two accounts and run in order, which works only because each is refused
  // and leaves the balances alone.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    AccTransInfo request{};
    SetText(request.acc_from, c.from);
    SetText(request.acc_to, c.to);
    request.money = c.money;
    EXPECT_EQ(user_->transfer_accounting_ac(&request), c.code);
    EXPECT_EQ(Reason(), c.reason);
  }
  // Still the opening amounts after five refused transfers. The exact comparison holds because no
  // sum was ever taken from or added to them.
  EXPECT_EQ(Balance("银行账户"), 100);
  EXPECT_EQ(Balance("零钱包"), 0.01);
  std::vector<TB_AccTransfer> transfers;
  EXPECT_EQ(user_->get_ptr_accounting_ac()->GetAllTransfers(transfers), 0);
}

TEST_F(UserRefusalReasonsTest, ABillWithTheProjectOfAnotherBookNamesThatBook) {
  ProjectInfo repairs{};
  SetText(repairs.name, "装修");
  SetText(repairs.bill_book, "日常账本");
  ASSERT_EQ(user_->add_project(&repairs), 0);
  // Built with the default project's name while 日常账本 is open, but added only after the switch, so
  // the name is looked up in the book open at that time.
  BillRecord kept = DefaultBill(-5);
  BillBook trip{};
  SetText(trip.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&trip), 0);
  // The open book is closed before the other one is opened.
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("旅行账本"), 0);
  ASSERT_EQ(user_->add_bill_record(&kept), 0);  // the new book's own 日常项目
  // Taken before the refused update, to show afterwards that the bill was not moved to the other
  // project.
  const int32_t kept_project = user_->get_ptr_bill_record()->FindById(kept.id)->project;

  const std::string reason =
      "项目“装修”属于账本“日常账本”，不在当前的账本“旅行账本”里：请在“项目”中选择当前账本的项目。";
  BillRecord bill = DefaultBill(-10);
  SetText(bill.project, "装修");
  EXPECT_EQ(user_->add_bill_record(&bill), 8);
  EXPECT_EQ(Reason(), reason);
  // The copy carries the id that add_bill_record wrote into kept, so the update finds the stored
  // bill and the project is the only thing wrong with it.
  BillRecord changed = kept;
  SetText(changed.project, "装修");
  EXPECT_EQ(user_->update_bill_record(&changed), 8);
  EXPECT_EQ(Reason(), reason);
  // Only the bill kept is there: the refused add stored none.
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(user_->get_ptr_bill_record()->FindById(kept.id)->project, kept_project);

  // A project no book has is not in this one either.
  SetText(bill.project, "无此项目");
  EXPECT_EQ(user_->add_bill_record(&bill), 8);
  EXPECT_EQ(Reason(), "项目“无此项目”不在当前的账本“旅行账本”里：请在“项目”中选择当前账本的项目。");
}

// Regression: these refusals answered only their code's general text
// ("关联数据错误", "错误的参数", "重复的数据，禁止接受", "出现树形环路"), which
// named neither the field or record at fault nor what to change. Each now
// says both, keeps its code and stores nothing; a refusal the object knows
// nothing more of keeps the code's own text.
TEST_F(UserRefusalReasonsTest, EachRefusalNamesItsCauseAndTheWayOn) {
  // The records up to rent are what the cases run into: a project used by one bill, a category
  // with a child, and names that are already taken. Each add is asserted, since a missing record
  // would make a later case fail for the wrong reason.
  ProjectInfo repairs{};
  SetText(repairs.name, "装修");
  SetText(repairs.bill_book, "日常账本");
  ASSERT_EQ(user_->add_project(&repairs), 0);
  BillRecord in_repairs = DefaultBill(-5);
  SetText(in_repairs.project, "装修");
  ASSERT_EQ(user_->add_bill_record(&in_repairs), 0);
  AccPerson li{};
  SetText(li.name, "李四");
  ASSERT_EQ(user_->add_acc_person(&li), 0);
  BillType breakfast{};
  SetText(breakfast.name, "早餐");
  // Puts 早餐 under the existing 餐饮, the link the loop case needs.
  SetText(breakfast.parent_bill_type, "餐饮");
  breakfast.type = BT_TYPE_EXPENSE;
  ASSERT_EQ(user_->add_bill_type(&breakfast), 0);
  TB_BRTemplate lunch{};
  SetText(lunch.name, "午饭");
  ASSERT_EQ(user_->add_br_template(&lunch), 0);
  BRAutomation rent = Rule("房租");
  ASSERT_EQ(user_->add_br_automation(&rent), 0);
  // The id of the category that the category cases change. It is looked up by name because the set
  // came with this category and no add returned its id.
  const int32_t food = user_->get_ptr_bill_type()->GetIdByName("餐饮");

  using Call = std::function<int32_t()>;
  // Makes a call that adds a good bill with one thing spoiled, so the refusal can only come from
  // that field. The inner lambda copies spoil, because it runs long after bill_with has returned.
  // The spoilers capture nothing, which lets them convert to a plain function pointer.
  auto bill_with = [this](void (*spoil)(BillRecord*)) {
    return [this, spoil] {
      BillRecord bill = DefaultBill(-8);
      spoil(&bill);
      return user_->add_bill_record(&bill);
    };
  };
  auto rule_with = [this](void (*spoil)(BRAutomation*)) {
    return [this, spoil] {
      // 水费 is a name no rule has, so the name is not refused unless the case itself spoils it.
      BRAutomation rule = Rule("水费");
      spoil(&rule);
      return user_->add_br_automation(&rule);
    };
  };
  // Every view made here has the id of 餐饮, so each call is an update of that one category with
  // another name or parent.
  auto category = [food](const char* name, const char* parent) {
    BillType view{};
    view.id = food;
    SetText(view.name, name);
    SetText(view.parent_bill_type, parent);
    view.type = BT_TYPE_EXPENSE;
    return view;
  };
  // The calls are only stored here and run in the loop below. They capture the records above by
  // reference, so these must stay unchanged until then. An empty reason means that the refusal
  // adds no words of its own.
  const struct {
    const char* what;
    Call call;
    int32_t code;
    const char* reason;
  } kCases[] = {
      {"a project in use deleted", [&] { return user_->delete_project(repairs.id); }, 7,
       "项目“装修”被 1 条账单使用，不能删除。请先把这些账单改用别的项目，或删除它们。"},
      {"a bill without a project", bill_with([](BillRecord* b) { SetText(b->project, ""); }), 8,
       "还没有选择项目：请在“项目”中选择当前账本“日常账本”的项目。"},
      {"a bill naming an account renamed since",
       bill_with([](BillRecord* b) { SetText(b->accounting_account, "银行卡"); }), 8,
       "账户“银行卡”已经没有了（可能已改名或删除）：请在“账户”中重新选择。"},
      {"a bill without an account", bill_with([](BillRecord* b) { SetText(b->accounting_account, ""); }), 8,
       "还没有选择账户：请在“账户”中选择一个账户。"},
      {"a bill without a person", bill_with([](BillRecord* b) { SetText(b->person, ""); }), 8,
       "还没有选择人员：请在“人员”中选择一个人员。"},
      {"a bill naming no category", bill_with([](BillRecord* b) { SetText(b->bill_type, "夜宵"); }), 8,
       "科目“夜宵”已经没有了（可能已改名或删除）：请在“科目”中重新选择。"},
      {"a bill below 0.01", bill_with([](BillRecord* b) { b->money = -0.004; }), 8,
       "金额至少是 0.01：请在“金额”中填写要记的金额。"},
      {"a bill changed to no project",
       [&] {
         // Copied from the stored bill with its id, so only the missing project can be refused.
         BillRecord changed = in_repairs;
         SetText(changed.project, "");
         return user_->update_bill_record(&changed);
       },
       8, "还没有选择项目：请在“项目”中选择当前账本“日常账本”的项目。"},
      {"a person renamed to a taken name",
       [&] {
         AccPerson renamed = li;
         // 张三 is not added in this test; it comes with the new set, as do 现金账户 and 日常项目 used
         // below.
         SetText(renamed.name, "张三");
         return user_->update_acc_person(&renamed);
       },
       9, "已经有名为“张三”的人员，两个人员不能同名：请换一个名字。"},
      {"a person added under a taken name",
       [&] {
         AccPerson again{};
         SetText(again.name, "李四");
         return user_->add_acc_person(&again);
       },
       9, "已经有名为“李四”的人员，两个人员不能同名：请换一个名字。"},
      {"an account added under a taken name",
       [&] {
         AccountingAccount again{};
         SetText(again.name, "现金账户");
         return user_->add_accounting_ac(&again);
       },
       9, "已经有名为“现金账户”的账户，两个账户不能同名：请换一个名字。"},
      {"a category renamed to a taken name",
       [&] {
         // The name belongs to the child 早餐, a record with another id, so update_bill_type_act
         // stops at the name before it looks at the tree.
         BillType renamed = category("早餐", "");
         return user_->update_bill_type(&renamed);
       },
       9, "已经有名为“早餐”的类别，两个类别不能同名：请换一个名字。"},
      {"a category as its own parent",
       [&] {
         // Name and parent are both 餐饮. The name is its own and passes; the parent is the category
         // itself, so the wording without a second category is expected.
         BillType looped = category("餐饮", "餐饮");
         return user_->update_bill_type(&looped);
       },
       11, "类别“餐饮”不能作它自己的父科目：请在“父科目”中选择别的类别，或不选父科目。"},
      {"a category under its child",
       [&] {
         // 早餐 has 餐饮 as its parent, so the new link would close a ring of two. The words name the
         // lower category first.
         BillType looped = category("餐饮", "早餐");
         return user_->update_bill_type(&looped);
       },
       11, "类别“早餐”在类别“餐饮”下面，不能作它的父科目：请在“父科目”中选择别的类别，或不选父科目。"},
      {"a project renamed to a taken name",
       [&] {
         ProjectInfo renamed = repairs;
         SetText(renamed.name, "日常项目");
         return user_->update_project(&renamed);
       },
       9, "已经有名为“日常项目”的项目，两个项目不能同名：请换一个名字。"},
      {"a project as its own parent",
       [&] {
         ProjectInfo looped = repairs;
         SetText(looped.parent_project, "装修");
         return user_->update_project(&looped);
       },
       11, "项目“装修”不能作它自己的父项目：请在“父项目”中选择别的项目，或不选父项目。"},
      {"a bill book under a taken name",
       [&] {
         BillBook again{};
         SetText(again.name, "日常账本");
         return user_->create_bill_book(&again);
       },
       9, "已经有名为“日常账本”的账本，两个账本不能同名：请换一个名字。"},
      {"a template under a taken name",
       [&] {
         TB_BRTemplate again = lunch;
         // The copy carries the id given to lunch. Cleared, it is a new template whose only fault
         // is the name.
         again.id = 0;
         return user_->add_br_template(&again);
       },
       9, "已经有名为“午饭”的模板，两个模板不能同名：请换一个名字。"},
      {"a rule under a taken name", rule_with([](BRAutomation* r) { SetText(r->name, "房租"); }), 9,
       "已经有名为“房租”的自动记账规则，两个自动记账规则不能同名：请换一个名字。"},
      {"a rule renamed to a taken name",
       [&] {
         BRAutomation renamed = Rule("水费");
         // The id must differ from that of rent, or the rule would merely be keeping its own name.
         renamed.id = rent.id + 1;
         SetText(renamed.name, "房租");
         return user_->update_br_automation(&renamed);
       },
       9, "已经有名为“房租”的自动记账规则，两个自动记账规则不能同名：请换一个名字。"},
      {"a rule without a name", rule_with([](BRAutomation* r) { SetText(r->name, ""); }), 8,
       "规则需要一个名字：请填写规则的名字。"},
      {"a rule naming an account renamed since",
       rule_with([](BRAutomation* r) { SetText(r->accounting_acc, "银行卡"); }), 8,
       "账户“银行卡”已经没有了（可能已改名或删除）：请在“账户”中重新选择。"},
      {"a rule without a time", rule_with([](BRAutomation* r) { r->vec_time_work.clear(); }), 8,
       "规则还没有有效时间段：请在“规则有效时间段”中添加一个时间段。"},
      // Nothing more is known: the code's own text.
      {"a person no longer there",
       [&] {
         AccPerson gone = li;
         // No person has this id. The name is still that of li, yet the expected answer is the
         // plain code 8 and not a taken name.
         gone.id = 99;
         return user_->update_acc_person(&gone);
       },
       8, ""},
      {"a bill no longer there", [&] { return user_->delete_bill_record(999); }, 8, ""},
  };
  // Taken once, after all the setup. Each case is held against this same state, so a change made
  // by one case also shows in the ones after it.
  const std::string before = SetState();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // The call runs first, since Reason() answers for the latest one. Because nothing is changed,
    // later cases can go on using the project that the first case tried to delete.
    EXPECT_EQ(c.call(), c.code);
    EXPECT_EQ(Reason(), c.reason);
    EXPECT_EQ(SetState(), before);
  }
}

// The file a change could not write is named: the login's journal on a
// full disk (its first change opens it), the rule file whose place a folder
// took.
TEST_F(UserRefusalReasonsTest, AChangeThatCannotBeSavedNamesTheFile) {
  AccPerson li{};
  SetText(li.name, "李四");
  // Installed after the login and the opening of the book, so these are not disturbed, and removed
  // right after the one call, so later changes can be saved again.
  zel_test::JournalFaults::Install(zel_test::JournalFaults::kEvery);
  const int32_t added = user_->add_acc_person(&li);
  zel_test::JournalFaults::Remove();
  EXPECT_EQ(added, 15);
  const std::string reason = Reason();
  // rfind with position 0 tests for a prefix. The beginning and the end of the words are checked
  // apart, because the journal's file name between them is not fixed.
  EXPECT_EQ(reason.rfind("文件“./acc_data/S/", 0), 0u) << reason;
  EXPECT_NE(reason.find(".act”写不进去，这次更改没有保存"), std::string::npos) << reason;
  // The person must be gone from memory too, or the set would show a record that was never saved.
  EXPECT_EQ(user_->get_ptr_acc_person()->FindByName("李四"), nullptr);

  BRAutomation rent = Rule("房租");
  ASSERT_EQ(user_->add_br_automation(&rent), 0);
  const char* rule_file = "./acc_data/S/br_automation.xml";
  // Removing the file also proves that adding the rule had written it, since remove fails when
  // nothing is there.
  ASSERT_EQ(std::remove(rule_file), 0);
  // A folder under the file's name can't be written as a file, whatever rights the test runs with,
  // which changed file permissions would not ensure.
  ASSERT_EQ(mkdir(rule_file, 0700), 0);
  EXPECT_EQ(user_->delete_br_automation(rent.id), 15);
  EXPECT_EQ(Reason(), std::string("文件“") + rule_file +
                          "”写不进去，这次更改没有保存：请检查磁盘是否已满、这个文件和它的文件夹能否写入，然后再试。");
  // The rule is still found, so the failed save did not leave it deleted in memory alone.
  EXPECT_NE(user_->get_ptr_br_automation()->FindById(rent.id), nullptr);
  // rmdir takes only an empty folder, so this also shows that nothing was left inside it.
  ASSERT_EQ(rmdir(rule_file), 0);
}

// A login refused for its name and one refused for its password say the
// same: the words never tell which login names the set has.
TEST_F(UserRefusalReasonsTest, AWrongNameAndAWrongPasswordAreToldAlike) {
  // SetUp has logged in already, so the book is closed and the user logged out before login can be
  // tried again, in that order.
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  // The first three have the right name with a wrong, an empty and a wrongly cased password; the
  // fourth has the right password under an unknown name; the last has neither. All five must give
  // code 2 and one and the same text.
  const struct {
    const char* name;
    const char* password;
  } kCases[] = {{"admin", "wrong"}, {"admin", ""}, {"admin", "PW"}, {"nobody", "pw"}, {"", ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.password);
    EXPECT_EQ(user_->login(nullptr, c.name, c.password), 2);
    EXPECT_EQ(Reason(),
              "用户名或密码不对，没有登录：请检查用户名和密码（密码区分大小写，请留意大写锁定和输入法），"
              "并确认选择的账务是对的。");
  }
  // The right pair still works after five refusals, and the success clears the words the last one
  // left.
  EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(Reason(), "");
}

// Regression: a template named "" was stored and listed as a blank row.
TEST_F(UserRefusalReasonsTest, ATemplateWithoutANameIsRefused) {
  // Zeroed, so the name is empty. The money is filled in to leave the name as the thing to refuse.
  TB_BRTemplate unnamed{};
  unnamed.money = -8;
  EXPECT_EQ(user_->add_br_template(&unnamed), 8);
  EXPECT_EQ(Reason(), "模板需要一个名字：请填写模板的名字。");
  std::vector<TB_BRTemplate> mine;
  EXPECT_EQ(user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine), 0);
}

}  // namespace
