// The user object's quick statistics, checked against SQLite's sums of the
// same bills, and the report and backup calls that are not provided.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "base/time/time_calc.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/testing/bill_file_fixture.h"

namespace {

// The list controls of these tests are their state keys.
const char* KeyOfList(const CDataListCtrl* list) { return reinterpret_cast<const char*>(list); }
// Carries the address of the key text in a control pointer, which KeyOfList turns back. The
// pointer is never used as a control, but the text must live for as long as the key may be read
// through it.
CDataListCtrl* ListNamed(const char* key) { return reinterpret_cast<CDataListCtrl*>(const_cast<char*>(key)); }

// One expected row: the month's first second in UTC, then the sums and the counts. Expenses keep
// their sign, so their sum is zero or below.
struct MonthSum {
  int64_t month;
  double income, expense;
  int64_t incomes, expenses;
};

// SQLite's monthly sums of `bills` (income above 0, the rest expense) over
// the categories and projects kept.
std::vector<MonthSum> SqliteMonthSums(const std::vector<TB_BillRecord>& bills, const std::string& where) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "CREATE TABLE bills(project INTEGER, bill_type INTEGER, money REAL, t_time INTEGER)", nullptr,
               nullptr, nullptr);
  // One transaction around all inserts; otherwise SQLite would commit each of the 100,000 rows by
  // itself.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO bills VALUES(?,?,?,?)", -1, &insert, nullptr);
  for (const TB_BillRecord& b : bills) {
    sqlite3_bind_int(insert, 1, b.project);
    sqlite3_bind_int(insert, 2, b.bill_type);
    sqlite3_bind_double(insert, 3, b.money);
    sqlite3_bind_int(insert, 4, b.t_time);
    sqlite3_step(insert);
    // A stepped statement must be reset before it can be bound and run again. The old bindings
    // survive the reset, but all four are overwritten in the next round.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  // Each time is cut to the start of its month in UTC: a bill of 10 June 2020 falls under
  // 1590969600, 1 June 00:00. A comparison yields 1 or 0, so SUM(money > 0) counts rows. An amount
  // of exactly 0 counts as an expense and adds nothing to the sum.
  const std::string sql =
      "SELECT CAST(strftime('%s', t_time, 'unixepoch', 'start of month') AS INTEGER) AS m,"
      " SUM(CASE WHEN money > 0 THEN money ELSE 0 END), SUM(CASE WHEN money > 0 THEN 0 ELSE money END),"
      " SUM(money > 0), SUM(money <= 0) FROM bills WHERE " +
      where + " GROUP BY m ORDER BY m";
  std::vector<MonthSum> sums;
  sqlite3_stmt* query = nullptr;
  // The condition comes from the caller as text, so a mistake in it shows up here with SQLite's
  // own message.
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  while (sqlite3_step(query) == SQLITE_ROW) {
    // The columns are read in the order of MonthSum's fields, and the rows arrive oldest month
    // first, which lets the test compare by index.
    sums.push_back({sqlite3_column_int64(query, 0), sqlite3_column_double(query, 1), sqlite3_column_double(query, 2),
                    sqlite3_column_int64(query, 3), sqlite3_column_int64(query, 4)});
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return sums;
}

// User "admin" logged in with a data pool in place and the list keys known.
class UserStatsTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    CZELUser::SetDataPool(&pool_);
    // Without this function no list has a key, and a quick-sum request would only be stored, with
    // no item filled.
    CZELUser::SetListStateKeyFn(&KeyOfList);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  }
  void TearDown() override {
    // The function is kept outside the user object, so it would otherwise stay set for later
    // tests.
    CZELUser::SetListStateKeyFn(nullptr);
    UserTest::TearDown();
  }

  CGuiDataPool pool_{nullptr, nullptr};
};

