// The user object's published views: the lists each publishing step
// writes, the bill lists and their conversions, the page heads, the tables
// lent to the data provider and the start-up registration.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"

namespace {

using zel_test::UserTest;

// A window listening to one item: counts the times it is told of a change.
struct Window {
  // Raised by CountNotification. A test compares it with the exact number of publishings it
  // expects, so a list published twice fails as surely as one not published at all.
  int notified = 0;
};

// The window comes back through the listener's owner pointer, which Listen set at subscription.
// The type and the item are ignored, so one Window may listen to several items and add up all
// their notifications, as the page head test does with five.
void CountNotification(GuiDataListener* listener, const MdClassDef*, void*) {
  ++static_cast<Window*>(listener->owner)->notified;
}

// The user object publishing into a pool of its own, logged in, with the
// windows that subscribe to the items a bill book shows.
class UserViewsTest : public UserTest {
 protected:
  // The pool is set before a test logs in, so what the login itself publishes lands in pool_ too.
  // The setter is static and works for the class rather than for one user object; the start-up
  // test uses that to take the pool away again.
  void SetUp() override {
    UserTest::SetUp();
    CZELUser::SetDataPool(&pool_);
  }

  // Returns the stored item itself, not a copy: a test writes its filter or id into it before
  // publishing and reads the lists from the same pointer afterwards. The result is used without a
  // null check, so the item has to exist once Subscribe returns.
  template <class Type>
  Type* Listen(const char* name, Window* window) {
    pool_.Subscribe(window, &CountNotification, MdClassOf<Type>(), name, 0, 0);
    return static_cast<Type*>(pool_.GetData(MdClassOf<Type>(), name));
  }
  template <class Type>
  Type* Data(const char* name) {
    return static_cast<Type*>(pool_.GetData(MdClassOf<Type>(), name));
  }

  // A bill of the default book's project, account and person.
  static TB_BillRecord Bill(double money, int32_t bill_type, int32_t t_time) {
    // The zeroed record leaves the id at 0; the number comes later, from the table's Add or from
    // WriteBillFile.
    TB_BillRecord bill{};
    bill.project = 1;
    bill.accounting_account = 1;
    bill.person = 1;
    bill.bill_type = bill_type;
    bill.money = money;
    bill.t_time = t_time;
    return bill;
  }
  // Adds the bill through the open book's table.
  void AddBill(double money, int32_t bill_type) {
    TB_BillRecord bill = Bill(money, bill_type, 1000);
    // This changes the table directly instead of going through add_bill_record, so the tests that
    // use it call the refresh they need themselves.
    EXPECT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0);
  }
  // Writes bill_record.dat with `bills` (ids from 1), as a replay leaves it.
  static void WriteBillFile(std::vector<TB_BillRecord> bills) {
    // Ids follow the position: bills of 5 and 7 become ids 1 and 2. The vector is taken by value,
    // so the caller's bills keep their own ids.
    for (size_t i = 0; i < bills.size(); ++i) bills[i].id = static_cast<int32_t>(i + 1);
    // The file is the bare array of records with no header, and truncation replaces whatever it
    // held. Every test that uses this writes the file before it opens the book, so that the bills
    // are there to be loaded.
    std::ofstream("./acc_data/S/bill_record.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bills.data()),
               static_cast<std::streamsize>(bills.size() * sizeof(bills[0])));
  }

  CGuiDataPool pool_{nullptr, nullptr};
};

