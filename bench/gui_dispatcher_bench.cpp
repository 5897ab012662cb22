// Filling the bill book's list while the open bill book holds 100,000
// bills, against a plain widget doing the same, in the same run:
// - FetchBillRecords (list type 1): the dispatcher picks the newest 1,000
//   bills by time through the user object, newest first, and converts them
//   into the rows the list shows (names resolved, colours looked up).
// - Reference: a QTableView over a bare model, reset with the newest 1,000
//   of the same bills picked by time with std::partial_sort, each cell
//   formatted as the bill list shows it; the view without row numbers, as
//   our lists. It keeps what it made as ours does (bench/kept_rows.h): a
//   refill over the same bills takes the kept pick and cells again.
// - Old reference: the pick and every cell made again on each refill, and
//   the view's row numbers kept.
// Run with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/kept_rows.h"
#include "bench/rows_model.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/data/gui_list_owner.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace {

constexpr int32_t kStored = 100000;
constexpr int32_t kShown = 1000;
constexpr int32_t kTime = 1700000000;
constexpr int kColumns = 8;
constexpr const char* kListName = "CDlgAddBillRecordSingle::m_ListBillRecord";

// Mostly in time order, every tenth bill entered late (back-dated).
TB_BillRecord StoredBill(int32_t id, int32_t type) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.project = 1;
  bill.person = 1;
  bill.accounting_account = 1;
  bill.bill_type = type;
  bill.money = id % 3 == 0 ? 50 : -(id % 1000) - 1.5;
  bill.t_time = kTime + id * 60 - (id % 10 == 0 ? 86400 : 0);
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", "午饭");
  return bill;
}

ui::CUiApp& App() { return zel_bench::BenchApp("gui_dispatcher_bench"); }

class BillBookList : public IGuiListOwner {
 public:
  int32_t GetListType() const override { return 1; }
};

void ShowNothing(GuiDataListener*, const MdClassDef*, void*) {}

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open over 100,000 bills, and the bill book's list subscribed
// to a pool whose provider is the dispatcher.
class OpenBook {
 public:
  OpenBook() : pool_(env_.root(), &dispatcher_), dispatcher_(&pool_, nullptr) {
    zel_bench::RemoveAtEnd(env_.dir().path());  // never destroyed: its folder goes at the end
    ZelInitRoot init = zel_test::FixtureInitRoot();
    zel_bench::JournalEveryChange(&init);
    init.max_br_cnt = kShown;
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    if (user_->login(nullptr, "admin", "pw") != 0) Fail("login");
    const int32_t type = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    for (int32_t id = 1; id <= kStored; ++id) bills_.push_back(StoredBill(id, type));
    zel_bench::WriteBillFile(bills_);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != kStored) Fail("book");
    pool_.Subscribe(&list_, &ShowNothing, MdClassOf<VEC_BillRecord>(), kListName, 0, 0);
    names_ = {user_->get_ptr_accounting_ac()->FindById(1)->name, user_->get_ptr_acc_person()->FindById(1)->name,
              user_->get_ptr_project()->FindById(1)->name, user_->get_ptr_bill_type()->FindById(type)->name};
  }

  // Fills the list as a new listener's subscription does.
  const VEC_BillRecord& Fetch() {
    IGuiListOwner* owner = &list_;
    dispatcher_.Fetch(owner, MdClassOf<VEC_BillRecord>(), kListName, 0);
    return *static_cast<const VEC_BillRecord*>(pool_.GetData(MdClassOf<VEC_BillRecord>(), kListName));
  }
  const std::vector<TB_BillRecord>& bills() const { return bills_; }
  // The account, person, project and category names of every bill.
  const std::array<std::string, 4>& names() const { return names_; }

 private:
  static void Fail(const char* what) { zel_bench::SetUpFailed(what); }

  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CGuiDataDispatcher dispatcher_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  BillBookList list_;
  std::vector<TB_BillRecord> bills_;
  std::array<std::string, 4> names_;
};