// 100,000 random bills over ten years, in the book's project and one of
// another book, summed by month and compared with SQLite's GROUP BY.
TEST_F(UserStatsTest, MonthlySumsEqualSqlitesOverTheSameBills) {
  // The book is opened only to learn its project id, then closed, so that the bill file can be
  // replaced and is read afresh at the next opening.
  std::vector<int32_t> projects;
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  user_->get_ptr_project()->GetIdsOfBillBook(user_->get_openned_bill_book()->id, projects);
  const int32_t project = projects.at(0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  // A fixed seed, so that a failure can be repeated.
  std::mt19937 random(24);
  std::uniform_int_distribution<int32_t> when(base::MakeTime(2015, 1, 1, 0, 0, 0), base::MakeTime(2025, 1, 1, 0, 0, 0));
  // Whole cents from -500.00 to 500.00, zero included, so both sides must agree on where an amount
  // of 0 belongs.
  std::uniform_int_distribution<int32_t> cents(-50000, 50000);
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 100000; ++id) {
    // Every tenth bill goes to a project outside the book: 10,000 of the 100,000.
    TB_BillRecord bill =
        zel_test::MakeBill(id, id % 10 == 0 ? project + 100 : project, when(random), cents(random) / 100.0);
    bills.push_back(bill);
  }
  ASSERT_TRUE(zel_test::WriteBytes("./acc_data/S/bill_record.dat", zel_test::BillBytes(bills)));
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  // The 10,000 bills of the other project are not counted in the open book.
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 90000);

  View_QuickSummary request;
  request.list_type = 9;
  request.list_ctrl = ListNamed("CDlgStat::m_list");
  // Out of order on purpose: the call sorts the caller's own filter in place, which is checked
  // after it.
  request.filter.vec_bill_type = {9, 3, 1, 5, 7, 11};
  request.filter.vec_project = {project};
  user_->set_view_quick_sum(&request);
  EXPECT_EQ(request.filter.vec_bill_type, (std::vector<int32_t>{1, 3, 5, 7, 9, 11}));

  const auto* months =
      static_cast<VEC_MonthSummaryBase*>(pool_.GetData(MdClassOf<VEC_MonthSummaryBase>(), "CDlgStat::m_list"));
  ASSERT_NE(months, nullptr);
  // The same project and categories as in the request, applied to all 100,000 bills, so SQLite has
  // to leave out the other project's bills by itself.
  const std::vector<MonthSum> want =
      SqliteMonthSums(bills, "project = " + std::to_string(project) + " AND bill_type IN (1, 3, 5, 7, 9, 11)");
  ASSERT_EQ(months->vec_summary.size(), want.size());
  // Ten years of twelve months. This keeps the comparison from passing on two empty results.
  ASSERT_EQ(want.size(), 120u);
  for (size_t i = 0; i < want.size(); ++i) {
    const MonthSummaryBase& got = months->vec_summary[i];
    EXPECT_EQ(got.t_month, want[i].month) << i;
    // Floating-point sums depend on the order of addition, so they get a small tolerance; the
    // counts below must match exactly.
    EXPECT_NEAR(got.d_income, want[i].income, 1e-6) << i;
    EXPECT_NEAR(got.d_expense, want[i].expense, 1e-6) << i;
    EXPECT_EQ(got.count[0], want[i].incomes) << i;
    EXPECT_EQ(got.count[1], want[i].expenses) << i;
  }
  const auto* stored =
      static_cast<View_QuickSummary*>(pool_.GetData(MdClassOf<View_QuickSummary>(), "View_QuickSummary"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->list_type, 9);
  // Compares the pointers only: the stored request refers to the same list as the caller's.
  EXPECT_EQ(stored->list_ctrl, request.list_ctrl);
  EXPECT_EQ(stored->filter.vec_bill_type, request.filter.vec_bill_type);
}