// The windows subscribe before the login, so their counts cover both calls: the login must leave
// the accounts window at 0, and opening the book must bring every window to exactly 1.
TEST_F(UserViewsTest, OpeningABookPublishesEveryListOnce) {
  Window accounts, other_accounts, categories, combo, rules, bills, account_page;
  auto* account_list = Listen<VEC_AccountingAccount>("VEC_AccountingAccount", &accounts);
  auto* other_account_list = Listen<VEC_AccountingAccount>("CDlgTransfer::Accounts", &other_accounts);
  auto* category_list = Listen<VEC_BillType>("VEC_BillType", &categories);
  auto* combo_list = Listen<ComboBillType>("CDlgAddBillRecordSingle::ComboBillType", &combo);
  // Publishing replaces only the vector of categories. This value is set to show below that the
  // list's own kind survives it.
  combo_list->bt_type = 65;
  Listen<VEC_BRAutomation>("VEC_BRAutomation", &rules);
  auto* bill_list = Listen<VEC_BillRecord>("CDlgRecentlyBillRecord::m_ListBillRecord", &bills);
  // The filter belongs to the list: each refresh reads it to select the bills and does not write
  // it, so it has to be set before the book opens.
  bill_list->filter.max_cnt = 100;
  auto* head = Listen<FmtRsSingleAcc>("账户-1", &account_page);
  // The page is matched to its record by this id. The number in the item's name plays no part in
  // the lookup or the sums.
  head->id = 1;

  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_STREQ(Data<CompanyInfo>("CompanyInfo")->name, "我的公司");
  ASSERT_EQ(Data<VEC_UserInfo>("VEC_UserInfo")->vec_user_info.size(), 1u);
  EXPECT_STREQ(Data<VEC_UserInfo>("VEC_UserInfo")->vec_user_info[0].name, "张三");
  EXPECT_STREQ(Data<VEC_UserInfo>("VEC_UserInfo")->vec_user_info[0].password, "");
  ASSERT_EQ(Data<VEC_BillBook>("VEC_BillBook")->vec_bill_book.size(), 1u);
  // The login's steps publish the company, the users and the bill books. Accounts wait until a
  // book is opened.
  EXPECT_EQ(accounts.notified, 0);

  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  // Each step writes its items in one batch, and refreshing the bill lists clears
  // bill_lists_stale_, so the hook at the end of the call does not publish them again. A count of
  // 2 would mean that one of these no longer holds.
  for (const Window* window : {&accounts, &other_accounts, &categories, &combo, &rules, &bills, &account_page}) {
    EXPECT_EQ(window->notified, 1);
  }
  EXPECT_TRUE(Data<LogContext>("LogContext")->b_is_bill_book_open);
  ASSERT_EQ(Data<VEC_AccPerson>("VEC_AccPerson")->vec_acc_person.size(), 1u);
  EXPECT_STREQ(Data<VEC_AccPerson>("VEC_AccPerson")->vec_acc_person[0].name, "张三");
  // The accounts go to every item of the list type, whatever its name, so a dialog's own list is
  // filled just like the main one.
  for (const VEC_AccountingAccount* list : {account_list, other_account_list}) {
    ASSERT_EQ(list->vec_acc.size(), 1u);
    EXPECT_STREQ(list->vec_acc[0].name, "现金账户");
  }
  // Every category list gets both trees, income first, whatever its kind.
  for (const std::vector<BillType>* list : {&category_list->vec_bill_type, &combo_list->vec_bill_type}) {
    ASSERT_EQ(list->size(), 2u);
    EXPECT_STREQ((*list)[0].name, "工资");
    EXPECT_STREQ((*list)[1].name, "餐饮");
  }
  EXPECT_EQ(combo_list->bt_type, 65);
  ASSERT_EQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project.size(), 1u);
  EXPECT_STREQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project[0].name, "日常项目");
  EXPECT_TRUE(pool_.HasData(MdClassOf<VEC_BRTemplate>(), "VEC_BRTemplate"));
  EXPECT_TRUE(bill_list->vec_bill_record.empty());
  // The head is written even without bills: no bill passes the account test, so the sums keep
  // their initial 0 while the name and icon are still set.
  EXPECT_STREQ(head->name, "现金账户");
  EXPECT_EQ(head->icon_path, "./pic/__single_head.png");
  EXPECT_EQ(head->d_income, 0);

  // Closing keeps the closed book's projects; a book created with none
  // open publishes an empty project list, with one open that book's.
  ASSERT_EQ(user_->close_bill_book(), 0);
  EXPECT_FALSE(Data<LogContext>("LogContext")->b_is_bill_book_open);
  // The closing step returns 0 and so names no project step after it, which leaves the last
  // published list in place.
  EXPECT_EQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project.size(), 1u);
  BillBook travel{};
  std::snprintf(travel.name, sizeof(travel.name), "%s", "旅行");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  EXPECT_EQ(Data<VEC_BillBook>("VEC_BillBook")->vec_bill_book.size(), 2u);
  EXPECT_TRUE(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project.empty());
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  BillBook work{};
  std::snprintf(work.name, sizeof(work.name), "%s", "工作");
  ASSERT_EQ(user_->create_bill_book(&work), 0);
  EXPECT_EQ(Data<VEC_BillBook>("VEC_BillBook")->vec_bill_book.size(), 3u);
  // The project list follows open_book_, and creating a book does not open it, so the list still
  // shows the one project of the book opened above.
  ASSERT_EQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project.size(), 1u);
  EXPECT_STREQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project[0].name, "日常项目");
}

