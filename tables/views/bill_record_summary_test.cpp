/*
 * Checks the period sums of bills against two independent references. Most tests write made-up
 * bills to a file in a temporary directory, open a CTBBillRecord over it and call its SumBy
 * methods; one calls BuildDayTable directly. Period results are flattened into one common shape
 * and compared with an SQL GROUP BY over the same bills, within a small tolerance. Day tables are
 * compared exactly with a plain map that adds the bills one by one. The last test repeats that
 * exact comparison after each change to an open table, so sums kept from an earlier call are
 * caught when they go stale.
 */
#include "tables/views/bill_record_summary.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/time/time_calc.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/testing/bill_file_fixture.h"
#include "tools/testing/test_support.h"

namespace {

// One period of a summary: its start, the two sums and the two counts.
struct Period {
  int64_t start;
  // Both sums keep the sign of the amounts, so expense is zero or negative.
  double income, expense;
  int64_t incomes, expenses;
};

// The summary types name their start field differently (t_day, t_month and so on), so the caller
// passes a pointer to that member and one template serves them all.
template <typename Summary>
std::vector<Period> PeriodsOf(const std::vector<Summary>& sums, int32_t Summary::*start) {
  std::vector<Period> periods;
  for (const Summary& s : sums) periods.push_back({s.*start, s.d_income, s.d_expense, s.count[0], s.count[1]});
  return periods;
}

// The sums get a tolerance because adding the same doubles in another order or grouping, such as
// days first and then months, can change the last bits. Starts and counts are integers and must
// match exactly.
void ExpectSamePeriods(const std::vector<Period>& got, const std::vector<Period>& want, const char* what) {
  // A size mismatch leaves this helper before the loop could index past the shorter vector; the
  // calling test still goes on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].start, want[i].start) << what << " #" << i;
    EXPECT_NEAR(got[i].income, want[i].income, 1e-6) << what << " #" << i;
    EXPECT_NEAR(got[i].expense, want[i].expense, 1e-6) << what << " #" << i;
    EXPECT_EQ(got[i].incomes, want[i].incomes) << what << " #" << i;
    EXPECT_EQ(got[i].expenses, want[i].expenses) << what << " #" << i;
  }
}

