// The user object's bill templates and automatic rules: their checks, the
// bills a rule records for its due points, and the history that keeps a
// point from being recorded twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/testing/full_disk.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// The bills of the open book made by rule `rule`.
std::vector<TB_BillRecord> BillsOfRule(CTBBillRecord* bills, int32_t rule) {
  std::vector<TB_BillRecord> all;
  bills->GetAll(&all);
  std::vector<TB_BillRecord> made;
  for (const TB_BillRecord& bill : all) {
    if ((bill.entity_flag & FLAG_BY_AUTOMATION) != 0 && bill.create_by == rule) made.push_back(bill);
  }
  return made;
}

// User "admin" logged in with "日常账本" open.
class UserRulesTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }

  // A rule over the first person, account and project and the category of
  // its amount's kind (工资 above 0, 餐饮 otherwise), with one schedule of
  // `period` from `start` on.
  BRAutomation Rule(const char* name, double money, int32_t start, int period) {
    BRAutomation rule;
    Put(rule.name, name);
    Put(rule.person, FirstName(user_->get_ptr_acc_person()).c_str());
    Put(rule.accounting_acc, FirstName(user_->get_ptr_accounting_ac()).c_str());
    std::vector<TB_Project> projects;
    user_->get_ptr_project()->GetByBillBook(user_->get_openned_bill_book()->id, projects);
    Put(rule.project, projects.at(0).name);
    Put(rule.bill_type, money > 0 ? "工资" : "餐饮");
    rule.money = money;
    Put(rule.comment, "rent");
    BRAWorkTime work;
    work.t_from = start;
    work.t_to = start + 10 * 365 * 86400;
    work.period = static_cast<BraPeriod>(period);
    rule.vec_time_work.push_back(work);
    return rule;
  }

  template <class Table>
  static std::string FirstName(Table* table) {
    std::vector<std::decay_t<decltype(*table->FindById(0))>> all;
    table->GetAll(all);
    return all.empty() ? "" : all[0].name;
  }
};

TEST_F(UserRulesTest, RulesAreCheckedWhenStoredAndChanged) {
  const int32_t start = base::LocalNow() + 86400;
  const struct {
    const char* what;
    void (*spoil)(BRAutomation*);
    int32_t code;
  } cases[] = {
      {"valid", [](BRAutomation*) {}, 0},
      {"no name", [](BRAutomation* r) { r->name[0] = '\0'; }, 8},
      {"unknown person", [](BRAutomation* r) { Put(r->person, "nobody"); }, 8},
      {"unknown account", [](BRAutomation* r) { Put(r->accounting_acc, "nowhere"); }, 8},
      {"unknown project", [](BRAutomation* r) { Put(r->project, "nothing"); }, 8},
      {"unknown category", [](BRAutomation* r) { Put(r->bill_type, "none"); }, 8},
      {"amount 0", [](BRAutomation* r) { r->money = 0; }, 8},
      {"amount 0.009", [](BRAutomation* r) { r->money = 0.009; }, 8},
      {"amount -0.009", [](BRAutomation* r) { r->money = -0.009; }, 8},
      // No path may store an amount that is no finite number.
      {"amount -inf", [](BRAutomation* r) { r->money = -HUGE_VAL; }, 8},
      {"amount nan", [](BRAutomation* r) { r->money = std::nan(""); }, 8},
      {"no work time", [](BRAutomation* r) { r->vec_time_work.clear(); }, 8},
      // Every bill it recorded would be an income under an expense category.
      {"an income under 餐饮", [](BRAutomation* r) { r->money = 100; }, 7},
  };
  for (const auto& c : cases) {
    BRAutomation rule = Rule(c.what, -0.01, start, BRA_PERIOD_DAY);
    c.spoil(&rule);
    EXPECT_EQ(user_->add_br_automation(&rule), c.code) << c.what;
    EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen) << c.what;
    EXPECT_EQ(rule.id > 0, c.code == 0) << c.what;
  }
  CBRAutomation* rules = user_->get_ptr_br_automation();
  std::vector<TB_BRAutomation> stored;
  ASSERT_EQ(rules->GetByBillBook(user_->get_openned_bill_book()->id, &stored), 1);
  EXPECT_EQ(stored[0].create_by, 1);
  EXPECT_NE(stored[0].person, 0);

  BRAutomation again = Rule("valid", 5, start, BRA_PERIOD_DAY);
  EXPECT_EQ(user_->add_br_automation(&again), 9);
  BRAutomation second = Rule("second", 5, start, BRA_PERIOD_DAY);
  ASSERT_EQ(user_->add_br_automation(&second), 0);

  // Changing: the other rule's name, an unknown id, a small amount.
  BRAutomation change = second;
  Put(change.name, "valid");
  EXPECT_EQ(user_->update_br_automation(&change), 9);
  change = second;
  change.id = 99;
  Put(change.name, "renamed");
  EXPECT_EQ(user_->update_br_automation(&change), 8);
  change = second;
  change.money = 0.001;
  EXPECT_EQ(user_->update_br_automation(&change), 8);
  change = second;
  change.money = HUGE_VAL;
  EXPECT_EQ(user_->update_br_automation(&change), 8);
  change = second;
  change.money = -7;  // an expense under 工资
  EXPECT_EQ(user_->update_br_automation(&change), 7);
  EXPECT_NE(std::string(user_->get_extend_err_description()).find("工资"), std::string::npos);
  EXPECT_EQ(rules->FindById(second.id)->money, 5);
  change = second;
  change.money = 7;
  EXPECT_EQ(user_->update_br_automation(&change), 0);
  EXPECT_EQ(rules->FindById(second.id)->money, 7);

  EXPECT_EQ(user_->delete_br_automation(99), 10);
  EXPECT_EQ(user_->delete_br_automation(second.id), 0);
  EXPECT_EQ(rules->FindById(second.id), nullptr);
  EXPECT_EQ(user_->execute_bra_rule(second.id), 10);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen);
}

