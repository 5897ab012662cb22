// The replay of a login's journal against SQLite, on the same rows in the
// same run (--bills=N stores N bills in place of 1,000,000 and adds a tenth
// of N, so that runs at several sizes show how the replay grows; times per
// added bill):
// - Replay: 100,000 journalled additions applied to a bill file of
//   1,000,000 bills (1,100,000 x 92 bytes after).
// - Replay and retire: the same, then the journal moved to the history
//   folder, as a login does.
// - Reference (fair): SQLite in WAL mode with synchronous=NORMAL (a commit
//   survives a killed process, as the replay does), the same 100,000 rows
//   decoded from the same journal by our journal reader and inserted into a
//   file table already holding the 1,000,000 (id the primary key) in one
//   transaction, then the journal moved to the history folder.
// The files each run starts from are synced first, as a login finds them.
// - Old reference: the same rows inserted from memory, SQLite's default
//   rollback journal with synchronous=FULL.
// - Floor: the same bytes read, appended, synced and renamed with plain
//   calls, nothing decoded: the journal and the bill file read whole, the
//   added rows (made before the timing) appended and synced, the journal
//   renamed into the history folder, and both folders synced, as the
//   replay syncs them so that the rename lasts.
// - Old floor: the same without syncing the folders.
// The history folders hold no copy of the journal when a run starts, as a
// login's journal has a name of its own: replacing a copy there would time
// the kernel dropping the old copy's pages.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/sqlite_bills.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "tables/xml_table/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

using sqlite_bills::CreateTableSql;
using sqlite_bills::Exec;
using sqlite_bills::Insert;
using sqlite_bills::InsertSql;

// The bills of the file before the replay, and those its journal adds.
int32_t g_stored = 1000000;
int32_t g_added = 100000;

// Removed at exit with the sets, journals and database made in it.
const zel_test::TempDir& Dir() {
  static const zel_test::TempDir dir;
  return dir;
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
    std::string out(static_cast<size_t>(g_stored) * sizeof(TB_BillRecord), '\0');
    for (int32_t i = 0; i < g_stored; ++i) {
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
    for (int32_t i = 0; i < g_added; ++i) {
      const TB_BillRecord bill = Bill(g_stored + 1 + i);
      journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill);
    }
    return file;
  }();
  return path;
}

// Writes `bytes` to `path` and syncs them, as the files of a login stand
// when it starts: the timed replay flushes only what it writes itself.
void WriteSynced(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0 ||
      fsync(fileno(file)) != 0) {
    std::abort();
  }
  std::fclose(file);
}

void BM_ReplayJournal(benchmark::State& state) {
  const std::string file = Dir() / "bill_record.dat";
  const std::vector<std::string> journals = {JournalPath()};
  for (auto _ : state) {
    state.PauseTiming();
    WriteSynced(file, StoredBytes());
    state.ResumeTiming();
    int32_t lost = 0;
    if (!ReplayJournals(zel_test::TestRoot(), file, journals, &lost) || lost != 0) std::abort();
  }
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (static_cast<int64_t>(in.tellg()) != (int64_t{g_stored} + g_added) * 92) std::abort();
  state.SetItemsProcessed(state.iterations() * g_added);
}
BENCHMARK(BM_ReplayJournal)->Unit(benchmark::kMillisecond);

void BM_ReplayAndRetireJournal(benchmark::State& state) {
  const std::string file = Dir() / "bill_record.dat";
  const std::string pending = Dir() / "00000002.act";
  const std::string history = Dir() / "history";
  const std::string journal_bytes = zel_test::ReadTextFile(JournalPath());
  if (journal_bytes.empty()) std::abort();
  for (auto _ : state) {
    state.PauseTiming();
    WriteSynced(file, StoredBytes());
    WriteSynced(pending, journal_bytes);
    std::remove((history + "/00000002.act").c_str());
    state.ResumeTiming();
    int32_t lost = 0;
    std::vector<std::string> retired;
    if (!ReplayAndRetireJournals(zel_test::TestRoot(), file, {pending}, history, &lost, &retired) || lost != 0 ||
        retired.size() != 1) {
      std::abort();
    }
  }
  state.SetItemsProcessed(state.iterations() * g_added);
}
BENCHMARK(BM_ReplayAndRetireJournal)->Unit(benchmark::kMillisecond);

void InsertRange(sqlite3* db, int32_t first, int32_t count) {
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, InsertSql("bills").c_str(), -1, &insert, nullptr);
  for (int32_t id = first; id < first + count; ++id) Insert(insert, Bill(id));
  sqlite3_finalize(insert);
}

// A new SQLite file `name` (each repetition starts afresh) in the journal
// mode `mode` holding the stored bills.
sqlite3* OpenStoredDatabase(const char* name, const char* mode) {
  const std::string path = Dir() / name;
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  Exec(db, mode);
  Exec(db, CreateTableSql("bills", true).c_str());
  Exec(db, "BEGIN");
  InsertRange(db, 1, g_stored);
  Exec(db, "COMMIT");
  return db;
}

// Drops the rows a run added, untimed.
void DeleteAdded(sqlite3* db) { Exec(db, ("DELETE FROM bills WHERE id > " + std::to_string(g_stored)).c_str()); }

bool InsertDecoded(int ins_code, const MdClassDef* type, void* record, void* context) {
  if (ins_code != kTableChangeAdd || type != MdClassOf<TB_BillRecord>()) return false;
  Insert(static_cast<sqlite3_stmt*>(context), *static_cast<const TB_BillRecord*>(record));
  return true;
}