// The bills in an SQLite table, summed there by GROUP BY as the reference.
class SqliteBills {
 public:
  explicit SqliteBills(const std::vector<TB_BillRecord>& bills) {
    sqlite3_open(":memory:", &db_);
    sqlite3_exec(db_,
                 "CREATE TABLE bills(id INTEGER, project INTEGER, person INTEGER, account INTEGER,"
                 " bill_type INTEGER, money REAL, t_time INTEGER)",
                 nullptr, nullptr, nullptr);
    // One transaction around the inserts spares a commit for each row.
    sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO bills VALUES(?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (const TB_BillRecord& b : bills) {
      // The order must follow the first five columns of the table, since the values are bound by
      // position.
      const int32_t fields[] = {b.id, b.project, b.person, b.accounting_account, b.bill_type};
      // SQLite numbers parameters from 1, hence i + 1; money and t_time follow as 6 and 7.
      for (int i = 0; i < 5; ++i) sqlite3_bind_int(insert, i + 1, fields[i]);
      sqlite3_bind_double(insert, 6, b.money);
      sqlite3_bind_int(insert, 7, b.t_time);
      sqlite3_step(insert);
      // A stepped statement has to be reset before it can be bound and run again. The old bindings
      // survive the reset, but each round overwrites all seven.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  // The methods finalize their statements before they return; sqlite3_close would refuse to close
  // a connection that still had one open.
  ~SqliteBills() { sqlite3_close(db_); }

  // The periods keyed by `key` (an SQL expression of t_time) of the bills
  // that `where` keeps.
  std::vector<Period> Sum(const std::string& key, const std::string& where) {
    // A comparison yields 0 or 1 in SQLite, so SUM(money > 0) counts rows. An amount of 0 falls on
    // the expense side, as in the day table. With GROUP BY, a condition that keeps no row gives no
    // periods rather than one row of nulls.
    const std::string sql = "SELECT " + key +
                            " AS k, SUM(CASE WHEN money > 0 THEN money ELSE 0 END),"
                            " SUM(CASE WHEN money > 0 THEN 0 ELSE money END), SUM(money > 0), SUM(money <= 0)"
                            " FROM bills WHERE " +
                            where + " GROUP BY k ORDER BY k";
    std::vector<Period> periods;
    sqlite3_stmt* query = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &query, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    while (sqlite3_step(query) == SQLITE_ROW) {
      periods.push_back({sqlite3_column_int64(query, 0), sqlite3_column_double(query, 1),
                         sqlite3_column_double(query, 2), sqlite3_column_int64(query, 3),
                         sqlite3_column_int64(query, 4)});
    }
    sqlite3_finalize(query);
    return periods;
  }

 private:
  sqlite3* db_ = nullptr;
};

// SQL of the first second of the period of `span` months (1, 3 or 6) that
// holds t_time: the start of its month, moved back to the period's first month.
std::string PeriodStart(int span) {
  // The months to go back are (month - 1) % span. For August and a span of 3 that is 7 % 3 = 1, so
  // 1 August moves back to 1 July; with a span of 1 it is always 0. Going to the start of the
  // month first keeps the subtraction from landing on a day the earlier month lacks.
  return "CAST(strftime('%s', t_time, 'unixepoch', 'start of month', '-' || ((CAST(strftime('%m', t_time, "
         "'unixepoch') AS INTEGER) - 1) % " +
         std::to_string(span) + ") || ' months') AS INTEGER)";
}

class BillSums : public ::testing::Test {
 protected:
  // The ASSERT macros leave only this function when they fail, so a test goes on even if the table
  // did not open.
  void OpenOver(const std::vector<TB_BillRecord>& bills) {
    ASSERT_TRUE(zel_test::WriteBytes(path_, zel_test::BillBytes(bills)));
    std::vector<int32_t> projects = {1, 2, 3};
    ASSERT_TRUE(table_.Open(path_, &projects));
  }

  // Members are built in this order and destroyed in reverse: path_ needs dir_ to exist, and the
  // table is gone before the directory object is.
  zel_test::TempDir dir_;
  std::string path_ = dir_ / "bill_record.dat";
  CTBBillRecord table_{nullptr};
};

TEST_F(BillSums, EveryPeriodEqualsAGroupByOfTheSameBills) {
  const std::vector<TB_BillRecord> bills = zel_test::ShuffledBills(5000, 0, 21);
  OpenOver(bills);
  SqliteBills reference(bills);

  QuickSummaryFilter filter;
  // Starting at noon cuts through a day, so that day's entry may hold only its bills from 12:00
  // on. The end is exclusive: a bill at midnight on 1 August 2018 is left out.
  filter.t_from = base::MakeTime(2011, 3, 15, 12, 0, 0);
  filter.t_to = base::MakeTime(2018, 8, 1, 0, 0, 0);
  // The id sets must be ascending, and the IN lists in the SQL below must name the same ids.
  filter.vec_bill_type = {1, 2, 3, 5, 8, 11};
  filter.vec_project = {1, 3};
  filter.person = 0;
  const std::string where = "t_time >= " + std::to_string(filter.t_from) + " AND t_time < " +
                            std::to_string(filter.t_to) + " AND bill_type IN (1,2,3,5,8,11) AND project IN (1,3)";
  std::vector<DaySummaryBase> days;
  std::vector<MonthSummaryBase> months;
  std::vector<QuarterSummaryBase> quarters;
  std::vector<HalfYearSummaryBase> halves;
  std::vector<YearSummaryBase> years;
  table_.SumByDay(&days, filter);
  table_.SumByMonth(&months, filter);
  table_.SumByQuarter(&quarters, filter);
  table_.SumByHalfYear(&halves, filter);
  table_.SumByYear(&years, filter);
  // Guards against a comparison that passes because hardly any bills were selected.
  ASSERT_GT(days.size(), 500u);
  // Integer division in SQLite truncates toward zero as in C++, so both sides use the same day
  // key.
  ExpectSamePeriods(PeriodsOf(days, &DaySummaryBase::t_day), reference.Sum("t_time / 86400 * 86400", where), "day");
  ExpectSamePeriods(PeriodsOf(months, &MonthSummaryBase::t_month), reference.Sum(PeriodStart(1), where), "month");
  ExpectSamePeriods(PeriodsOf(quarters, &QuarterSummaryBase::t_quarter), reference.Sum(PeriodStart(3), where),
                    "quarter");
  ExpectSamePeriods(PeriodsOf(halves, &HalfYearSummaryBase::t_half_year), reference.Sum(PeriodStart(6), where),
                    "half-year");
  ExpectSamePeriods(PeriodsOf(years, &YearSummaryBase::t_year),
                    reference.Sum("CAST(strftime('%s', t_time, 'unixepoch', 'start of year') AS INTEGER)", where),
                    "year");

  // Only the person differs from the call before, so an answer kept for the old filter would show
  // up here.
  filter.person = 3;
  table_.SumByMonth(&months, filter);
  ExpectSamePeriods(PeriodsOf(months, &MonthSummaryBase::t_month),
                    reference.Sum(PeriodStart(1), where + " AND person = 3"), "month of person 3");
}

TEST_F(BillSums, TheLastAndFirstSecondOfTwoMonthsFallInTwoMonths) {
  const int32_t last_of_january = base::MakeTime(2015, 1, 31, 23, 59, 59);
  // The two bills are one second apart, on either side of the month border.
  OpenOver({zel_test::MakeBill(1, 1, last_of_january, 10), zel_test::MakeBill(2, 1, last_of_january + 1, 0)});
  QuickSummaryFilter filter;
  filter.vec_bill_type = {2, 3};  // bill type 1 + id % 11
  filter.vec_project = {1};
  std::vector<MonthSummaryBase> months;
  ASSERT_EQ(table_.SumByMonth(&months, filter), 2);
  ExpectSamePeriods(PeriodsOf(months, &MonthSummaryBase::t_month),
                    {{base::MonthStartOf(2015, 1), 10, 0, 1, 0}, {base::MonthStartOf(2015, 2), 0, 0, 0, 1}},
                    "months");  // an amount of 0 counts as an expense
  std::vector<QuarterSummaryBase> quarters;
  // January and February share the first quarter, so the two months fold into one entry.
  EXPECT_EQ(table_.SumByQuarter(&quarters, filter), 1);

  // Bills added since the last call are counted.
  TB_BillRecord march = zel_test::MakeBill(0, 1, base::MakeTime(2015, 3, 1, 0, 0, 0), -4);
  // Type 4 is outside the filter used so far, so the filter is widened below to let this bill
  // count as the third month.
  march.bill_type = 4;
  ASSERT_EQ(table_.Add(&march), 0);
  filter.vec_bill_type = {2, 3, 4};
  EXPECT_EQ(table_.SumByMonth(&months, filter), 3);
}

// An empty set here counts nothing, unlike in BRRequestFilter, where an empty set asks nothing.
TEST_F(BillSums, AnEmptyCategoryOrProjectSetGivesNoPeriods) {
  OpenOver(zel_test::ShuffledBills(200, 0, 2));
  QuickSummaryFilter no_categories;
  no_categories.vec_project = {1, 2, 3};
  QuickSummaryFilter no_projects;
  no_projects.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<DaySummaryBase> days;
  std::vector<YearSummaryBase> years;
  for (const QuickSummaryFilter* filter : {&no_categories, &no_projects}) {
    EXPECT_EQ(table_.SumByDay(&days, *filter), 0);
    EXPECT_EQ(table_.SumByYear(&years, *filter), 0);
  }
  // With both sets filled the same table does give periods, so the zeros above come from the empty
  // sets and not from a table without bills.
  EXPECT_GT(table_.SumByYear(&years,
                             [] {
                               QuickSummaryFilter all;
                               all.vec_project = {1, 2, 3};
                               all.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
                               return all;
                             }()),
            0);
}

// The day table as a plain map from day to sums, adding each bill in turn:
// the sums must come out bit for bit the same, whatever lookup finds a day.
std::vector<DaySummaryBase> NaiveDayTable(const std::vector<TB_BillRecord>& bills, const QuickSummaryFilter& filter) {
  // A linear search keeps this reference independent of the id set lookup under test and does not
  // need ascending ids.
  auto in = [](const std::vector<int32_t>& set, int32_t id) {
    return std::find(set.begin(), set.end(), id) != set.end();
  };
  // The map iterates by ascending key, which is the order the day table promises.
  std::map<int32_t, DaySummaryBase> days;
  for (const TB_BillRecord& b : bills) {
    if ((filter.t_from != 0 && b.t_time < filter.t_from) || (filter.t_to != 0 && b.t_time >= filter.t_to) ||
        (filter.person != 0 && b.person != filter.person) ||
        (filter.accounting_account != 0 && b.accounting_account != filter.accounting_account) ||
        !in(filter.vec_bill_type, b.bill_type) || !in(filter.vec_project, b.project)) {
      continue;
    }
    // Truncation toward zero makes day 0 twice as wide: times from -86399 to 86399 all give 0,
    // while -86400 and -86401 both give -86400.
    const auto day = static_cast<int32_t>(b.t_time / 86400 * 86400);
    DaySummaryBase& entry = days[day];
    entry.t_day = day;
    (b.money > 0 ? entry.d_income : entry.d_expense) += b.money;
    ++entry.count[b.money > 0 ? 0 : 1];
  }
  std::vector<DaySummaryBase> out;
  for (const auto& [day, entry] : days) out.push_back(entry);
  return out;
}

TEST(BuildDayTable, MatchesAPlainMapAtTheEndsOfTimeAndForLargeOrNegativeIds) {
  std::mt19937 random(7);
  // These times sit at the ends of the 32-bit range and on both sides of day borders, where an
  // error in the day index would show.
  const int32_t times[] = {INT32_MIN,  INT32_MIN + 86399, -86401,   -86400, -1, 0, 1, 86399, 86400, 1420070399,
                           1420070400, INT32_MAX - 86400, INT32_MAX};
  std::vector<TB_BillRecord> bills;
  for (int32_t i = 0; i < 3000; ++i) {
    TB_BillRecord b = zel_test::MakeBill(i + 1, 0, times[random() % std::size(times)], 0);
    // Shifts the time by 0 to 2 seconds, down when positive and up otherwise, so neither INT32_MAX
    // nor INT32_MIN can overflow. Some shifts cross a day border: 86400 - 1 falls on day 0.
    b.t_time += static_cast<int32_t>(random() % 3) * (b.t_time > 0 ? -1 : 1);
    // Most sevenths have no exact double, so a sum depends on the order of its additions; the
    // exact comparison below thereby checks that order too. The range includes negative amounts
    // and 0.
    b.money = (static_cast<int32_t>(random() % 2001) - 1000) / 7.0;
    const int32_t projects[] = {-5, 1, 2, 1 << 21, INT32_MAX};
    b.project = projects[random() % std::size(projects)];
    b.bill_type = static_cast<int32_t>(random() % 70);
    bills.push_back(b);
  }
  struct Case {
    const char* name;
    std::vector<int32_t> projects, bill_types;
    int32_t from, to;
    int32_t person = 0, account = 0;
  };
  // A bound of 0 means open, so the one-sided cases use 1 and -1 as their limits. The window from
  // -86400 to 86400 covers two day keys, -86400 and 0.
  const Case cases[] = {
      {"small ids (bit lookup)", {1, 2}, {0, 3, 63, 64, 65}, 0, 0},
      {"a negative id (search)", {-5, 2}, {1, 5, 69}, 0, 0},
      {"ids past the bit range (search)", {1, 1 << 21, INT32_MAX}, {2, 64}, 0, 0},
      {"a time window", {-5, 1, 2, 1 << 21, INT32_MAX}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, -86400, 86400},
      {"an open start", {1, 2}, {1, 2, 3, 4, 5, 6}, 0, 1},
      {"an open end", {1, 2}, {1, 2, 3, 4, 5, 6}, -1, 0},
      {"one person and account", {-5, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 3, 2},
  };
  for (const Case& c : cases) {
    QuickSummaryFilter filter;
    filter.vec_project = c.projects;
    filter.vec_bill_type = c.bill_types;
    filter.t_from = c.from;
    filter.t_to = c.to;
    filter.person = c.person;
    filter.accounting_account = c.account;
    std::vector<DaySummaryBase> days;
    tables::BuildDayTable(bills, filter, &days);
    const std::vector<DaySummaryBase> want = NaiveDayTable(bills, filter);
    ASSERT_EQ(days.size(), want.size()) << c.name;
    // A case that selected no bills would match trivially and prove nothing.
    EXPECT_FALSE(days.empty()) << c.name;
    for (size_t i = 0; i < days.size(); ++i) {
      EXPECT_EQ(days[i].t_day, want[i].t_day) << c.name << " #" << i;
      // EXPECT_EQ compares doubles without a tolerance. That holds because both sides start at
      // zero and add a day's bills in record order.
      EXPECT_EQ(days[i].d_income, want[i].d_income) << c.name << " #" << i;
      EXPECT_EQ(days[i].d_expense, want[i].d_expense) << c.name << " #" << i;
      EXPECT_EQ(days[i].count[0], want[i].count[0]) << c.name << " #" << i;
      EXPECT_EQ(days[i].count[1], want[i].count[1]) << c.name << " #" << i;
    }
  }
}

// Exact on the sums as well, since a table extended by added bills must equal one built from
// scratch.
void ExpectSameDays(const std::vector<DaySummaryBase>& got, const std::vector<DaySummaryBase>& want,
                    const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].t_day, want[i].t_day) << what << " #" << i;
    EXPECT_EQ(got[i].d_income, want[i].d_income) << what << " #" << i;
    EXPECT_EQ(got[i].d_expense, want[i].d_expense) << what << " #" << i;
    EXPECT_EQ(got[i].count[0], want[i].count[0]) << what << " #" << i;
    EXPECT_EQ(got[i].count[1], want[i].count[1]) << what << " #" << i;
  }
}

// The day table kept between calls sums added bills into itself; every
// other change, and another filter, must not leave it stale.
TEST_F(BillSums, TheDaysFollowEveryChangeSinceTheLastCall) {
  OpenOver(zel_test::ShuffledBills(2000, 0, 5));
  QuickSummaryFilter filter;
  filter.vec_project = {1, 2, 3};
  filter.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<DaySummaryBase> days;
  std::vector<TB_BillRecord> all;
  // Asks the table for its sums, then rebuilds the expected days from the rows it holds now. It
  // also refills `all`, so the steps below pick their bills from the current rows.
  auto expect_fresh = [&](const std::string& what) {
    table_.SumByDay(&days, filter);
    table_.GetAll(&all);
    ExpectSameDays(days, NaiveDayTable(all, filter), what);
  };
  expect_fresh("first");
  table_.GetAll(&all);
  const auto [earliest, latest] = std::minmax_element(
      all.begin(), all.end(), [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; });
  // The times are copied because both iterators point into `all`, which the next expect_fresh
  // refills.
  const int32_t first_time = earliest->t_time, last_time = latest->t_time;
  // The cases cover an existing day entry, an insertion at the front, one at the end, and a bill
  // that must change nothing. The amount of 0 still has to create its day, as one counted expense.
  const struct {
    const char* what;
    int32_t t_time;
    int32_t project;
    double money;
  } added[] = {{"on a day that has bills", last_time, 1, 12.5},
               {"on a new day before every other", first_time - 10 * 86400, 2, -3},
               {"on a new last day", last_time + 30 * 86400, 3, 0},
               {"in a project the filter leaves out", last_time, 9, 7}};
  for (const auto& a : added) {
    TB_BillRecord bill = zel_test::MakeBill(0, a.project, a.t_time, a.money);
    ASSERT_EQ(table_.Add(&bill), 0);
    expect_fresh(std::string("added ") + a.what);
  }
  TB_BillRecord changed = all[10];
  // Changes a bill already summed, which adding new rows to the kept table cannot account for.
  changed.money = 1000;
  ASSERT_EQ(table_.Modify(changed), 0);
  expect_fresh("modified");
  ASSERT_EQ(table_.Delete(all[20].id), 0);
  expect_fresh("deleted");
  ASSERT_EQ(table_.DeleteMany({all[30].id, all[40].id}), 0);
  expect_fresh("deleted two");
  TB_BillRecord late = zel_test::MakeBill(0, 1, last_time, 5);
  ASSERT_EQ(table_.Add(&late), 0);
  // The filter changes with no sum taken since the bill was added, so the kept table is behind on
  // both counts at once.
  filter.vec_bill_type = {2, 3};
  expect_fresh("another filter");
}

}  // namespace
