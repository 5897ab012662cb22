// Text tables and table scripts against SQLite on generated data: 100,000
// adds by script against INSERTs in one transaction, a million reads by id
// against rowid SELECTs, a conditional update over 100,000 records against
// UPDATE ... WHERE, scanning a 6 MB table file against a memchr line split,
// and compiling 1 MB and 10 MB scripts, against the 1 MB one compiled ten
// times (time per MB should stay level), with the resident memory a compile
// adds at its peak per byte of script.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "bench/bench_ratios.h"
#include "zora/cbrtf_script_vm.h"
#include "zora/zora_grammar.h"
#include "zora/zora_script_compile.h"
#include "zora/zora_script_lexer.h"
#include "zora/zora_table_codec.h"

namespace {

// Ids run from 1 to kRecords in the text table and in the SQLite table, and the read benchmarks
// draw their ids from that range.
constexpr int kRecords = 100000;

// mkdtemp writes the generated name over the six X's, so path must be a writable array. The
// returned std::string copies it before the array goes out of scope.
std::string MakeFolder() {
  char path[] = "/tmp/zora_bench_XXXXXX";
  return mkdtemp(path) != nullptr ? path : "/tmp";
}

// rmdir removes only an empty directory, so a file that a benchmark newly leaves behind has to be
// added to this list. The result of unlink is ignored because no benchmark creates all four names.
void RemoveFolder(const std::string& folder) {
  for (const char* name : {"/t.txt", "/t_tmp.txt", "/s.db", "/s.db-journal"}) unlink((folder + name).c_str());
  rmdir(folder.c_str());
}

// Column a cycles through 0 to 999 and b is distinct in each record: i = 1234 gives a = 234 and b
// = name1234. A filter a < 500 therefore matches half the records, 50,000 of 100,000. MakeDatabase
// uses the same values, so both sides work on equal data.
std::string AddScript(const std::string& path, int count) {
  std::string script;
  script.reserve(static_cast<size_t>(count) * 48);
  for (int i = 0; i < count; ++i) {
    script += "add from \"" + path + "\" { a = \"" + std::to_string(i % 1000) + "\", b = \"name" + std::to_string(i) +
              "\" };\r\n";
  }
  return script;
}

// A table t.txt (int a, string[16] b) of kRecords records, made by script.
std::string MakeTable(const std::string& folder) {
  std::string path = folder + "/t.txt";
  CBRTFScriptVM vm(nullptr);
  std::string create = "create table \"" + path + "\" { int a; string[16] b; };";
  vm.Run(create.data(), static_cast<int>(create.size()));
  std::string adds = AddScript(path, kRecords);
  vm.Run(adds.data(), static_cast<int>(adds.size()));
  return path;
}

sqlite3* MakeDatabase(const std::string& folder, bool fill) {
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/s.db").c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, a INTEGER, b TEXT)", nullptr, nullptr, nullptr);
  if (!fill) return db;
  // One transaction around all the inserts means one commit. Without it SQLite would commit after
  // each row, and the commits would dominate the time.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t (a, b) VALUES (?, ?)", -1, &insert, nullptr);
  for (int i = 0; i < kRecords; ++i) {
    std::string name = "name" + std::to_string(i);
    sqlite3_bind_int(insert, 1, i % 1000);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, since name is destroyed at the
    // end of each pass while the binding outlives sqlite3_reset.
    sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return db;
}

// Each iteration starts with a new folder and an empty table, so records do not pile up between
// iterations. Building the script, creating the table and deleting the files are paused; the run
// of the adds is timed, together with the destructors at the end of the loop body.
void BM_ScriptAdds(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = MakeFolder();
    std::string path = folder + "/t.txt";
    CBRTFScriptVM vm(nullptr);
    std::string create = "create table \"" + path + "\" { int a; string[16] b; };";
    vm.Run(create.data(), static_cast<int>(create.size()));
    std::string adds = AddScript(path, kRecords);
    state.ResumeTiming();
    benchmark::DoNotOptimize(vm.Run(adds.data(), static_cast<int>(adds.size())));
    state.PauseTiming();
    RemoveFolder(folder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ScriptAdds)->Unit(benchmark::kMillisecond);

// The timed part covers opening the database, creating its table, the inserts and the close. The
// close comes before RemoveFolder, so the files are no longer in use when they are unlinked.
void BM_SqliteInserts(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string folder = MakeFolder();
    state.ResumeTiming();
    sqlite3* db = MakeDatabase(folder, true);
    sqlite3_close(db);
    state.PauseTiming();
    RemoveFolder(folder);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SqliteInserts)->Unit(benchmark::kMillisecond);

void BM_ReadRecordById(benchmark::State& state) {
  std::string folder = MakeFolder();
  std::string path = MakeTable(folder);
  CBRTFTableBase table(nullptr);
  table.Open(path.c_str(), 0);
  // Room for one record: 4 bytes for the int a and 16 for the string[16] b.
  char record[20];
  for (auto _ : state) {
    // The ids jump about instead of rising by one: i = 0 reads id 1, i = 1 reads 7920, i = 13
    // reads 2948. 7919 shares no factor with 100,000, so every id is read once per 100,000 steps
    // and ten times in all. The product reaches about 7.9 billion, beyond 32 bits, hence the
    // int64_t.
    for (int i = 0; i < 1000000; ++i) {
      benchmark::DoNotOptimize(
          table.ReadRecord(1 + static_cast<int>((static_cast<int64_t>(i) * 7919) % kRecords), record, sizeof(record)));
    }
  }
  table.Close();
  RemoveFolder(folder);
}
BENCHMARK(BM_ReadRecordById)->Unit(benchmark::kMillisecond);

void BM_SqliteSelectByRowid(benchmark::State& state) {
  std::string folder = MakeFolder();
  sqlite3* db = MakeDatabase(folder, true);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT a, b FROM t WHERE id = ?", -1, &select, nullptr);
  // One read transaction, so that no step takes the file lock again.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) {
      // The same id sequence as in BM_ReadRecordById, so both sides read the same records in the
      // same order.
      sqlite3_bind_int(select, 1, 1 + static_cast<int>((static_cast<int64_t>(i) * 7919) % kRecords));
      benchmark::DoNotOptimize(sqlite3_step(select));
      benchmark::DoNotOptimize(sqlite3_column_int(select, 0));
      // The statement must be reset before the next bind, because SQLite refuses to bind to a
      // statement that is still in the middle of a run.
      sqlite3_reset(select);
    }
  }
  // Finalized before sqlite3_close, which would otherwise answer SQLITE_BUSY and leave the
  // connection open.
  sqlite3_finalize(select);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  RemoveFolder(folder);
}
BENCHMARK(BM_SqliteSelectByRowid)->Unit(benchmark::kMillisecond);