void BM_SqliteWalReplayAndRetire(benchmark::State& state) {
  sqlite3* db = OpenStoredDatabase("wal.sqlite", "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
  const std::string pending = Dir() / "00000003.act";
  const std::string history = Dir() / "sqlite_history";
  const std::string journal_bytes = zel_test::ReadTextFile(JournalPath());
  for (auto _ : state) {
    state.PauseTiming();
    WriteSynced(pending, journal_bytes);
    std::remove((history + "/00000003.act").c_str());
    state.ResumeTiming();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, InsertSql("bills").c_str(), -1, &insert, nullptr);
    Exec(db, "BEGIN");
    CVexoActionSegment journal(zel_test::TestRoot(), pending.c_str());
    if (!journal.Replay(InsertDecoded, insert) || journal.SkippedLines() != 0) std::abort();
    Exec(db, "COMMIT");
    sqlite3_finalize(insert);
    if (RetireJournal(pending, history).empty()) std::abort();
    state.PauseTiming();
    DeleteAdded(db);
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * g_added);
}
BENCHMARK(BM_SqliteWalReplayAndRetire)->Unit(benchmark::kMillisecond);

void BM_OldRefSqliteFullFromMemory(benchmark::State& state) {
  sqlite3* db = OpenStoredDatabase("full.sqlite", "PRAGMA synchronous=FULL");
  for (auto _ : state) {
    Exec(db, "BEGIN");
    InsertRange(db, g_stored + 1, g_added);
    Exec(db, "COMMIT");
    state.PauseTiming();
    DeleteAdded(db);
    state.ResumeTiming();
  }
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * g_added);
}
BENCHMARK(BM_OldRefSqliteFullFromMemory)->Unit(benchmark::kMillisecond);

// Reads the file at `path` whole through one buffer; its size.
size_t ReadWhole(const std::string& path, std::vector<char>* buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  size_t total = 0;
  for (ssize_t got; (got = read(fd, buffer->data(), buffer->size())) != 0; total += static_cast<size_t>(got)) {
    if (got < 0) std::abort();
  }
  close(fd);
  return total;
}

// Syncs the folder `path`, so a rename into or out of it lasts.
void SyncFolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || fsync(fd) != 0) std::abort();
  close(fd);
}

// The floor's run, named `name` (its own files); with `sync_folders` the
// history folder and the journal's folder are synced after the rename.
void RunFloor(benchmark::State& state, const char* name, bool sync_folders) {
  const std::string file = Dir() / (std::string(name) + "_bill_record.dat");
  const std::string pending = Dir() / (std::string(name) + ".act");
  const std::string history = Dir() / (std::string(name) + "_history");
  const std::string retired = history + "/" + name + ".act";
  if (mkdir(history.c_str(), 0755) != 0 && errno != EEXIST) std::abort();
  const std::string journal_bytes = zel_test::ReadTextFile(JournalPath());
  std::string added;
  for (int32_t i = 0; i < g_added; ++i) {
    const TB_BillRecord bill = Bill(g_stored + 1 + i);
    added.append(reinterpret_cast<const char*>(&bill), sizeof(bill));
  }
  std::vector<char> buffer(size_t{1} << 20);
  for (auto _ : state) {
    state.PauseTiming();
    WriteSynced(file, StoredBytes());
    WriteSynced(pending, journal_bytes);
    std::remove(retired.c_str());
    state.ResumeTiming();
    if (ReadWhole(pending, &buffer) != journal_bytes.size()) std::abort();
    if (ReadWhole(file, &buffer) != StoredBytes().size()) std::abort();
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 || write(fd, added.data(), added.size()) != static_cast<ssize_t>(added.size()) || fsync(fd) != 0) {
      std::abort();
    }
    close(fd);
    if (std::rename(pending.c_str(), retired.c_str()) != 0) std::abort();
    if (sync_folders) {
      SyncFolder(history);
      SyncFolder(Dir().path());
    }
  }
  state.SetItemsProcessed(state.iterations() * g_added);
}

void BM_FloorReadAppendSyncRename(benchmark::State& state) { RunFloor(state, "floor", true); }
BENCHMARK(BM_FloorReadAppendSyncRename)->Unit(benchmark::kMillisecond);

void BM_OldRefFloorWithoutFolderSyncs(benchmark::State& state) { RunFloor(state, "old_floor", false); }
BENCHMARK(BM_OldRefFloorWithoutFolderSyncs)->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("BM_ReplayAndRetireJournal", "BM_SqliteWalReplayAndRetire");
ZEL_BENCH_RATIO("BM_ReplayAndRetireJournal", "BM_OldRefSqliteFullFromMemory");
ZEL_BENCH_RATIO("BM_ReplayAndRetireJournal", "BM_FloorReadAppendSyncRename");
ZEL_BENCH_RATIO("BM_ReplayAndRetireJournal", "BM_OldRefFloorWithoutFolderSyncs");

}  // namespace

// --bills=N sets the stored bills (the journal adds a tenth of them); the
// other arguments are the benchmark library's.
int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bills=", 8) == 0) {
      g_stored = std::atoi(argv[i] + 8);
      g_added = g_stored / 10;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argv[kept] = nullptr;
  if (g_stored < 10) {
    std::fprintf(stderr, "user_replay_bench: --bills= needs 10 or more\n");
    return 2;
  }
  return zel_bench::RunWithRatios(kept, argv);
}
