// The bill-record table against SQLite on the same rows, in the same run:
// - Open: a shuffled file of 1,000,000 bills (5% deleted, three projects)
//   loaded for projects {1, 2}: sorted through a safe replacement and
//   filtered. Reference: the same rows in an SQLite file, copied into a
//   table in id order in one durable transaction, then the matching rows
//   read back in that order.
// - SumByMonth over the loaded bills, its day table built anew each call.
//   Reference (fair): one plain pass over the bill file, mapped and read in
//   once, giving the same sums per month, a day's month looked up in a table
//   made once. Old references: the same pass computing each bill's civil
//   date; GROUP BY month of the same rows in an in-memory SQLite table.
// - Select of the newest 100 bills of one account, in id order and in time
//   order. Reference: ORDER BY ... DESC LIMIT 100 on the same table.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/time/time_calc.h"
#include "bench/bench_ratios.h"
#include "bench/sqlite_bills.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/testing/bill_file_fixture.h"
#include "tools/testing/test_support.h"

namespace {

using sqlite_bills::CreateTableSql;
using sqlite_bills::Exec;
using sqlite_bills::Insert;
using sqlite_bills::InsertSql;
using sqlite_bills::RowOf;

constexpr int32_t kBills = 1000000;
constexpr int32_t kAccount = 3;
constexpr int32_t kMaxCnt = 100;

void InsertBills(sqlite3* db, const char* table, const std::vector<TB_BillRecord>& bills) {
  Exec(db, CreateTableSql(table, false).c_str());
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, InsertSql(table).c_str(), -1, &insert, nullptr);
  for (const TB_BillRecord& b : bills) Insert(insert, b);
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
}

std::vector<TB_BillRecord> Rows(sqlite3* db, const char* sql) {
  std::vector<TB_BillRecord> rows;
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &query, nullptr);
  while (sqlite3_step(query) == SQLITE_ROW) rows.push_back(RowOf(query));
  sqlite3_finalize(query);
  return rows;
}

// The shared data: the shuffled file's bytes, an SQLite file with the same
// rows in the same order, and the loaded table with an in-memory SQLite copy.
struct Data {
  zel_test::TempDir dir;
  std::string path = dir / "bill_record.dat";
  std::string shuffled;
  sqlite3* file_db = nullptr;
  sqlite3* memory_db = nullptr;
  CTBBillRecord table{nullptr};

  Data() {
    const std::vector<TB_BillRecord> bills = zel_test::ShuffledBills(kBills, 20, 1);
    shuffled = zel_test::BillBytes(bills);
    sqlite3_open((dir / "bills.db").c_str(), &file_db);
    InsertBills(file_db, "shuffled", bills);
    zel_test::WriteBytes(path, shuffled);
    std::vector<int32_t> projects = {1, 2, 3};
    (void)table.Open(path, &projects);  // the file was just written; GetAll shows what loaded
    std::vector<TB_BillRecord> loaded;
    table.GetAll(&loaded);
    sqlite3_open(":memory:", &memory_db);
    InsertBills(memory_db, "bills", loaded);
  }
};

Data& Shared() {
  static Data data;
  return data;
}

