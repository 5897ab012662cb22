// The replay of a login's journal against SQLite, on the same rows in the
// same run:
// - Replay: 100,000 journalled additions applied to a bill file of
//   1,000,000 bills, which is then replaced safely (1,100,000 x 92 bytes).
// - Reference: the same 100,000 rows inserted into an SQLite file table
//   already holding the 1,000,000 (id the primary key), in one durable
//   transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "biz_fa_src/zel_user_replay.h"
#include "metadata/testing/journal_changes.h"
#include "metadata/vexo_action_segment.h"
#include "tables/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

constexpr int32_t kStored = 1000000;
constexpr int32_t kAdded = 100000;

const zel_test::TempDir& Dir() {
  static const auto* dir = new zel_test::TempDir();
  return *dir;
}

TB_BillRecord Bill(int32_t id) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.project = 1 + id % 3;
  bill.money = id % 1000;
  bill.t_time = 1600000000 + id;
  return bill;
}

// The bytes of the bill file before the replay.
const std::string& StoredBytes() {
  static const std::string bytes = [] {
    std::string out(static_cast<size_t>(kStored) * sizeof(TB_BillRecord), '\0');
    for (int32_t i = 0; i < kStored; ++i) {
      const TB_BillRecord bill = Bill(i + 1);
      std::memcpy(&out[static_cast<size_t>(i) * sizeof(bill)], &bill, sizeof(bill));
    }
    return out;
  }();
  return bytes;
}

// The journal of the additions, written once.
const std::string& JournalPath() {
  static const std::string path = [] {
    zel_test::RegisterJournalPackages();
    const std::string file = Dir() / "00000001.act";
    CVexoActionSegment journal(zel_test::TestRoot(), file.c_str());
    for (int32_t i = 0; i < kAdded; ++i) {
      const TB_BillRecord bill = Bill(kStored + 1 + i);
      journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill);
    }
    return file;
  }();
  return path;
}

void BM_ReplayJournal(benchmark::State& state) {
  const std::string file = Dir() / "bill_record.dat";
  const std::vector<std::string> journals = {JournalPath()};
  for (auto _ : state) {
    state.PauseTiming();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << StoredBytes();
    state.ResumeTiming();
    int32_t lost = 0;
    if (!ReplayJournals(zel_test::TestRoot(), file, journals, &lost) || lost != 0) std::abort();
  }
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (static_cast<int64_t>(in.tellg()) != int64_t{kStored + kAdded} * 92) std::abort();
  state.SetItemsProcessed(state.iterations() * kAdded);
}
BENCHMARK(BM_ReplayJournal)->Unit(benchmark::kMillisecond);

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, error);
    std::abort();
  }
}

void Insert(sqlite3* db, int32_t first, int32_t count) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO bills VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  for (int32_t id = first; id < first + count; ++id) {
    const TB_BillRecord b = Bill(id);
    const int32_t head[] = {b.id, b.day_idx, b.project, b.person, b.accounting_account, b.bill_type};
    for (int i = 0; i < 6; ++i) sqlite3_bind_int(insert, i + 1, head[i]);
    sqlite3_bind_double(insert, 7, b.money);
    sqlite3_bind_int(insert, 8, b.color);
    sqlite3_bind_int(insert, 9, b.t_time);
    sqlite3_bind_blob(insert, 10, b.comment, sizeof(b.comment), SQLITE_STATIC);
    const int32_t tail[] = {b.entity_flag, b.t_create, b.create_by, b.t_last_modify, b.last_modify_by};
    for (int i = 0; i < 5; ++i) sqlite3_bind_int(insert, i + 11, tail[i]);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
}

void BM_SqliteInsertOneTransaction(benchmark::State& state) {
  // Each repetition starts from a new database file.
  const std::string path = Dir() / "bills.sqlite";
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, "PRAGMA synchronous=FULL");
  Exec(db,
       "CREATE TABLE bills (id INTEGER PRIMARY KEY, day_idx INTEGER, project INTEGER, person INTEGER, account"
       " INTEGER, bill_type INTEGER, money REAL, color INTEGER, t_time INTEGER, comment BLOB, entity_flag INTEGER,"
       " t_create INTEGER, create_by INTEGER, t_last_modify INTEGER, last_modify_by INTEGER)");
  Exec(db, "BEGIN");
  Insert(db, 1, kStored);
  Exec(db, "COMMIT");
  for (auto _ : state) {
    Exec(db, "BEGIN");
    Insert(db, kStored + 1, kAdded);
    Exec(db, "COMMIT");
    state.PauseTiming();
    Exec(db, "DELETE FROM bills WHERE id > 1000000");
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kAdded);
}
BENCHMARK(BM_SqliteInsertOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