// An hourly rule that started 720 hours (and a second) ago records every
// missed hour at its first run, the 721st being the hour that has just
// begun for it, and nothing at the second run, since its next point is an
// hour away; a deleted bill's hour comes back.
TEST_F(UserRulesTest, AnHourlyRuleRecordsEachMissedHourOnce) {
  CTBBillRecord* bills = user_->get_ptr_bill_record();
  BRAutomation view = Rule("hourly", -2.5, base::LocalNow() - 720 * 3600 - 1, BRA_PERIOD_HOUR);
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  CTBAccountingAccount* accounts = user_->get_ptr_accounting_ac();
  const int32_t account = accounts->GetIdByName(view.accounting_acc);
  const double expense_before = accounts->FindById(account)->total_expense;

  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  std::vector<TB_BillRecord> made = BillsOfRule(bills, view.id);
  ASSERT_EQ(made.size(), 721u);
  for (const TB_BillRecord& bill : made) {
    EXPECT_EQ(bill.entity_flag, FLAG_BY_AUTOMATION);
    EXPECT_EQ(bill.last_modify_by, view.id);
    EXPECT_EQ(double{bill.money}, -2.5);
    EXPECT_EQ(bill.t_time % 3600, 0);
    EXPECT_STREQ(bill.comment, "【自动】- rent");
  }
  EXPECT_EQ(user_->get_ptr_br_automation()->GetLastRunCount(view.id), static_cast<int>(made.size()));
  // The account checker books every bill as it is added.
  EXPECT_NEAR(accounts->FindById(account)->total_expense - expense_before, 2.5 * made.size(), 1e-6);

  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  EXPECT_EQ(BillsOfRule(bills, view.id).size(), made.size());
  EXPECT_EQ(user_->get_ptr_br_automation()->GetLastRunCount(view.id), 0);
  // A changed rule keeps its history, so nothing is recorded again.
  view.money = -3;
  ASSERT_EQ(user_->update_br_automation(&view), 0);
  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  EXPECT_EQ(BillsOfRule(bills, view.id).size(), made.size());

  const TB_BillRecord removed = made[100];
  ASSERT_EQ(bills->Delete(removed.id), 0);
  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  const std::vector<TB_BillRecord> after = BillsOfRule(bills, view.id);
  ASSERT_EQ(after.size(), made.size());
  EXPECT_EQ(after.back().t_time, removed.t_time);
  EXPECT_GT(after.back().id, made.back().id);
}

// Every recorded bill reaches the login's journal, as a hand-entered one.
TEST_F(UserRulesTest, RecordedBillsAreJournalledAndReplayed) {
  BRAutomation view = Rule("daily", 30, base::LocalNow() - 5 * 86400 - 1, BRA_PERIOD_DAY);
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  // Opening the book runs its rules.
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  const size_t made = BillsOfRule(user_->get_ptr_bill_record(), view.id).size();
  EXPECT_EQ(made, 6u);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);

  ASSERT_EQ(finace_->close_finace(), 0);
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat").size(), made * 92);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(BillsOfRule(user_->get_ptr_bill_record(), view.id).size(), made);  // nothing twice
}