// Counts the conversions the bill lists ask for.
class CountingProvider : public CBRDataProvider {
 public:
  // Both overrides count and then call the real conversion, so the lists filled through this
  // provider can be checked for content as well.
  void FillBillRecord(const TB_BillRecord& bill, BillRecord* out) const override {
    ++bills;
    CBRDataProvider::FillBillRecord(bill, out);
  }
  void FillDisBillRecord(const BillRecord& bill, DisBillRecord* out) const override {
    ++colours;
    CBRDataProvider::FillDisBillRecord(bill, out);
  }
  // The conversions are const and the provider is passed by const reference, so the counters must
  // be mutable.
  mutable int bills = 0;
  mutable int colours = 0;
};

// A profile that may not view accounts or bills gets them as empty lists
// and as no table.
TEST_F(UserViewsTest, KindsTheProfileMayNotViewArePublishedEmpty) {
  // Accounts and bills get the right to add without the right to view. Categories, books and
  // projects keep the right to view and show that only the hidden kinds come out empty.
  ChangeProfile([](TB_DataProfile* profile) {
    profile->b_is_admin = false;
    profile->right_acc = RIGHT_ADD;
    profile->right_bill_record = RIGHT_ADD;
    profile->right_bill_type = profile->right_bill_book = profile->right_project = RIGHT_VEIW;
  });
  // With two bills in the file, an empty bill list can only come from the missing right, not from
  // a lack of bills.
  WriteBillFile({Bill(5, 1, 1000), Bill(7, 1, 2000)});
  Window accounts, bills;
  auto* account_list = Listen<VEC_AccountingAccount>("VEC_AccountingAccount", &accounts);
  auto* bill_list = Listen<VEC_BillRecord>("CDlgRecentlyBillRecord::m_ListBillRecord", &bills);
  bill_list->filter.max_cnt = 100;

  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  // Hidden does not mean skipped: the step clears the records and still publishes, so the window
  // is told once and any older content would be replaced.
  EXPECT_EQ(accounts.notified, 1);
  EXPECT_TRUE(account_list->vec_acc.empty());
  EXPECT_TRUE(bill_list->vec_bill_record.empty());
  EXPECT_EQ(Data<VEC_ProjectInfo>("VEC_ProjectInfo")->vec_project.size(), 1u);
  const UserTableHandles* handles = user_->get_provide_handle();
  // A hidden table is handed out as a null pointer, so code that uses the handles must check for
  // it.
  EXPECT_EQ(handles->accounts, nullptr);
  EXPECT_NE(handles->projects, nullptr);
  EXPECT_NE(handles->persons, nullptr);  // persons are never hidden
}

