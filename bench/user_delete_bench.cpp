// Deleting a person while the set holds 1,000,000 bills (--bills=N sets
// another number), all in the open bill book and all naming one person,
// against a plain scan of the same bill file, in the same run:
// - delete_unused_person: the user object counts what names a person no
//   bill names, then deletes it: a journal line, and the person file
//   replaced safely, synced (the person is added again between the timed
//   deletes).
// - delete_used_person: the same for the person every bill names: the
//   delete is refused, nothing is written.
// - add_person: a new person, whose id keeps clear of every id a bill
//   names, saved as a delete saves (it is deleted again between the timed
//   adds).
// - Reference: the bill file mapped read-only, its bills counted that are
//   not deleted and name the person, the file unmapped again.
// - Reference with the save (fair for the delete of the unused person and
//   the add, which write): the same scan, then the bytes of the person
//   file written to a temporary file in the set's folder, synced, renamed
//   over a file of their own and the folder synced.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/ten_minute_bill.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

constexpr char kBillFile[] = "./acc_data/S/bill_record.dat";
constexpr int32_t kStart = 1600000000;
// The answer of a delete refused for a record in use.
constexpr int32_t kInUse = 7;

int32_t g_bills = 1000000;

AccPerson PersonNamed(const char* name) {
  AccPerson person{};
  std::snprintf(person.name, sizeof(person.name), "%s", name);
  return person;
}

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open over every bill of the set, each naming person 李四.
class OpenSet {
 public:
  OpenSet() {
    ZelInitRoot init = zel_test::FixtureInitRoot();
    zel_bench::JournalEveryChange(&init);
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    // Master records change while a bill book is open.
    if (user_->login(nullptr, "admin", "pw") != 0 || user_->open_bill_book("日常账本") != 0) Fail("login");
    AccPerson used = PersonNamed("李四");
    if (user_->add_acc_person(&used) != 0 || user_->close_bill_book() != 0) Fail("person");
    used_ = used.id;
    const int32_t income = user_->get_ptr_bill_type()->GetIdByName("工资");
    const int32_t expense = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    std::vector<TB_BillRecord> bills;
    bills.reserve(static_cast<size_t>(g_bills));
    for (int32_t id = 1; id <= g_bills; ++id) {
      bills.push_back(zel_bench::TenMinuteBill(id, kStart, income, expense));
      bills.back().person = used_;
    }
    zel_bench::WriteBillFile(bills);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != g_bills) Fail("book");
  }
  // Closes the set, which first ends the user's session.
  ~OpenSet() {
    const CRefPtr<CZELUser> user(user_);
    if (system_->get_zel_finace()->close_finace() != 0 || user->is_login()) Fail("close");
  }
  OpenSet(const OpenSet&) = delete;
  OpenSet& operator=(const OpenSet&) = delete;
  CZELUser* user() const { return user_; }
  int32_t used() const { return used_; }

  // Adds person 王五, whom no bill names; answers its id.
  int32_t AddUnused() const {
    AccPerson person = PersonNamed("王五");
    if (user_->add_acc_person(&person) != 0) Fail("add");
    return person.id;
  }

 private:
  [[noreturn]] static void Fail(const char* what) { zel_bench::SetUpFailed(what); }

  zel_test::ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  int32_t used_ = 0;
};

// Made by the first benchmark that needs it, ended by main.
OpenSet* g_set = nullptr;

OpenSet& Set() {
  if (g_set == nullptr) g_set = new OpenSet();
  return *g_set;
}

void BM_DeleteUnusedPerson(benchmark::State& state) {
  const OpenSet& set = Set();
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t id = set.AddUnused();
    state.ResumeTiming();
    if (set.user()->delete_acc_person(id) != 0) std::abort();
  }
}
BENCHMARK(BM_DeleteUnusedPerson)->Unit(benchmark::kMillisecond);