// The condition tests a while the update writes b, so the same 50,000 records match in every
// iteration even though b already holds x after the first. That allows one table to serve the
// whole run.
void BM_ScriptUpdateWhere(benchmark::State& state) {
  std::string folder = MakeFolder();
  std::string path = MakeTable(folder);
  CBRTFScriptVM vm(nullptr);
  std::string update = "update from \"" + path + "\" b = \"x\" where a < 500;;";
  for (auto _ : state) benchmark::DoNotOptimize(vm.Run(update.data(), static_cast<int>(update.size())));
  RemoveFolder(folder);
}
BENCHMARK(BM_ScriptUpdateWhere)->Unit(benchmark::kMillisecond);

void BM_SqliteUpdateWhere(benchmark::State& state) {
  std::string folder = MakeFolder();
  sqlite3* db = MakeDatabase(folder, true);
  for (auto _ : state) {
    // With no BEGIN around it the statement is its own transaction, so each iteration includes a
    // commit. Column a has no index, so SQLite has to look at every row.
    benchmark::DoNotOptimize(sqlite3_exec(db, "UPDATE t SET b = 'x' WHERE a < 500", nullptr, nullptr, nullptr));
  }
  sqlite3_close(db);
  RemoveFolder(folder);
}
BENCHMARK(BM_SqliteUpdateWhere)->Unit(benchmark::kMillisecond);

// A 6 MB table text in memory.
std::string TableText() {
  std::string text =
      "entity t version 1\r\n{\r\n\tint\ta;\r\n\tstring[16]\tb;\r\n};\r\n\r\nversion\tflag\tid\ta\tb\r\n";
  // The size is tested before a whole line is added, so the text ends with a complete line just
  // past 6 MiB. Id 1234 gives the fields 1, 0001, 1234, 234 and name1234.
  for (int id = 1; text.size() < 6u * 1024 * 1024; ++id) {
    text +=
        "1\t0001\t" + std::to_string(id) + "\t" + std::to_string(id % 1000) + "\tname" + std::to_string(id) + "\r\n";
  }
  return text;
}