TEST_F(UserViewsTest, OverlappingListsConvertEachBillOncePerRefresh) {
  constexpr int kBills = 5000;
  std::vector<TB_BillRecord> bills;
  // Times rise with the position, so file order, id order and time order agree, and the first and
  // last bills of a selection are unambiguous.
  for (int i = 0; i < kBills; ++i) bills.push_back(Bill(i % 2 == 0 ? 10 : -3, 2, 1000 + i));
  WriteBillFile(bills);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), kBills);
  VEC_BillRecord first, last;  // the first 4,000 and the last 3,000 bills
  first.filter.max_cnt = 4000;
  last.filter.max_cnt = 3000;
  last.filter.b_back_range = true;
  // The null entry counts towards the 3 passed below; the filling must skip it and go on to the
  // list behind it.
  VEC_BillRecord* lists[] = {&first, nullptr, &last};

  for (int refresh = 0; refresh < 2; ++refresh) {
    CountingProvider provider;
    static_cast<CZELUserImpl*>(user_)->FillBillRecordLists(lists, 3, provider);
    // The lists hold 4000 + 3000 = 7000 entries, but bills 2001 to 4000 are in both, so 5000
    // conversions are enough. The overload that takes a provider uses a cache that lives for one
    // call only, which is why the second pass converts all 5000 again instead of none.
    EXPECT_EQ(provider.bills, kBills);
    EXPECT_EQ(provider.colours, kBills);
  }
  ASSERT_EQ(first.vec_bill_record.size(), 4000u);
  ASSERT_EQ(last.vec_bill_record.size(), 3000u);
  ASSERT_EQ(last.vec_dis_br.size(), 3000u);
  // The last 3000 of 5000 bills begin after the first 2000, at the bill with index 2000 in the
  // other list. A back range picks from the end but still lists forwards.
  EXPECT_EQ(last.vec_bill_record.front().id, first.vec_bill_record[2000].id);  // forward order
  // The colours are sorted by id apart from the bills, so the two vectors need not run in
  // parallel. The strict comparison also rules out an id listed twice.
  for (size_t i = 1; i < last.vec_dis_br.size(); ++i) ASSERT_LT(last.vec_dis_br[i - 1].id, last.vec_dis_br[i].id);
  const BillRecord& shown = last.vec_bill_record.back();
  EXPECT_STREQ(shown.accounting_account, "现金账户");
  EXPECT_STREQ(shown.project, "日常项目");
  EXPECT_STREQ(shown.bill_type, "餐饮");
  EXPECT_EQ(shown.type, 1);
  EXPECT_EQ(last.vec_dis_br.back().id, shown.id);

  // The refresh of the pool rebuilds every list once, in one batch.
  Window window;
  auto* listed = Listen<VEC_BillRecord>("CDlgAddBillRecordSingle::m_ListBillRecord", &window);
  listed->filter.max_cnt = 10;
  listed->filter.b_back_range = true;
  // The flag is read from the settings at each fill and copied into every list, so a change shows
  // at the next refresh without a new login.
  user_->get_ptr_user_cfg()->b_br_show_color = true;
  user_->RefreshBillRecordViews();
  EXPECT_EQ(window.notified, 1);
  ASSERT_EQ(listed->vec_bill_record.size(), 10u);
  EXPECT_EQ(listed->vec_bill_record.back().id, shown.id);
  EXPECT_TRUE(listed->b_show_color);
}