void BM_DeleteUsedPerson(benchmark::State& state) {
  const OpenSet& set = Set();
  for (auto _ : state) {
    if (set.user()->delete_acc_person(set.used()) != kInUse) std::abort();
  }
}
BENCHMARK(BM_DeleteUsedPerson)->Unit(benchmark::kMillisecond);

void BM_AddPerson(benchmark::State& state) {
  const OpenSet& set = Set();
  for (auto _ : state) {
    const int32_t id = set.AddUnused();
    state.PauseTiming();
    if (set.user()->delete_acc_person(id) != 0) std::abort();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddPerson)->Unit(benchmark::kMillisecond);

// The bills of the mapped file at `path` that are not deleted and name
// `person`; -1 when it cannot be mapped.
int64_t PlainCount(const char* path, int32_t person) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    close(fd);
    return -1;
  }
  const size_t size = static_cast<size_t>(info.st_size);
  void* view = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (view == MAP_FAILED) return -1;
  const auto* rows = static_cast<const TB_BillRecord*>(view);
  int64_t count = 0;
  for (size_t at = 0; at < size / sizeof(TB_BillRecord); ++at) {
    count += rows[at].person == person && (rows[at].entity_flag & FLAG_IS_DELETED) == 0 ? 1 : 0;
  }
  munmap(view, size);
  return count;
}

void BM_PlainScanPerson(benchmark::State& state) {
  const OpenSet& set = Set();
  for (auto _ : state) {
    const int64_t count = PlainCount(kBillFile, set.used());
    benchmark::DoNotOptimize(count);
    if (count != g_bills) std::abort();
  }
}
BENCHMARK(BM_PlainScanPerson)->Unit(benchmark::kMillisecond);

// Writes `bytes` over the file at `path` as a safe replacement does with
// plain calls: a temporary file beside it written and synced, renamed over
// it, the folder synced. False on any failure.
bool PlainReplace(const std::string& folder, const std::string& path, const std::string& bytes) {
  std::string temporary = folder + "/.plain_XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return false;
  bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  written = close(fd) == 0 && written && rename(temporary.c_str(), path.c_str()) == 0;
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  written = dir >= 0 && fsync(dir) == 0 && written;
  if (dir >= 0) close(dir);
  return written;
}

void BM_PlainScanAndSavePerson(benchmark::State& state) {
  const OpenSet& set = Set();
  std::ifstream stored("./acc_data/S/acc_person.xml", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  if (bytes.empty()) std::abort();
  for (auto _ : state) {
    const int64_t count = PlainCount(kBillFile, set.used());
    benchmark::DoNotOptimize(count);
    if (count != g_bills || !PlainReplace("./acc_data/S", "./acc_data/S/plain_person.xml", bytes)) std::abort();
  }
}
BENCHMARK(BM_PlainScanAndSavePerson)->Unit(benchmark::kMillisecond);

ZEL_BENCH_RATIO("BM_DeleteUnusedPerson", "BM_PlainScanPerson");
ZEL_BENCH_RATIO("BM_DeleteUsedPerson", "BM_PlainScanPerson");
ZEL_BENCH_RATIO("BM_AddPerson", "BM_PlainScanPerson");
ZEL_BENCH_RATIO("BM_DeleteUnusedPerson", "BM_PlainScanAndSavePerson");
ZEL_BENCH_RATIO("BM_AddPerson", "BM_PlainScanAndSavePerson");

}  // namespace

// --bills=N sets the bills of the set; the other arguments are the
// benchmark library's.
int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bills=", 8) == 0) {
      g_bills = std::atoi(argv[i] + 8);
    } else {
      args.push_back(argv[i]);
    }
  }
  if (g_bills < 1) zel_bench::SetUpFailed("--bills= below 1");
  int count = static_cast<int>(args.size());
  const int result = zel_bench::RunWithRatios(count, args.data());
  delete g_set;
  return result;
}