// Regression: a rule run from its editor recorded its bills but left every
// bill list and account balance of the pages as they were until the next
// start.
TEST_F(UserRulesTest, ARunPublishesItsBillsAndTheMovedBalances) {
  CGuiDataPool pool{nullptr, nullptr};
  CZELUser::SetDataPool(&pool);
  int owner = 0;
  const GuiDisplayFn ignore = [](GuiDataListener*, const MdClassDef*, void*) {};
  pool.Subscribe(&owner, ignore, MdClassOf<VEC_BillRecord>(), "Page::m_list", 0, 0);
  pool.Subscribe(&owner, ignore, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 0, 0);
  auto* list = static_cast<VEC_BillRecord*>(pool.GetData(MdClassOf<VEC_BillRecord>(), "Page::m_list"));
  auto* accounts =
      static_cast<VEC_AccountingAccount*>(pool.GetData(MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount"));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(accounts, nullptr);
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "Page::m_list", 100);
  BRAutomation view = Rule("rent", -100, base::LocalNow() - 2 * 86400 - 1, BRA_PERIOD_DAY);
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  const size_t listed_before = list->vec_bill_record.size();

  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  EXPECT_EQ(list->vec_bill_record.size(), listed_before + 3);
  const auto shown =
      std::find_if(accounts->vec_acc.begin(), accounts->vec_acc.end(),
                   [&view](const AccountingAccount& a) { return std::string(a.name) == view.accounting_acc; });
  ASSERT_NE(shown, accounts->vec_acc.end());
  EXPECT_DOUBLE_EQ(shown->total_expense, user_->get_ptr_accounting_ac()->FindById(shown->id)->total_expense);
  pool.UnsubscribeAll(&owner);
  CZELUser::SetDataPool(nullptr);
}

TEST_F(UserRulesTest, ARuleWhoseDataAreGoneRecordsNothing) {
  BRAutomation view = Rule("orphan", 8, base::LocalNow() - 3 * 86400, BRA_PERIOD_DAY);
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  CBRAutomation* rules = user_->get_ptr_br_automation();
  TB_BRAutomation stored = *rules->FindById(view.id);
  stored.person = 999;
  ASSERT_EQ(rules->Modify(stored), 0);
  EXPECT_EQ(user_->execute_bra_rule(view.id), 8);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen);
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), view.id).empty());
  // At the opening of the book such a rule is passed over in silence.
  ASSERT_EQ(user_->close_bill_book(), 0);
  EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), view.id).empty());
  // A small amount stored before it was refused is not run either.
  stored = *rules->FindById(view.id);
  stored.person = user_->get_ptr_acc_person()->GetIdByName(view.person);
  stored.money = 0.005;
  ASSERT_EQ(rules->Modify(stored), 0);
  EXPECT_EQ(user_->execute_bra_rule(view.id), 8);
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), view.id).empty());
}

// Regression: a rule of +100 under an expense category was stored, and each
// run recorded income bills under it. Such a rule is refused; one an older
// set already stored records nothing, at its run by hand or by its book.
TEST_F(UserRulesTest, ARuleOfTheOtherKindIsRefusedAndAStoredOneRecordsNothing) {
  const int32_t start = base::LocalNow() - 3 * 86400;
  BRAutomation view = Rule("交通补贴", -100, start, BRA_PERIOD_DAY);
  view.money = 100;  // under 餐饮
  EXPECT_EQ(user_->add_br_automation(&view), 7);
  EXPECT_NE(std::string(user_->get_extend_err_description()).find("支出类别"), std::string::npos);
  EXPECT_EQ(view.id, 0);
  std::vector<TB_BRAutomation> stored;
  CBRAutomation* rules = user_->get_ptr_br_automation();
  EXPECT_EQ(rules->GetByBillBook(user_->get_openned_bill_book()->id, &stored), 0);

  // As an older set holds it: straight into the rules table.
  TB_BRAutomation old{};
  Put(old.name, "交通补贴");
  old.bill_book = user_->get_openned_bill_book()->id;
  old.person = user_->get_ptr_acc_person()->GetIdByName(view.person);
  old.accounting_acc = user_->get_ptr_accounting_ac()->GetIdByName(view.accounting_acc);
  old.project = user_->get_ptr_project()->FindByName(old.bill_book, view.project)->id;
  old.bill_type = user_->get_ptr_bill_type()->GetIdByName("餐饮");
  old.money = 100;
  old.vec_time_work = view.vec_time_work;
  ASSERT_EQ(rules->Add(old.bill_book, &old), 0);
  const int32_t bills_before = user_->get_ptr_bill_record()->Count();
  EXPECT_EQ(user_->execute_bra_rule(old.id), 7);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ::testing::internal::CaptureStdout();  // the error log echoes its lines there
  const int32_t opened = user_->open_bill_book("日常账本");
  const std::string logged = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(opened, 0);
  // Regression: the opening's run recorded nothing and said nothing.
  EXPECT_NE(logged.find("rule recorded nothing at the book's opening: 交通补贴 (7 关联数据错误: "), std::string::npos)
      << logged;
  EXPECT_STREQ(user_->get_extend_err_description(), "");
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills_before);
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), old.id).empty());
  EXPECT_EQ(rules->GetLastRunCount(old.id), 0);
}