// Refills keep the conversions of unchanged bills; a change of a name or
// colour a list shows, or of the bill itself, must still show at the next
// refill.
TEST_F(UserViewsTest, ARefillShowsEveryChangedNameColourAndBill) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  Window window;
  auto* list = Listen<VEC_BillRecord>("Page::m_list", &window);
  list->filter.max_cnt = 10;
  AddBill(-3, 2);
  // The cases below reach the bill by id 1, so the first bill added must have received that id.
  const int32_t bill_id = user_->get_ptr_bill_record()->FindById(1) != nullptr ? 1 : 0;
  ASSERT_EQ(bill_id, 1);
  user_->RefreshBillRecordViews();
  ASSERT_EQ(list->vec_bill_record.size(), 1u);

  // The cases run in order on the same records and their changes add up: the person's new name and
  // the account's new colour are checked again after the loop. Each change goes through a table,
  // whose change callback has to drop the kept conversions; the test only asks for the refill.
  const struct {
    const char* what;
    void (*change)(CZELUser* user);
    bool (*shown)(const BillRecord& view, const DisBillRecord& colours);
  } cases[] = {
      {"person renamed",
       [](CZELUser* u) {
         TB_AccPerson person = *u->get_ptr_acc_person()->FindById(1);
         std::snprintf(person.name, sizeof person.name, "%s", "李四");
         ASSERT_EQ(u->get_ptr_acc_person()->Modify(person), 0);
       },
       [](const BillRecord& v, const DisBillRecord&) { return std::string(v.person) == "李四"; }},
      {"account's colour",
       [](CZELUser* u) {
         const TB_AccountingAccount a = *u->get_ptr_accounting_ac()->FindById(1);
         // Only the colour differs from the stored record. ForgetShownBillsOnChange keeps the
         // conversions when both name and colour are equal, so this case fails if the colour is
         // left out of that comparison.
         ASSERT_EQ(u->get_ptr_accounting_ac()->Modify(a.id, a.person, a.name, a.type, a.image, 0x123456,
                                                      a.initial_money, a.comment, 1),
                   0);
       },
       [](const BillRecord&, const DisBillRecord& c) { return c.cor_acc == 0x123456; }},
      {"category renamed",
       [](CZELUser* u) {
         TB_BillType category = *u->get_ptr_bill_type()->FindById(2);
         std::snprintf(category.name, sizeof category.name, "%s", "外卖");
         ASSERT_EQ(u->get_ptr_bill_type()->Modify(category), 0);
       },
       [](const BillRecord& v, const DisBillRecord&) { return std::string(v.bill_type) == "外卖"; }},
      {"project's colour",
       [](CZELUser* u) {
         TB_Project project = *u->get_ptr_project()->FindById(1);
         project.color = 0x654321;
         ASSERT_EQ(u->get_ptr_project()->Modify(project), 0);
       },
       [](const BillRecord&, const DisBillRecord& c) { return c.cor_project == 0x654321; }},
      {"the bill itself",
       [](CZELUser* u) {
         // A changed bill does not clear the cache: the callback returns early for bills, and the
         // cache has to notice by the bill's content that its kept conversion is out of date.
         TB_BillRecord bill = *u->get_ptr_bill_record()->FindById(1);
         std::snprintf(bill.comment, sizeof bill.comment, "%s", "changed");
         ASSERT_EQ(u->get_ptr_bill_record()->Modify(bill), 0);
       },
       [](const BillRecord& v, const DisBillRecord&) { return std::string(v.comment) == "changed"; }},
  };
  for (const auto& c : cases) {
    c.change(user_);
    user_->RefreshBillRecordViews();
    ASSERT_EQ(list->vec_bill_record.size(), 1u) << c.what;
    EXPECT_TRUE(c.shown(list->vec_bill_record[0], list->vec_dis_br[0])) << c.what;
  }
  // A bill booked on the account changes its totals only: the list still
  // shows the account as it is.
  AddBill(-4, 2);
  user_->RefreshBillRecordViews();
  ASSERT_EQ(list->vec_bill_record.size(), 2u);
  EXPECT_EQ(list->vec_dis_br[0].cor_acc, 0x123456);
  // The new bill is converted for the first time here and must take the person's present name.
  EXPECT_STREQ(list->vec_bill_record[1].person, "李四");
}

