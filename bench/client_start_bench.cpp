// What a person feels of the whole client, each run a fresh process of the
// program build in a copy of the program folder, offscreen:
// - start to the first painted main window and to the painted login
//   window, over a set with no bills and over one with 1,000,000 bills;
//   against a plain Qt Widgets program (plain_table_start) from its start
//   to its QTableView painted with the same newest 1,000 bills read from
//   the same bill file, in a window of the main window's size (the old
//   reference paints 800 x 600); in time and in peak resident memory;
// - logging in to the set of 1,000,000 bills until the bill entry page's
//   list has painted its rows (from the click on 登录; the page opened as
//   the navigation tree opens it), with no journal waiting and with the
//   journal of one session waiting (86 bills added, 14 changed: the login
//   replays it into the bill file first; the set is put back as it was
//   before each run, untimed), against the plain program from its
//   application made to its table painted. Ours checks the user's password
//   (Argon2id) before it opens the set: the fair reference checks the same
//   password against a hash made by the same call and limits before it
//   opens the file; the old reference, which checks none, stays beside it.
// The sets are made once per run of this program by the client's own
// system object (client_start_probe make); a login run then replays what
// the making journalled and warms the file cache, untimed.
// Every iteration is one process; the time is taken from just before it
// is started to the moment it reports, the memory is its peak resident set
// (getrusage of the ended child). Run with TZ pinned; the children run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "tools/testing/test_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "client_start_bench: %s\n", what.c_str());
  std::abort();
}

int64_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Child {
  int64_t started = 0;                     // just before the spawn
  std::map<std::string, int64_t> moments;  // as the child reported them
  double peak_mb = 0;
  double Seconds(const std::string& from, const std::string& to) const {
    const int64_t begin = from.empty() ? started : moments.at(from);
    return static_cast<double>(moments.at(to) - begin) / 1e9;
  }
};

// Runs `argv` in `folder` with `environment` added, reads its moments and
// waits for it; fails the benchmark unless it ended with status 0.
Child Run(const std::vector<std::string>& argv, const fs::path& folder, const std::vector<std::string>& environment) {
  std::vector<std::string> env_texts;
  for (char** e = environ; *e != nullptr; ++e) env_texts.push_back(*e);
  for (const std::string& e : environment) env_texts.push_back(e);
  std::vector<char*> env;
  for (std::string& e : env_texts) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> arg;
  for (std::string& a : args) arg.push_back(a.data());
  arg.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  Child child;
  pid_t pid = 0;
  child.started = Now();
  if (posix_spawn(&pid, arg[0], &actions, nullptr, arg.data(), env.data()) != 0) Fail("spawn " + args[0]);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(args[0] + " " + (args.size() > 1 ? args[1] : "") + " ended with status " + std::to_string(status));
  child.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024;
  char what[64];
  long long ns = 0;
  for (const char* at = text.c_str(); std::sscanf(at, "%63s %lld", what, &ns) == 2;) {
    child.moments[what] = ns;
    at = std::strchr(at, '\n');
    if (at == nullptr) break;
    ++at;
  }
  return child;
}

// A copy of the program folder with the probe in place of the client and a
// set of `bills` bills, made once.
class ProgramFolder {
 public:
  explicit ProgramFolder(int bills) {
    const fs::path bin = ZEL_BIN_DIR;
    for (const auto& entry : fs::directory_iterator(fs::path(ZEL_SOURCE_DIR) / "runtime/files"))
      fs::copy(bin / entry.path().filename(), path() / entry.path().filename(), fs::copy_options::recursive);
    for (const char* name : {"halcor 0.00.dll", "libzel_platform.so"}) fs::copy_file(bin / name, path() / name);
    for (const char* name : {"client_start_probe", "plain_table_start"}) {
      std::error_code linked;
      fs::create_hard_link(fs::path(ZEL_BENCH_DIR) / name, path() / name, linked);
      if (linked) fs::copy_file(fs::path(ZEL_BENCH_DIR) / name, path() / name);
    }
    fs::create_directories(runtime());
    fs::permissions(runtime(), fs::perms::owner_all);  // as a session's runtime folder
    Run({Probe(), "make", std::to_string(bills), Names()}, path(), Environment());
    if (!fs::exists(BillFile())) Fail("no bill file made");
    Run({Plain(), "hash", PasswordFile()}, path(), Environment());
    // The first start replays what the making journalled and warms the
    // file cache; a login needs bills to list.
    Run({Probe(), bills > 0 ? "login" : "start"}, path(), Environment());
  }
  fs::path path() const { return dir_.path(); }
  std::string Probe() const { return (path() / "client_start_probe").string(); }
  std::string Plain() const { return (path() / "plain_table_start").string(); }
  std::string Names() const { return (path() / "bench_names.txt").string(); }
  std::string BillFile() const { return (path() / "acc_data/S/bill_record.dat").string(); }
  std::string PasswordFile() const { return (path() / "bench_password.txt").string(); }
  // Offscreen; the program's fonts for both programs; the single-instance
  // lock in a folder of this copy's own.
  std::vector<std::string> Environment() const {
    return {"QT_QPA_PLATFORM=offscreen", "FONTCONFIG_FILE=" + (path() / "fonts.conf").string(),
            "ZEL_INSTANCE_LOCK_DIR=" + runtime().string(), "XDG_RUNTIME_DIR=" + runtime().string()};
  }