OpenBook& Book() {
  static auto* book = new OpenBook();  // lives to the end of the process
  return *book;
}

using Row = std::array<QString, kColumns>;

// The cells of one bill in the bill list's default column order.
Row CellsOf(const TB_BillRecord& bill, const std::array<std::string, 4>& names) {
  char date[40] = "";
  const time_t when = bill.t_time;
  struct tm parts {};
  if (gmtime_r(&when, &parts) != nullptr)
    std::snprintf(date, sizeof(date), "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  char income[32] = "", expense[32] = "";
  if (bill.money > 0.001) std::snprintf(income, sizeof(income), "%.2lf", bill.money);
  if (bill.money < -0.001) std::snprintf(expense, sizeof(expense), "%.2lf", -bill.money);
  return {ui::UiText::ToQt(date),
          ui::UiText::ToQt(names[0].c_str()),
          ui::UiText::ToQt(names[1].c_str()),
          ui::UiText::ToQt(names[2].c_str()),
          ui::UiText::ToQt(names[3].c_str()),
          ui::UiText::ToQt(income),
          ui::UiText::ToQt(expense),
          ui::UiText::ToQt(bill.comment)};
}

using BareModel = zel_bench::RowsModel<Row>;

struct Reference {
  BareModel model;
  QTableView view;
  bool fair;
  zel_bench::KeptRows<Row> kept;
  // Without row numbers and keeping what it made when `fair`.
  explicit Reference(bool fair_reference = true) : fair(fair_reference) {
    view.setModel(&model);
    view.setFont(ui::DialogFont());
    view.setGeometry(0, 0, 600, 400);
    if (fair) view.verticalHeader()->hide();
    view.show();
  }
  // The newest bills, newest first, into the model.
  void Refill(const std::vector<TB_BillRecord>& bills, const std::array<std::string, 4>& names) {
    auto cells = [&names](const TB_BillRecord& bill) { return CellsOf(bill, names); };
    if (fair) {
      model.Reset(kept.Rows(bills, zel_bench::NewestBills<kShown>, cells));
      return;
    }
    std::vector<Row> rows;
    rows.reserve(kShown);
    for (const TB_BillRecord* bill : zel_bench::NewestBills<kShown>(bills)) rows.push_back(cells(*bill));
    model.Reset(std::move(rows));
  }
};

void BM_FetchBillRecords(benchmark::State& state) {
  App();
  OpenBook& book = Book();
  for (auto _ : state) benchmark::DoNotOptimize(book.Fetch().vec_bill_record.data());
  // The same newest bills as the reference, newest first.
  const VEC_BillRecord& list = book.Fetch();
  const auto picked = zel_bench::NewestBills<kShown>(book.bills());
  if (list.vec_bill_record.size() != picked.size()) std::abort();
  for (size_t i = 0; i < picked.size(); ++i) {
    if (list.vec_bill_record[i].t_time != picked[i]->t_time) std::abort();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchBillRecords)->Unit(benchmark::kMillisecond);

void QTableViewReset(benchmark::State& state, bool fair) {
  App();
  const OpenBook& book = Book();
  Reference ref(fair);
  for (auto _ : state) ref.Refill(book.bills(), book.names());
  state.SetItemsProcessed(state.iterations());
}
void BM_Reference_QTableViewReset(benchmark::State& state) { QTableViewReset(state, true); }
void BM_OldRef_QTableViewReset(benchmark::State& state) { QTableViewReset(state, false); }
BENCHMARK(BM_Reference_QTableViewReset)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_QTableViewReset)->Unit(benchmark::kMillisecond);

}  // namespace

ZEL_BENCH_RATIO("BM_FetchBillRecords", "BM_Reference_QTableViewReset");
ZEL_BENCH_RATIO("BM_FetchBillRecords", "BM_OldRef_QTableViewReset");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