// Regression: the bills the rules recorded as a book opened reached the
// bill lists and the account totals only at a later refresh (an hourly
// rule's bills at the next login).
TEST_F(UserViewsTest, ABookOpensWithTheBillsItsRulesRecordedInItsLists) {
  Window accounts, bills;
  auto* account_list = Listen<VEC_AccountingAccount>("VEC_AccountingAccount", &accounts);
  auto* bill_list = Listen<VEC_BillRecord>("CDlgAddBillRecordSingle::m_ListBillRecord", &bills);
  bill_list->filter.max_cnt = 100;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  BRAutomation rule;  // daily, its first three points past
  std::snprintf(rule.name, sizeof rule.name, "%s", "房租");
  std::snprintf(rule.person, sizeof rule.person, "%s", "张三");
  std::snprintf(rule.accounting_acc, sizeof rule.accounting_acc, "%s", "现金账户");
  std::snprintf(rule.project, sizeof rule.project, "%s", "日常项目");
  std::snprintf(rule.bill_type, sizeof rule.bill_type, "%s", "餐饮");
  rule.money = -10;
  BRAWorkTime work;
  // The start lies 72 - 1 = 71 hours back, so the daily points fall 71, 47 and 23 hours ago and
  // the next one an hour ahead. That hour keeps the count at three even if the test runs slowly.
  work.t_from = base::LocalNow() - 3 * 86400 + 3600;
  work.t_to = work.t_from + 30 * 86400;
  work.period = BRA_PERIOD_DAY;
  rule.vec_time_work.push_back(work);
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(account_list->vec_acc.size(), 1u);
  // Taken with the book closed, before the rule has recorded anything, as the base for the
  // comparison after reopening.
  const double balance = account_list->vec_acc[0].balance;

  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 3);
  // The table holding three bills is not enough: the list published by the same opening must hold
  // them too, with no further refresh.
  EXPECT_EQ(bill_list->vec_bill_record.size(), 3u);
  ASSERT_EQ(account_list->vec_acc.size(), 1u);
  // Three bills of -10 each lower the published balance by 30.
  EXPECT_DOUBLE_EQ(account_list->vec_acc[0].balance, balance - 30);
}