 private:
  fs::path runtime() const { return path() / "bench_runtime"; }
  zel_test::TempDir dir_;
};

// The set of a ProgramFolder of `bills` bills with one session's journal
// waiting, kept beside it and put back before each run (cp -a keeps the
// files' times, which the bill file's record names).
class WaitingJournal {
 public:
  explicit WaitingJournal(ProgramFolder* folder) : folder_(folder) {
    Run({folder->Probe(), "session", "86", "14"}, folder->path(), folder->Environment());
    Copy(Set(), Kept());
  }
  void PutBack() const {
    fs::remove_all(Set());
    Copy(Kept(), Set());
  }

 private:
  static void Copy(const fs::path& from, const fs::path& to) {
    std::string output;
    if (zel_test::RunProgram({"/bin/cp", "-a", from.string(), to.string()}, ".", &output) != 0) Fail("cp " + output);
  }
  fs::path Set() const { return folder_->path() / "acc_data/S"; }
  fs::path Kept() const { return folder_->path() / "kept_set"; }
  ProgramFolder* folder_;
};

ProgramFolder& FolderWith(int bills) {
  static std::map<int, std::unique_ptr<ProgramFolder>> folders;  // removed at exit
  auto& folder = folders[bills];
  if (folder == nullptr) folder = std::make_unique<ProgramFolder>(bills);
  return *folder;
}

enum class Program { kOurs, kPlain, kPlainAtMainSize, kPlainWithPassword };

// The main window's size as the start data gives it (static/zel_init_root.xml,
// app_pos): the fair reference paints a window as large.
constexpr char kMainWindowSize[] = "1000x700";

// Each iteration one child run; the time from `from` ("" for the spawn) to
// `to`. With `waiting`, the set is put back with a session's journal
// waiting before each run.
void Timed(benchmark::State& state, Program program, const char* mode, const char* from, const char* to,
           bool waiting = false) {
  ProgramFolder& folder = FolderWith(static_cast<int>(state.range(0)));
  std::vector<std::string> argv = {folder.Probe(), mode};
  if (program != Program::kOurs) argv = {folder.Plain(), folder.BillFile(), folder.Names()};
  if (program == Program::kPlainAtMainSize) argv.insert(argv.begin() + 1, {"--size", kMainWindowSize});
  if (program == Program::kPlainWithPassword) argv.push_back(folder.PasswordFile());
  static std::map<ProgramFolder*, std::unique_ptr<WaitingJournal>> journals;  // one per folder
  if (waiting && journals[&folder] == nullptr) journals[&folder] = std::make_unique<WaitingJournal>(&folder);
  double peak = 0;
  for (auto _ : state) {
    if (waiting) journals[&folder]->PutBack();
    const Child child = Run(argv, folder.path(), folder.Environment());
    if (child.moments.count(to) == 0 || (from[0] != '\0' && child.moments.count(from) == 0))
      Fail(std::string("no moment ") + to);
    state.SetIterationTime(child.Seconds(from, to));
    peak = std::max(peak, child.peak_mb);
  }
  state.counters["peak_rss_mb"] = peak;
}