TEST_F(UserStatsTest, EachListTypeFillsItsOwnItem) {
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  std::vector<int32_t> projects;
  user_->get_ptr_project()->GetIdsOfBillBook(user_->get_openned_bill_book()->id, projects);
  for (int i = 0; i < 3; ++i) {
    TB_BillRecord bill{};
    bill.project = projects.at(0);
    bill.person = 1;
    bill.bill_type = 2;  // 餐饮
    bill.money = -(i + 1);
    // The three bills fall on 10 January, 10 June and 10 November 2020. That makes three days,
    // three months and three quarters (first, second and fourth), but two half-years, as January
    // and June share one, and a single year.
    bill.t_time = base::MakeTime(2020, 1 + i * 5, 10, 0, 0, 0);
    ASSERT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0);
  }
  // Stored under the name the type 1 case will use, and far above three, so the limit does not cut
  // the bill list's rows.
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "L1", 100);
  View_QuickSummary request;
  request.filter.vec_bill_type = {2};
  request.filter.vec_project = {projects.at(0)};
  request.filter.person = 1;
  const struct {
    int32_t list_type;
    const MdClassDef* type;
    size_t rows;
  } cases[] = {
      {1, MdClassOf<VEC_BillRecord>(), 3},
      {8, MdClassOf<VEC_DaySummaryBase>(), 3},
      {9, MdClassOf<VEC_MonthSummaryBase>(), 3},
      {10, MdClassOf<VEC_QuarterSummaryBase>(), 3},
      {11, MdClassOf<VEC_HalfYearSummaryBase>(), 2},
      {12, MdClassOf<VEC_YearSummaryBase>(), 1},
      {42, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Each case gets a name of its own, such as "L8", so that rows left by an earlier case cannot
    // be taken for its result. The string lives until the end of the pass, beyond the lookups that
    // use it.
    const std::string key = "L" + std::to_string(c.list_type);
    request.list_type = c.list_type;
    request.list_ctrl = ListNamed(key.c_str());
    user_->set_view_quick_sum(&request);
    const auto* stored =
        static_cast<View_QuickSummary*>(pool_.GetData(MdClassOf<View_QuickSummary>(), "View_QuickSummary"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->list_type, c.list_type);  // stored whatever the type
    // Type 42 matches no kind of list: the request is stored, but there is no item to look at.
    if (c.type == nullptr) continue;
    void* item = pool_.GetData(c.type, key.c_str());
    ASSERT_NE(item, nullptr) << c.list_type;
    // Every one of these items holds one vector only, or (the bill list)
    // shows its rows in vec_bill_record.
    size_t rows = 0;
    if (c.list_type == 1) {
      const auto* list = static_cast<VEC_BillRecord*>(item);
      rows = list->vec_bill_record.size();
      EXPECT_EQ(list->filter.person, 1);
      // A set that is not empty reaches the list's filter unchanged.
      EXPECT_EQ(list->filter.vec_bill_type, std::vector<int32_t>{2});
    } else if (c.list_type == 8) {
      rows = static_cast<VEC_DaySummaryBase*>(item)->vec_summary.size();
    } else if (c.list_type == 9) {
      rows = static_cast<VEC_MonthSummaryBase*>(item)->vec_summary.size();
    } else if (c.list_type == 10) {
      rows = static_cast<VEC_QuarterSummaryBase*>(item)->vec_summary.size();
    } else if (c.list_type == 11) {
      rows = static_cast<VEC_HalfYearSummaryBase*>(item)->vec_summary.size();
    } else {
      rows = static_cast<VEC_YearSummaryBase*>(item)->vec_summary.size();
    }
    EXPECT_EQ(rows, c.rows) << c.list_type;
  }
}

// Each unprovided call answers 1 of its own, never an earlier result, and
// the object goes on working.
TEST_F(UserStatsTest, ReportAndBackupCallsAreNotProvided) {
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  using Change = int32_t (*)(CZELUser*);
  // Lambdas without captures convert to plain function pointers, so one loop can run all the
  // calls. The argument 7 is arbitrary, as the handlers ignore it.
  const Change changes[] = {
      [](CZELUser* u) { return u->run_simple_report(7); },
      [](CZELUser* u) { return u->run_complex_report(7); },
      [](CZELUser* u) { return u->save_simple_report(7); },
      [](CZELUser* u) { return u->save_complex_report(7); },
      [](CZELUser* u) { return u->delete_simple_report(7); },
      [](CZELUser* u) { return u->delete_complex_report(7); },
      [](CZELUser* u) { return u->update_simple_report(7); },
      [](CZELUser* u) { return u->update_complex_report(7); },
      [](CZELUser* u) { return u->make_back_up(7); },
      [](CZELUser* u) { return u->create_snapshot(7); },
      [](CZELUser* u) { return u->delete_snapshot(7); },
      [](CZELUser* u) { return u->roll_back_from_backup(7); },
      [](CZELUser* u) { return u->roll_back_from_snapshot(7); },
      [](CZELUser* u) { return u->export_to_file(7); },
      [](CZELUser* u) { return u->import_from_file(7); },
  };
  for (Change change : changes) {
    // Leaves 10 as the last result, so a call that merely passed on the earlier code would return
    // 10 and not 1.
    EXPECT_EQ(user_->execute_bra_rule(99), 10);  // a different failure first
    EXPECT_EQ(change(user_), 1);
    // The failure must bring the object back to the state with an open book, or the next call in
    // the loop could not be made.
    EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen);
  }
  using Value = void* (*)(CZELUser*);
  const Value values[] = {
      [](CZELUser* u) { return u->get_all_simple_report(7); },
      [](CZELUser* u) { return u->get_all_complex_report(7); },
      [](CZELUser* u) { return u->find_simple_report_by_name(7); },
      [](CZELUser* u) { return u->find_complex_report_by_name(7); },
  };
  for (Value value : values) {
    EXPECT_EQ(user_->execute_bra_rule(99), 10);
    // Null alone would also fit an empty answer, so the code is checked as well.
    EXPECT_EQ(value(user_), nullptr);
    EXPECT_EQ(user_->get_last_err(), 1);
    EXPECT_EQ(user_->GetRunner()->GetState(), kUserBookOpen);
  }
  // An ordinary change after all the failures must still succeed and return 0.
  TB_BRTemplate item;
  std::snprintf(item.name, sizeof(item.name), "%s", "after");
  EXPECT_EQ(user_->add_br_template(&item), 0);
}

}  // namespace