// Regression: a renamed category, account, person or project kept its old
// name in every bill list (and the rules') until the next login, so a form
// filled from a list sent a name no record had.
TEST_F(UserViewsTest, EveryBillListShowsARenamedRecordAtOnce) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  Window bills, rules;
  auto* bill_list = Listen<VEC_BillRecord>("CDlgAddBillRecordSingle::m_ListBillRecord", &bills);
  bill_list->filter.max_cnt = 10;
  auto* rule_list = Listen<VEC_BRAutomation>("VEC_BRAutomation", &rules);
  BillRecord bill{};
  std::snprintf(bill.person, sizeof bill.person, "%s", "张三");
  std::snprintf(bill.accounting_account, sizeof bill.accounting_account, "%s", "现金账户");
  std::snprintf(bill.project, sizeof bill.project, "%s", "日常项目");
  std::snprintf(bill.bill_type, sizeof bill.bill_type, "%s", "餐饮");
  bill.money = -5;
  bill.t_time = 1700000000;
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  BRAutomation rule;
  std::snprintf(rule.name, sizeof rule.name, "%s", "房租");
  std::snprintf(rule.person, sizeof rule.person, "%s", bill.person);
  std::snprintf(rule.accounting_acc, sizeof rule.accounting_acc, "%s", bill.accounting_account);
  std::snprintf(rule.project, sizeof rule.project, "%s", bill.project);
  std::snprintf(rule.bill_type, sizeof rule.bill_type, "%s", bill.bill_type);
  rule.money = -10;
  BRAWorkTime work;
  // A start one day ahead keeps the rule from recording bills, so the bill list stays at one entry
  // and index 0 is the bill added above.
  work.t_from = base::LocalNow() + 86400;  // nothing due
  work.t_to = work.t_from + 86400;
  work.period = BRA_PERIOD_DAY;
  rule.vec_time_work.push_back(work);
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  ASSERT_EQ(bill_list->vec_bill_record.size(), 1u);
  ASSERT_EQ(rule_list->vec_bra.size(), 1u);

  const CBRDataProvider provider;
  // The renames capture the provider and the fixture, hence std::function instead of plain
  // function pointers. They go through the user object's update calls because the republishing
  // hangs on the end of such a call: the name change marks the lists stale, and OnChangingCallEnd
  // then publishes the bills and the rules.
  const struct {
    const char* what;
    std::function<int32_t()> rename;  // through the user object, as its page does
    std::function<std::string(const BillRecord&)> bill_shows;
    std::function<std::string(const BRAutomation&)> rule_shows;
  } cases[] = {
      {"category",
       [&] {
         BillType view{};
         // The view is filled from the stored record and only its name is changed, so the update
         // sends the other fields back as they were. The lookup uses the old name, so this rename
         // can run only once.
         provider.FillBillType(*user_->get_ptr_bill_type()->FindByName("餐饮"), &view);
         std::snprintf(view.name, sizeof view.name, "%s", "外卖");
         return user_->update_bill_type(&view);
       },
       [](const BillRecord& b) { return std::string(b.bill_type); },
       [](const BRAutomation& r) { return std::string(r.bill_type); }},
      {"account",
       [&] {
         AccountingAccount view{};
         provider.FillAccountingAccount(*user_->get_ptr_accounting_ac()->FindByName("现金账户"), &view);
         std::snprintf(view.name, sizeof view.name, "%s", "外卖");
         return user_->update_accounting_ac(&view);
       },
       [](const BillRecord& b) { return std::string(b.accounting_account); },
       [](const BRAutomation& r) { return std::string(r.accounting_acc); }},
      {"person",
       [&] {
         AccPerson view{};
         provider.FillAccPerson(*user_->get_ptr_acc_person()->FindById(1), &view);
         std::snprintf(view.name, sizeof view.name, "%s", "外卖");
         return user_->update_acc_person(&view);
       },
       [](const BillRecord& b) { return std::string(b.person); },
       [](const BRAutomation& r) { return std::string(r.person); }},
      {"project",
       [&] {
         ProjectInfo view{};
         provider.FillProjectInfo(*user_->get_ptr_project()->FindById(1), &view);
         std::snprintf(view.name, sizeof view.name, "%s", "外卖");
         std::snprintf(view.bill_book, sizeof view.bill_book, "%s", "日常账本");
         return user_->update_project(&view);
       },
       [](const BillRecord& b) { return std::string(b.project); },
       [](const BRAutomation& r) { return std::string(r.project); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(c.rename(), 0);
    // No refresh is called between the rename and these checks; the update alone must have brought
    // both lists up to date.
    ASSERT_EQ(bill_list->vec_bill_record.size(), 1u);
    EXPECT_EQ(c.bill_shows(bill_list->vec_bill_record[0]), "外卖");
    ASSERT_EQ(rule_list->vec_bra.size(), 1u);
    EXPECT_EQ(c.rule_shows(rule_list->vec_bra[0]), "外卖");
  }
  // A bill added publishes its lists once, as before.
  const int published = bills.notified;
  // By now all four names in this entry are the new one. Adding a copy of it succeeds only if the
  // names a list shows are names that records really have.
  BillRecord again = bill_list->vec_bill_record[0];  // by the names it has now
  again.id = 0;
  ASSERT_EQ(user_->add_bill_record(&again), 0);
  // Neither a new bill nor its account's changed total marks the lists stale, so the hook at the
  // end of the call adds no second publishing to that of the call itself.
  EXPECT_EQ(bills.notified, published + 1);
}

TEST_F(UserViewsTest, PageHeadsSumTheBillsOfTheirRecordAndItsDescendants) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  TB_BillType lunch{};
  lunch.parent_id = 2;
  lunch.type = 65;
  std::snprintf(lunch.name, sizeof(lunch.name), "%s", "午餐");
  // Add writes the new id back into lunch; the bills below need it, so the category has to be
  // added first.
  ASSERT_EQ(user_->get_ptr_bill_type()->Add(&lunch), 0);
  // Not above 0.001: an expense. No change stores such an amount now; an
  // older set's file may hold one.
  WriteBillFile({Bill(0.001, lunch.id, 1000)});
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  AddBill(10, 1);
  AddBill(-5, 2);
  AddBill(-2, lunch.id);

  // One window listens to all five heads. Four refreshes make five notifications, since the
  // category refresh covers two pages in its batch.
  Window window;
  auto* account = Listen<FmtRsSingleAcc>("账户-1", &window);
  account->id = 1;
  auto* person = Listen<FmtRsSinglePerson>("人员-1", &window);
  person->id = 1;
  auto* project = Listen<FmtRsSingleProject>("项目-1", &window);
  project->id = 1;
  auto* dining = Listen<FmtRsSingleBillType>("科目-2", &window);
  dining->id = 2;
  auto* gone = Listen<FmtRsSingleBillType>("科目-99", &window);
  gone->id = 99;
  // An old name is put in place to show that the refresh wipes the name of a page whose record is
  // gone.
  std::snprintf(gone->name, sizeof(gone->name), "%s", "旧名");
  user_->RefreshSingleAccountPages();
  user_->RefreshSinglePersonPages();
  user_->RefreshSingleBillTypePages();
  user_->RefreshSingleProjectPages();

  EXPECT_EQ(window.notified, 5);
  EXPECT_STREQ(account->name, "现金账户");
  EXPECT_DOUBLE_EQ(account->d_income, 10);
  // The bills of 0.001, -5 and -2 add up to -6.999. The small positive amount counts here because
  // only amounts above 0.001 go to the income, which stays at 10.
  EXPECT_DOUBLE_EQ(account->d_expense, -6.999);
  EXPECT_STREQ(person->name, "张三");
  EXPECT_DOUBLE_EQ(person->d_expense, -6.999);
  EXPECT_STREQ(project->name, "日常项目");
  EXPECT_DOUBLE_EQ(project->d_income, 10);
  EXPECT_STREQ(dining->name, "餐饮");
  // Category 2 gathers its own -5 and the -2 and 0.001 of its child. The 10 belongs to category 1
  // and stays out. A category head carries this single total in place of separate income and
  // expense.
  EXPECT_DOUBLE_EQ(dining->d_total, -6.999);
  EXPECT_STREQ(gone->name, "");
  // For a missing category the set of wanted ids falls back to the id itself, 99. No bill names
  // it, so the total is 0.
  EXPECT_EQ(gone->d_total, 0);
}