void BM_Ours_StartToMainWindow(benchmark::State& state) { Timed(state, Program::kOurs, "start", "", "main_window"); }
void BM_Ours_StartToLoginWindow(benchmark::State& state) { Timed(state, Program::kOurs, "start", "", "login_window"); }
// The table in a window of the main window's size.
void BM_Reference_StartToTable(benchmark::State& state) { Timed(state, Program::kPlainAtMainSize, "", "", "table"); }
// The table at 800 x 600, about two thirds of the pixels.
void BM_OldRef_StartToTable(benchmark::State& state) { Timed(state, Program::kPlain, "", "", "table"); }
void BM_Ours_LoginToEntryList(benchmark::State& state) {
  Timed(state, Program::kOurs, "login", "login_click", "entry_list");
}
// The same with one session's journal waiting, which the login replays.
void BM_Ours_LoginWithAJournalToEntryList(benchmark::State& state) {
  Timed(state, Program::kOurs, "login", "login_click", "entry_list", true);
}
// The password checked, then the file opened and painted.
void BM_Reference_OpenToTable(benchmark::State& state) {
  Timed(state, Program::kPlainWithPassword, "", "app_ready", "table");
}
// The file opened and painted without a password check.
void BM_OldRef_OpenToTable(benchmark::State& state) { Timed(state, Program::kPlain, "", "app_ready", "table"); }

constexpr int kIterations = 5;

}  // namespace

#define ZEL_START_BENCH(fn)     \
  BENCHMARK(fn)                 \
      ->ArgName("bills")        \
      ->Arg(0)                  \
      ->Arg(1000000)            \
      ->Iterations(kIterations) \
      ->UseManualTime()         \
      ->Unit(benchmark::kMillisecond)
ZEL_START_BENCH(BM_Ours_StartToMainWindow);
ZEL_START_BENCH(BM_Ours_StartToLoginWindow);
ZEL_START_BENCH(BM_Reference_StartToTable);
ZEL_START_BENCH(BM_OldRef_StartToTable);
BENCHMARK(BM_Ours_LoginToEntryList)
    ->ArgName("bills")
    ->Arg(1000000)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_LoginWithAJournalToEntryList)
    ->ArgName("bills")
    ->Arg(1000000)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_OpenToTable)
    ->ArgName("bills")
    ->Arg(1000000)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_OpenToTable)
    ->ArgName("bills")
    ->Arg(1000000)
    ->Iterations(kIterations)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("BM_Ours_StartToMainWindow/bills:0", "BM_Reference_StartToTable/bills:0");
ZEL_BENCH_RATIO("BM_Ours_StartToLoginWindow/bills:0", "BM_Reference_StartToTable/bills:0");
ZEL_BENCH_RATIO("BM_Ours_StartToMainWindow/bills:1000000", "BM_Reference_StartToTable/bills:1000000");
ZEL_BENCH_RATIO("BM_Ours_StartToLoginWindow/bills:1000000", "BM_Reference_StartToTable/bills:1000000");
ZEL_BENCH_RATIO("BM_Ours_StartToMainWindow/bills:0", "BM_OldRef_StartToTable/bills:0");
ZEL_BENCH_RATIO("BM_Ours_StartToLoginWindow/bills:0", "BM_OldRef_StartToTable/bills:0");
ZEL_BENCH_RATIO("BM_Ours_LoginToEntryList/bills:1000000", "BM_Reference_OpenToTable/bills:1000000");
ZEL_BENCH_RATIO("BM_Ours_LoginToEntryList/bills:1000000", "BM_OldRef_OpenToTable/bills:1000000");
ZEL_BENCH_RATIO("BM_Ours_LoginWithAJournalToEntryList/bills:1000000", "BM_Reference_OpenToTable/bills:1000000");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_StartToLoginWindow/bills:0", "BM_Reference_StartToTable/bills:0", "peak_rss_mb");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_StartToLoginWindow/bills:1000000", "BM_Reference_StartToTable/bills:1000000",
                        "peak_rss_mb");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_LoginToEntryList/bills:1000000", "BM_Reference_StartToTable/bills:1000000",
                        "peak_rss_mb");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_LoginToEntryList/bills:1000000", "BM_Reference_OpenToTable/bills:1000000",
                        "peak_rss_mb");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