void BM_Open_Ours(benchmark::State& state) {
  Data& data = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    zel_test::WriteBytes(data.path, data.shuffled);
    CTBBillRecord table(nullptr);
    std::vector<int32_t> projects = {2, 1};
    state.ResumeTiming();
    if (!table.Open(data.path, &projects)) state.SkipWithError("Open failed");
    benchmark::DoNotOptimize(table.Count());
  }
}
BENCHMARK(BM_Open_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Open_Sqlite(benchmark::State& state) {
  Data& data = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    Exec(data.file_db, "DROP TABLE IF EXISTS sorted");
    state.ResumeTiming();
    Exec(data.file_db, CreateTableSql("sorted", false).c_str());
    Exec(data.file_db, "INSERT INTO sorted SELECT * FROM shuffled ORDER BY id");
    const std::vector<TB_BillRecord> rows =
        Rows(data.file_db, "SELECT * FROM sorted WHERE project IN (1, 2) AND (entity_flag & 16) = 0 ORDER BY rowid");
    benchmark::DoNotOptimize(rows.size());
  }
}
BENCHMARK(BM_Open_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two filters that count the same bills (there is no project 4), taken in
// turn: the table keeps the day sums of its last filter, so asking the same
// one again would time a lookup, while the plain scan keeps nothing. Each
// call here builds the day table anew, as the first call after a change does.
void BM_SumByMonth_Ours(benchmark::State& state) {
  Data& data = Shared();
  QuickSummaryFilter filters[2];
  filters[0].vec_project = {1, 2, 3};
  filters[1].vec_project = {1, 2, 3, 4};
  for (QuickSummaryFilter& filter : filters) filter.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<MonthSummaryBase> months;
  size_t turn = 0;
  for (auto _ : state) benchmark::DoNotOptimize(data.table.SumByMonth(&months, filters[turn++ % 2]));
}
BENCHMARK(BM_SumByMonth_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr size_t kMonthSlots = 12 * 140;  // 1970 to 2109

// The month (months since 1970-01) of every day since 1970-01-01 that the
// slots hold, made once: the scan then looks a bill's month up.
const std::vector<uint16_t>& MonthOfDayTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> months;
    for (int64_t day = 0;; ++day) {
      const base::CivilDate date = base::CivilFromDays(day);
      const size_t month = static_cast<size_t>((date.year - 1970) * 12 + date.month - 1);
      if (month >= kMonthSlots) break;
      months.push_back(static_cast<uint16_t>(month));
    }
    return months;
  }();
  return table;
}

// The bill file mapped once, its pages read in.
struct MappedBills {
  const TB_BillRecord* bills = nullptr;
  size_t count = 0;
  explicit MappedBills(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) std::abort();
    void* view = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
    close(fd);
    if (view == MAP_FAILED) std::abort();
    bills = static_cast<const TB_BillRecord*>(view);
    count = static_cast<size_t>(info.st_size) / sizeof(TB_BillRecord);
  }
};

// The month of a day computed as a civil date, once a bill: the old
// reference's way, which spends most of its time there.
size_t MonthOfDayComputed(int64_t days) {
  const base::CivilDate date = base::CivilFromDays(days);
  return static_cast<size_t>((date.year - 1970) * 12 + date.month - 1);
}

// The plain scan: every live bill of the mapped file whose project is 1-3
// and category 1-11, summed per month into a flat array; the month of a day
// looked up in the table, or computed when `kComputeMonths`.
template <bool kComputeMonths>
void ScanMappedFile(const MappedBills& file, std::vector<MonthSummaryBase>* months) {
  const std::vector<uint16_t>& month_of_day = MonthOfDayTable();
  std::vector<MonthSummaryBase> slots(kMonthSlots);
  for (size_t i = 0; i < file.count; ++i) {
    const TB_BillRecord& b = file.bills[i];
    if ((b.entity_flag & FLAG_IS_DELETED) != 0 || b.project < 1 || b.project > 3 || b.bill_type < 1 ||
        b.bill_type > 11) {
      continue;
    }
    const int64_t day = b.t_time / 86400;
    MonthSummaryBase& month = slots[kComputeMonths ? MonthOfDayComputed(day) : month_of_day[static_cast<size_t>(day)]];
    if (b.money > 0) {
      month.d_income += b.money;
      ++month.count[0];
    } else {
      month.d_expense += b.money;
      ++month.count[1];
    }
  }
  months->clear();
  for (size_t at = 0; at < slots.size(); ++at) {
    if (slots[at].count[0] + slots[at].count[1] == 0) continue;
    slots[at].t_month = base::MonthStartOf(1970 + static_cast<int>(at / 12), 1 + static_cast<int>(at % 12));
    months->push_back(slots[at]);
  }
}

// Ours and the plain scan give the same sums (to rounding).
void CheckSameSums(const std::vector<MonthSummaryBase>& ours, const std::vector<MonthSummaryBase>& scan) {
  bool same = ours.size() == scan.size();
  for (size_t i = 0; same && i < ours.size(); ++i) {
    same = ours[i].t_month == scan[i].t_month && ours[i].count[0] == scan[i].count[0] &&
           ours[i].count[1] == scan[i].count[1] && std::abs(ours[i].d_income - scan[i].d_income) < 1e-3 &&
           std::abs(ours[i].d_expense - scan[i].d_expense) < 1e-3;
  }
  if (!same) {
    std::fprintf(stderr, "the plain scan's month sums differ from ours\n");
    std::abort();
  }
}

