// Recording one bill while the open bill book holds 100,000, against SQLite
// doing the same, in the same run:
// - add_bill_record: the user object checks and records the bill, moves
//   the account, journals the change and refreshes the published lists
//   (one bill list showing the book's newest 500 bills).
// - Reference (fair): the bill inserted into an SQLite file table of the
//   same 100,000 rows in one transaction, in WAL mode with
//   synchronous=NORMAL (a commit survives a killed process, as the journal
//   line does), then the book's newest 500 bills read back as the list
//   shows them (read newest first and turned around once).
// - Old references: the same, each row read put in front of the others;
//   the same with SQLite's default rollback journal and synchronous=FULL
//   (durable against a power cut).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/sqlite_bills.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

using sqlite_bills::CreateTableSql;
using sqlite_bills::Exec;
using sqlite_bills::Insert;
using sqlite_bills::InsertSql;
using sqlite_bills::RowOf;

constexpr int32_t kStored = 100000;
constexpr int32_t kShown = 500;
constexpr int32_t kTime = 1700000000;

TB_BillRecord StoredBill(int32_t id, int32_t project, int32_t type) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.project = project;
  bill.person = 1;
  bill.accounting_account = 1;
  bill.bill_type = type;
  bill.money = -(id % 1000) - 1;
  bill.t_time = kTime + id * 60;
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", "午饭");
  return bill;
}

BillRecord NewBill() {
  BillRecord bill{};
  std::snprintf(bill.person, sizeof(bill.person), "%s", "张三");
  std::snprintf(bill.accounting_account, sizeof(bill.accounting_account), "%s", "现金账户");
  std::snprintf(bill.project, sizeof(bill.project), "%s", "日常项目");
  std::snprintf(bill.bill_type, sizeof(bill.bill_type), "%s", "餐饮");
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", "晚饭");
  bill.money = -25.5;
  bill.t_time = kTime + kStored * 60;
  return bill;
}

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open over 100,000 bills, and a pool holding one bill list.
class OpenBook {
 public:
  OpenBook() : pool_(env_.root(), nullptr) {
    ZelInitRoot init = zel_test::FixtureInitRoot();
    zel_bench::JournalEveryChange(&init);
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    if (user_->login(nullptr, "admin", "pw") != 0) Fail("login");
    project_ = 1;
    type_ = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    std::vector<TB_BillRecord> bills;
    for (int32_t id = 1; id <= kStored; ++id) bills.push_back(StoredBill(id, project_, type_));
    zel_bench::WriteBillFile(bills);
    CZELUser::SetDataPool(&pool_);
    const int32_t batch = pool_.BeginUpdate();
    auto* list = static_cast<VEC_BillRecord*>(pool_.ModifyData(batch, MdClassOf<VEC_BillRecord>(), "bills", nullptr));
    list->filter.max_cnt = kShown;
    list->filter.b_back_range = true;
    list->filter.vec_project = {project_};
    pool_.EndUpdate(batch);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != kStored) Fail("book");
  }
  // Closes the set, which first ends the user's session: the book closes,
  // the journal is closed whole and the account file written.
  ~OpenBook() {
    // The set owns its user: hold it past the close to ask it afterwards.
    const CRefPtr<CZELUser> user(user_);
    if (system_->get_zel_finace()->close_finace() != 0 || user->is_login()) Fail("close");
    CZELUser::SetDataPool(nullptr);
  }
  OpenBook(const OpenBook&) = delete;
  OpenBook& operator=(const OpenBook&) = delete;
  CZELUser* user() const { return user_; }
  int32_t project() const { return project_; }
  int32_t type() const { return type_; }

 private:
  static void Fail(const char* what) { zel_bench::SetUpFailed(what); }

  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  int32_t project_ = 0;
  int32_t type_ = 0;
};

// Made by the first benchmark that needs it, ended by main.
OpenBook* g_book = nullptr;

OpenBook& Book() {
  if (g_book == nullptr) g_book = new OpenBook();
  return *g_book;
}