void BM_ScanTableFile(benchmark::State& state) {
  std::string text = TableText();
  std::vector<ZORAFieldEntry> fields;
  std::vector<ZORAIndexEntry> index;
  for (auto _ : state) {
    // Clearing keeps the capacity of the vectors, so after the first iteration little of the time
    // goes to growing them.
    fields.clear();
    index.clear();
    ScanZORATableFile(text.data(), static_cast<int32_t>(text.size()), &fields, &index);
    benchmark::DoNotOptimize(index.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanTableFile)->Unit(benchmark::kMillisecond);

void BM_MemchrLineSplit(benchmark::State& state) {
  std::string text = TableText();
  std::vector<const char*> lines;
  for (auto _ : state) {
    lines.clear();
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
      const char* lf = static_cast<const char*>(memchr(p, '\n', end - p));
      lines.push_back(p);
      // A last line without a line feed would end at end, which stops the loop; the carriage
      // return stays part of its line.
      p = lf != nullptr ? lf + 1 : end;
    }
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MemchrLineSplit)->Unit(benchmark::kMillisecond);

// The grammar is loaded on the first call only, and infos is static so that the loader lives as
// long as the pointer it gave out.
const LRTableImage* ScriptTables() {
  static CLRInfos infos;
  static const LRTableImage* tables = infos.LoadFromBuffer(ZORAGrammarText, ZORAGrammarTextSize);
  return tables;
}

// A script of `mib` MiB of update statements.
std::string Script(int64_t mib) {
  std::string script;
  // The statement is 60 bytes long, and whole statements are added until the size is reached: 1
  // MiB takes 17,477 of them, 1,048,620 bytes.
  const std::string statement = "update from \"t.txt\" b = \"x\" where a > 1 && b contain \"y\";;\r\n";
  while (script.size() < static_cast<size_t>(mib) * 1024 * 1024) script += statement;
  return script;
}

// A failed parse aborts the run, so that the time of a broken compile is never reported. The
// program is local, so its destruction is part of each call and nothing builds up over repeated
// calls.
void Compile(const std::string& script) {
  zora::ScriptProgram program;
  if (!ParseZORAScript(ScriptTables(), ZORAScriptLexer, script.data(), static_cast<int>(script.size()), &program,
                       false)) {
    std::abort();
  }
  benchmark::DoNotOptimize(program);
}

// A line "<key> <n> kB" of /proc/self/status, in bytes.
double StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // rfind with position 0 tests only the start of the line. stod skips the blanks after the key
    // and stops before kB, so a value of 1234 kB gives 1,263,616. A missing key gives 0.
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) * 1024.0;
  }
  return 0;
}

// The resident memory one compile of `script` adds at its peak, per byte of
// script. Measured in a child, which starts from the heap it inherits with
// the free pages given back, so earlier runs' freed memory hides nothing.
double PeakGrowthPerByte(const std::string& script) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    malloc_trim(0);
    const double before = StatusBytes("VmRSS:");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes it,
    // so the reset has taken place before Compile begins.
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts anew
    Compile(script);
    const double growth = (StatusBytes("VmHWM:") - before) / static_cast<double>(script.size());
    ssize_t written = write(pipe_ends[1], &growth, sizeof(growth));
    // _exit skips the exit handlers and the flushing of buffers inherited from the parent, which
    // could otherwise print the parent's pending output twice.
    _exit(written == sizeof(growth) ? 0 : 1);
  }
  // The parent must drop its own write end before reading. If the child aborts in Compile without
  // writing, read then sees the end of the pipe and returns 0 instead of waiting forever.
  close(pipe_ends[1]);
  double growth = -1;
  if (child < 0 || read(pipe_ends[0], &growth, sizeof(growth)) != sizeof(growth)) growth = -1;
  close(pipe_ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return growth;
}

// The bytes of the compiled program itself (its instruction and text lists
// filled, not their spare room) per byte of script: the floor of the peak.
double ProgramBytesPerByte(const std::string& script) {
  zora::ScriptProgram program;
  if (!ParseZORAScript(ScriptTables(), ZORAScriptLexer, script.data(), static_cast<int>(script.size()), &program,
                       false)) {
    return -1;
  }
  const size_t bytes = program.instructions().bytes() + program.texts().bytes();
  return static_cast<double>(bytes) / static_cast<double>(script.size());
}

void BM_CompileScript(benchmark::State& state) {
  const std::string script = Script(state.range(0));
  for (auto _ : state) Compile(script);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(script.size()));
  // Taken after the timed loop, which has already made ScriptTables load the grammar. The forked
  // child inherits it loaded, so the grammar's memory is not counted as growth of the compile.
  state.counters["peak_rss_per_script_byte"] = PeakGrowthPerByte(script);
  state.counters["program_per_script_byte"] = ProgramBytesPerByte(script);
}
// The arguments are sizes in MiB and become part of the benchmark names, BM_CompileScript/1 and
// BM_CompileScript/10.
BENCHMARK(BM_CompileScript)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The reference of linear growth: the 1 MiB script compiled 10 times.
void BM_CompileOneMiBTenTimes(benchmark::State& state) {
  const std::string script = Script(1);
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) Compile(script);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 10 * static_cast<int64_t>(script.size()));
}
BENCHMARK(BM_CompileOneMiBTenTimes)->Unit(benchmark::kMillisecond);

// The names are plain strings that the compiler does not check against the functions, so renaming
// a benchmark or changing its Arg means changing them here too.
ZEL_BENCH_RATIO("BM_ScriptAdds", "BM_SqliteInserts");
ZEL_BENCH_RATIO("BM_ScriptUpdateWhere", "BM_SqliteUpdateWhere");
ZEL_BENCH_RATIO("BM_ReadRecordById", "BM_SqliteSelectByRowid");
ZEL_BENCH_RATIO("BM_ScanTableFile", "BM_MemchrLineSplit");
// Both sides compile about 10 MiB in all, so a ratio near 1 means that compile time grows in line
// with script size.
ZEL_BENCH_RATIO("BM_CompileScript/10", "BM_CompileOneMiBTenTimes");

}  // namespace

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