template <bool kComputeMonths>
void SumByMonthMappedScan(benchmark::State& state) {
  Data& data = Shared();
  static const MappedBills file(data.path);
  std::vector<MonthSummaryBase> months;
  for (auto _ : state) {
    ScanMappedFile<kComputeMonths>(file, &months);
    benchmark::DoNotOptimize(months.data());
  }
  QuickSummaryFilter filter;
  filter.vec_project = {1, 2, 3};
  filter.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<MonthSummaryBase> ours;
  data.table.SumByMonth(&ours, filter);
  CheckSameSums(ours, months);
  state.counters["months"] = static_cast<double>(months.size());
}
void BM_SumByMonth_MappedScan(benchmark::State& state) { SumByMonthMappedScan<false>(state); }
BENCHMARK(BM_SumByMonth_MappedScan)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_OldRefSumByMonth_MappedScanCivilDates(benchmark::State& state) { SumByMonthMappedScan<true>(state); }
BENCHMARK(BM_OldRefSumByMonth_MappedScanCivilDates)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OldRefSumByMonth_Sqlite(benchmark::State& state) {
  Data& data = Shared();
  const char* sql =
      "SELECT CAST(strftime('%s', t_time, 'unixepoch', 'start of month') AS INTEGER) AS k,"
      " SUM(CASE WHEN money > 0 THEN money ELSE 0 END), SUM(CASE WHEN money > 0 THEN 0 ELSE money END),"
      " SUM(money > 0), SUM(money <= 0) FROM bills"
      " WHERE project IN (1, 2, 3) AND bill_type IN (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11) GROUP BY k ORDER BY k";
  std::vector<MonthSummaryBase> months;
  for (auto _ : state) {
    months.clear();
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(data.memory_db, sql, -1, &query, nullptr);
    while (sqlite3_step(query) == SQLITE_ROW) {
      MonthSummaryBase month;
      month.t_month = sqlite3_column_int(query, 0);
      month.d_income = sqlite3_column_double(query, 1);
      month.d_expense = sqlite3_column_double(query, 2);
      month.count[0] = sqlite3_column_int(query, 3);
      month.count[1] = sqlite3_column_int(query, 4);
      months.push_back(month);
    }
    sqlite3_finalize(query);
    benchmark::DoNotOptimize(months.size());
  }
}
BENCHMARK(BM_OldRefSumByMonth_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The newest kMaxCnt bills of one account: arg 0 in id order, 1 in time order.
void BM_Select_Ours(benchmark::State& state) {
  Data& data = Shared();
  BRRequestFilter filter;
  filter.accounting_account = kAccount;
  filter.max_cnt = kMaxCnt;
  filter.b_back_range = true;
  if (state.range(0) == 1) {
    filter.vec_order_fn.push_back([](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; });
  }
  std::vector<TB_BillRecord> out;
  for (auto _ : state) benchmark::DoNotOptimize(data.table.Select(filter, &out));
}
BENCHMARK(BM_Select_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Select_Sqlite(benchmark::State& state) {
  Data& data = Shared();
  const std::string order = state.range(0) == 1 ? "t_time DESC, id DESC" : "id DESC";
  const std::string sql = "SELECT * FROM (SELECT * FROM bills WHERE account = " + std::to_string(kAccount) +
                          " ORDER BY " + order + " LIMIT " + std::to_string(kMaxCnt) + ") ORDER BY " +
                          (state.range(0) == 1 ? "t_time, id" : "id");
  for (auto _ : state) benchmark::DoNotOptimize(Rows(data.memory_db, sql.c_str()).size());
}
BENCHMARK(BM_Select_Sqlite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

ZEL_BENCH_RATIO("BM_Open_Ours", "BM_Open_Sqlite");
ZEL_BENCH_RATIO("BM_SumByMonth_Ours", "BM_SumByMonth_MappedScan");
ZEL_BENCH_RATIO("BM_SumByMonth_Ours", "BM_OldRefSumByMonth_MappedScanCivilDates");
ZEL_BENCH_RATIO("BM_SumByMonth_Ours", "BM_OldRefSumByMonth_Sqlite");
ZEL_BENCH_RATIO("BM_Select_Ours/0", "BM_Select_Sqlite/0");
ZEL_BENCH_RATIO("BM_Select_Ours/1", "BM_Select_Sqlite/1");

}  // namespace

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