// The memo is cut to its 31 bytes before a double-byte character that
// does not fit whole.
TEST_F(UserRulesTest, TheMemoNeverEndsInHalfACharacter) {
  const struct {
    const char* comment;
    const char* memo;
  } cases[] = {
      {"一二三四五六七八九十甲乙", "【自动】- 一二三四五六七八九十"},    // 10 + 20 bytes
      {"a一二三四五六七八九十甲乙", "【自动】- a一二三四五六七八九十"},  // 10 + 21 bytes
  };
  int n = 0;
  for (const auto& c : cases) {
    BRAutomation view = Rule(("memo" + std::to_string(n++)).c_str(), 1, base::LocalNow() - 3600, BRA_PERIOD_HOUR);
    Put(view.comment, c.comment);
    ASSERT_EQ(user_->add_br_automation(&view), 0);
    ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
    const std::vector<TB_BillRecord> made = BillsOfRule(user_->get_ptr_bill_record(), view.id);
    ASSERT_FALSE(made.empty()) << c.comment;
    EXPECT_STREQ(made[0].comment, c.memo);
  }
}

TEST_F(UserRulesTest, TemplateNamesAreUniquePerUser) {
  TB_BRTemplate item;
  Put(item.name, "午饭");
  item.money = -20;
  ASSERT_EQ(user_->add_br_template(&item), 0);
  EXPECT_EQ(item.user, 1);
  TB_BRTemplate same;
  Put(same.name, "午饭");
  EXPECT_EQ(user_->add_br_template(&same), 9);
  EXPECT_EQ(user_->delete_br_template("晚饭"), 10);

  UserInfo bob;
  Put(bob.name, "bob");
  Put(bob.login_name, "bob");
  Put(bob.password, "pass1234");
  Put(bob.role, "管理员");
  Put(bob.data_profile, "全部权限");
  ASSERT_NE(user_->get_admin(), nullptr);
  ASSERT_EQ(user_->get_admin()->add_user(&bob), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "bob", "pass1234"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  TB_BRTemplate bobs;
  Put(bobs.name, "午饭");
  EXPECT_EQ(user_->add_br_template(&bobs), 0);
  EXPECT_EQ(bobs.user, bob.id);
  EXPECT_EQ(user_->delete_br_template("午饭"), 0);
  EXPECT_NE(user_->get_ptr_br_template()->FindByUserName(1, "午饭"), nullptr);  // admin's stays
}

TEST_F(UserRulesTest, RuleAndTemplateCallsNeedAnOpenBook) {
  ASSERT_EQ(user_->close_bill_book(), 0);
  TB_BRTemplate item;
  Put(item.name, "x");
  EXPECT_EQ(user_->add_br_template(&item), 6);
  BRAutomation rule;
  EXPECT_EQ(user_->add_br_automation(&rule), 6);
  EXPECT_EQ(user_->execute_bra_rule(1), 6);
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserLoggedIn);
}