TEST_F(UserViewsTest, TheProviderAnswersFromTheCurrentUsersTables) {
  // The tables are lent before anyone logs in, so the provider has a block to read from as soon as
  // the user object exists.
  ASSERT_NE(PublishedBRDataTables(), nullptr);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  const CBRDataProvider provider;
  ASSERT_NE(provider.FindUserById(1), nullptr);
  EXPECT_EQ(provider.GetOpenBillBookId(), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  // The same provider object gives a new answer here: the lent block points at the user's open
  // book instead of copying it, so opening and closing show through without publishing the tables
  // again.
  EXPECT_EQ(provider.GetOpenBillBookId(), user_->get_openned_bill_book()->id);
  ASSERT_EQ(user_->close_bill_book(), 0);
  EXPECT_EQ(provider.GetOpenBillBookId(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  EXPECT_EQ(PublishedBRDataTables(), nullptr);  // the user object is gone
  // The object went with close_finace, so the fixture's pointer must not be left dangling.
  user_ = nullptr;
}

TEST_F(UserViewsTest, StartUpMakesTheUserObjectThatPublishesIntoThePool) {
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  // With the pool taken away, the login data found in pool_ at the end proves that the
  // registration set the pool again.
  CZELUser::SetDataPool(nullptr);
  ZelSystemHooks hooks;
  // A do-nothing function that serves as a marker: finding the same pointer after the registration
  // shows that the hook was left alone.
  hooks.end_process = [](int) {};
  SetZelSystemHooks(hooks);

  RegisterZelUserAtStartup(&pool_);
  EXPECT_EQ(GetZelSystemHooks().make_user, &MakeZelUser);
  EXPECT_EQ(GetZelSystemHooks().end_process, hooks.end_process);  // the others stay
  ASSERT_EQ(finace_->open_finace("S"), 0);
  // Opening the set makes a new user object through the registered hook. The fixture takes it over
  // in place of the one closed above.
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  ASSERT_NE(user_, nullptr);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NE(Data<LogContext>("LogContext"), nullptr);
  EXPECT_TRUE(Data<LogContext>("LogContext")->b_is_login);
}

}  // namespace
