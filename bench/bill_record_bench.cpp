// The bill-record table against SQLite on the same rows, in the same run:
// - Open: a shuffled file of 1,000,000 bills (5% deleted, three projects)
//   loaded for projects {1, 2}: sorted through a safe replacement and
//   filtered. Reference: the same rows in an SQLite file, copied into a
//   table in id order in one durable transaction, then the matching rows
//   read back in that order.
// - SumByMonth over the loaded bills. Reference: GROUP BY month of the same
//   rows in an in-memory SQLite table.
// - Select of the newest 100 bills of one account, in id order and in time
//   order. Reference: ORDER BY ... DESC LIMIT 100 on the same table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/sqlite_bills.h"
#include "tables/tb_bill_record.h"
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

void BM_SumByMonth_Ours(benchmark::State& state) {
  Data& data = Shared();
  QuickSummaryFilter filter;
  filter.vec_project = {1, 2, 3};
  filter.vec_bill_type = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::vector<MonthSummaryBase> months;
  for (auto _ : state) benchmark::DoNotOptimize(data.table.SumByMonth(&months, filter));
}
BENCHMARK(BM_SumByMonth_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SumByMonth_Sqlite(benchmark::State& state) {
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
BENCHMARK(BM_SumByMonth_Sqlite)->Unit(benchmark::kMillisecond)->UseRealTime();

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

}  // namespace