void BM_AddBillRecord(benchmark::State& state) {
  CZELUser* user = Book().user();
  const int32_t before = user->get_ptr_bill_record()->Count();
  for (auto _ : state) {
    BillRecord bill = NewBill();
    if (user->add_bill_record(&bill) != 0) std::abort();
  }
  // Every bill is in the book and in this login's journal.
  std::vector<std::string> journals;
  CFileSysUtil().EnumFiles("./acc_data/S", "*.act", journals, false, 0);
  if (user->get_ptr_bill_record()->Count() != before + state.iterations() || journals.size() != 1) std::abort();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddBillRecord)->Unit(benchmark::kMillisecond);

// How the list is read back: newest first, then turned around once; or
// each row put in front of the others (the old reference, quadratic).
enum class ListOrder { kReversed, kFrontInserts };

// The book's newest bills as the list shows them, oldest first.
void ReadList(sqlite3_stmt* select, int32_t project, ListOrder order, std::vector<TB_BillRecord>* rows) {
  rows->clear();
  sqlite3_bind_int(select, 1, project);
  sqlite3_bind_int(select, 2, kShown);
  while (sqlite3_step(select) == SQLITE_ROW) {
    if (order == ListOrder::kFrontInserts) {
      rows->insert(rows->begin(), RowOf(select));
    } else {
      rows->push_back(RowOf(select));
    }
  }
  if (order == ListOrder::kReversed) std::reverse(rows->begin(), rows->end());
  sqlite3_reset(select);
}

// Each bill in a transaction of its own, in the journal mode `mode`.
void SqliteAddBill(benchmark::State& state, const char* name, const char* mode,
                   ListOrder order = ListOrder::kReversed) {
  const OpenBook& book = Book();
  const std::string path = name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, mode);
  Exec(db, CreateTableSql("bills", true).c_str());
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, InsertSql("bills").c_str(), -1, &insert, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM bills WHERE project = ? ORDER BY id DESC LIMIT ?", -1, &select, nullptr);
  Exec(db, "BEGIN");
  for (int32_t id = 1; id <= kStored; ++id) Insert(insert, StoredBill(id, book.project(), book.type()));
  Exec(db, "COMMIT");
  std::vector<TB_BillRecord> rows;
  int32_t next = kStored + 1;
  for (auto _ : state) {
    Exec(db, "BEGIN");
    Insert(insert, StoredBill(next++, book.project(), book.type()));
    Exec(db, "COMMIT");
    ReadList(select, book.project(), order, &rows);
    if (rows.size() != static_cast<size_t>(kShown)) std::abort();
  }
  sqlite3_finalize(insert);
  sqlite3_finalize(select);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}

void BM_SqliteWalAddBill(benchmark::State& state) {
  SqliteAddBill(state, "./wal.sqlite", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
}
BENCHMARK(BM_SqliteWalAddBill)->Unit(benchmark::kMillisecond);

void BM_OldRefSqliteWalFrontInsertsAddBill(benchmark::State& state) {
  SqliteAddBill(state, "./wal_front.sqlite", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL",
                ListOrder::kFrontInserts);
}
BENCHMARK(BM_OldRefSqliteWalFrontInsertsAddBill)->Unit(benchmark::kMillisecond);

void BM_OldRefSqliteFullAddBill(benchmark::State& state) {
  SqliteAddBill(state, "./full.sqlite", "PRAGMA synchronous=FULL");
}
BENCHMARK(BM_OldRefSqliteFullAddBill)->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("BM_AddBillRecord", "BM_SqliteWalAddBill");
ZEL_BENCH_RATIO("BM_AddBillRecord", "BM_OldRefSqliteWalFrontInsertsAddBill");
ZEL_BENCH_RATIO("BM_AddBillRecord", "BM_OldRefSqliteFullAddBill");

}  // namespace

int main(int argc, char** argv) {
  const int result = zel_bench::RunWithRatios(argc, argv);
  delete g_book;
  return result;
}