// A rules file damaged while the set is open: the book still opens and
// says so, and the rules left in memory run no more (their history could
// not be saved, so the next login would record the same bills again).
TEST_F(UserRulesTest, ARulesFileDamagedBeforeABookOpensRunsNoRuleAndStaysAsItIs) {
  const char kRules[] = "./acc_data/S/br_automation.xml";
  const char kDamaged[] = "<BRASaveRoot><TB_BRAutomation id=\"1\" name=\"cut off";
  BRAutomation view = Rule("daily", 30, base::LocalNow() - 5 * 86400 - 1, BRA_PERIOD_DAY);
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);

  ASSERT_TRUE(zel_test::WriteTextFile(kRules, kDamaged));
  platform::MessageBoxRecorder boxes;
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find(kRules), std::string::npos);
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), view.id).empty());
  EXPECT_EQ(user_->execute_bra_rule(view.id), 15);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(boxes.Texts().size(), 1u);  // told once
  EXPECT_TRUE(BillsOfRule(user_->get_ptr_bill_record(), view.id).empty());
  EXPECT_EQ(user_->update_br_automation(&view), 15);
  EXPECT_EQ(zel_test::ReadTextFile(kRules), kDamaged);
}

// Regression: a rule of a second book naming the default project was stored
// with the first book's project of that name, so its bills landed there.
TEST_F(UserRulesTest, ARuleTakesItsProjectFromItsOwnBook) {
  ASSERT_EQ(user_->close_bill_book(), 0);
  BillBook second{};
  Put(second.name, "第二账本");
  ASSERT_EQ(user_->create_bill_book(&second), 0);
  ASSERT_EQ(user_->open_bill_book("第二账本"), 0);
  const int32_t book = user_->get_openned_bill_book()->id;
  const TB_Project* own = user_->get_ptr_project()->FindByName(book, "日常项目");
  ASSERT_NE(own, nullptr);
  const int32_t own_id = own->id;
  BRAutomation view = Rule("daily", 30, base::LocalNow() - 86400 - 1, BRA_PERIOD_DAY);
  Put(view.project, "日常项目");
  ASSERT_EQ(user_->add_br_automation(&view), 0);
  EXPECT_EQ(user_->get_ptr_br_automation()->FindById(view.id)->project, own_id);
  ASSERT_EQ(user_->execute_bra_rule(view.id), 0);
  const std::vector<TB_BillRecord> made = BillsOfRule(user_->get_ptr_bill_record(), view.id);
  ASSERT_FALSE(made.empty());
  for (const TB_BillRecord& bill : made) EXPECT_EQ(bill.project, own_id);
}

// On a full disk a template or rule save answered 15, yet the refused ones
// stayed in memory: the next save of their file wrote them, the next login
// showed them, and adding one again was refused as taken.
TEST_F(UserRulesTest, ARefusedTemplateOrRuleIsAbsentAfterTheNextLogin) {
  const int32_t start = base::LocalNow() + 86400;  // nothing due
  auto named_template = [](const char* name) {
    TB_BRTemplate item;
    Put(item.name, name);
    return item;
  };
  TB_BRTemplate breakfast = named_template("早饭");
  BRAutomation rent = Rule("房租", 30, start, BRA_PERIOD_MONTH);
  ASSERT_EQ(user_->add_br_template(&breakfast), 0);
  ASSERT_EQ(user_->add_br_automation(&rent), 0);
  TB_BRTemplate lunch = named_template("午饭");
  BRAutomation salary = Rule("工资", 30, start, BRA_PERIOD_MONTH);
  zel_test::FullDisk::Install("br_");
  EXPECT_EQ(user_->add_br_template(&lunch), 15);
  EXPECT_EQ(user_->add_br_automation(&salary), 15);
  zel_test::FullDisk::Remove();
  // Space again: the next save of each file.
  TB_BRTemplate supper = named_template("晚饭");
  BRAutomation water = Rule("水电", 30, start, BRA_PERIOD_MONTH);
  ASSERT_EQ(user_->add_br_template(&supper), 0);
  ASSERT_EQ(user_->add_br_automation(&water), 0);

  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  std::vector<TB_BRTemplate> templates;
  user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, templates);
  std::vector<std::string> template_names;
  for (const TB_BRTemplate& item : templates) template_names.push_back(item.name);
  EXPECT_EQ(template_names, (std::vector<std::string>{"早饭", "晚饭"}));
  std::vector<TB_BRAutomation> rules;
  user_->get_ptr_br_automation()->GetByBillBook(user_->get_openned_bill_book()->id, &rules);
  std::vector<std::string> rule_names;
  for (const TB_BRAutomation& rule : rules) rule_names.push_back(rule.name);
  EXPECT_EQ(rule_names, (std::vector<std::string>{"房租", "水电"}));
  EXPECT_EQ(user_->add_br_template(&lunch), 0);
  EXPECT_EQ(user_->add_br_automation(&salary), 0);
}

}  // namespace
