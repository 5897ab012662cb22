// The quick statistics page while the open bill book holds 100,000 bills:
// each mode picked on the real page until its list is painted (the page
// collects the condition, the user object sums the bills into the mode's
// period item, or picks the newest bills for the detail list, the pool
// refills the list, the list paints), against a plain QTableView over a
// bare model reset with the same rows and painted in the same run (the fair
// reference paints what our list paints: no row numbers, no grid, our row
// height and column widths; the old one keeps the view's defaults):
// - period modes: the same sums made in one pass over the bills (a day
//   table, folded into months, quarters, half-years or years), each cell
//   formatted as the sum lists show it;
// - detail mode: the newest 1,000 bills picked with std::partial_sort,
//   each cell formatted as the bill list shows it; the fair reference
//   keeps what it made as ours does (bench/kept_rows.h: picking the mode
//   again over the same bills takes the kept pick and cells), the old one
//   picks and formats every bill again.
// One run, one core; run with QT_QPA_PLATFORM=offscreen and TZ pinned.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "base/time/time_calc.h"
#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/fair_table_view.h"
#include "bench/kept_rows.h"
#include "bench/period_rows.h"
#include "bench/rows_model.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace {

constexpr int32_t kStored = 100000;
constexpr int32_t kShown = 1000;
constexpr int32_t kTime = 1600000000;
constexpr int kModeCombo = 1019;
// The list of each mode item.
constexpr int kModeLists[] = {1041, 1070, 1071, 1174, 1175, 1073};

ui::CUiApp& App() { return zel_bench::BenchApp("gui_quick_stat_bench"); }

const char* StateKey(const CDataListCtrl* list) { return list != nullptr ? list->GetStateKey() : ""; }

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open over 100,000 bills, publishing into a dispatched pool, and
// the quick statistics page shown over it.
class OpenPage {
 public:
  OpenPage() : pool_(env_.root(), &dispatcher_), dispatcher_(&pool_, nullptr) {
    zel_bench::RemoveAtEnd(env_.dir().path());  // never destroyed: its folder goes at the end
    App();
    ZelInitRoot init = zel_test::FixtureInitRoot();
    init.max_br_cnt = kShown;
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    CZELUser::SetDataPool(&pool_);
    if (user_->login(nullptr, "admin", "pw") != 0) Fail("login");
    const int32_t income = user_->get_ptr_bill_type()->GetIdByName("工资");
    const int32_t expense = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    for (int32_t id = 1; id <= kStored; ++id) bills_.push_back(zel_bench::TenMinuteBill(id, kTime, income, expense));
    zel_bench::WriteBillFile(bills_);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != kStored) Fail("book");
    names_ = {user_->get_ptr_accounting_ac()->FindById(1)->name, user_->get_ptr_acc_person()->FindById(1)->name,
              user_->get_ptr_project()->FindById(1)->name};
    InitGuiResources();
    RegisterListCellCallbacks();
    CZELUser::SetListStateKeyFn(&StateKey);
    AddDlgRecentlyBillRecord();
    page_ = new CDlgRecentlyBillRecord(nullptr);
    if (!page_->Create(nullptr)) Fail("page");
    page_->ShowWindow(ui::SW_SHOW);
  }

  // Picks mode `mode` as the user does and paints its list into `image`;
  // the list's row count.
  int Pick(int mode, QImage* image) {
    static_cast<ui::CUiComboBox*>(page_->GetDlgItem(kModeCombo))->SetCurSel(mode);
    page_->Recompute();
    auto* list = static_cast<CDataListCtrl*>(page_->GetDlgItem(kModeLists[mode]));
    list->Impl()->widget->render(image);
    return list->GetItemCount();
  }
  QSize ListSize() { return page_->GetDlgItem(kModeLists[0])->Impl()->widget->size(); }
  zel_bench::ListShape ListShape(int mode) {
    return zel_bench::ShapeOf(*static_cast<CDataListCtrl*>(page_->GetDlgItem(kModeLists[mode])));
  }
  const std::vector<TB_BillRecord>& bills() const { return bills_; }
  const std::array<std::string, 3>& names() const { return names_; }
  std::string CategoryName(int32_t id) const { return user_->get_ptr_bill_type()->FindById(id)->name; }

 private:
  static void Fail(const char* what) { zel_bench::SetUpFailed(what); }

  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CGuiDataDispatcher dispatcher_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  std::vector<TB_BillRecord> bills_;
  std::array<std::string, 3> names_;
  CDlgRecentlyBillRecord* page_ = nullptr;  // lives to the end of the process
};

OpenPage& Page() {
  static auto* page = new OpenPage();  // lives to the end of the process
  return *page;
}

using Row = std::vector<QString>;

using BareModel = zel_bench::RowsModel<Row>;

using zel_bench::Amount;
using zel_bench::PeriodRows;

// A bill's cells as the bill list shows them, the category names looked up
// once each.
class DetailCells {
 public:
  explicit DetailCells(const OpenPage& page) : page_(page) {}
  Row operator()(const TB_BillRecord& bill) const {
    auto category = categories_.find(bill.bill_type);
    if (category == categories_.end()) {
      category =
          categories_.emplace(bill.bill_type, ui::UiText::ToQt(page_.CategoryName(bill.bill_type).c_str())).first;
    }
    return {zel_bench::MinuteText(bill.t_time),
            ui::UiText::ToQt(page_.names()[0].c_str()),
            ui::UiText::ToQt(page_.names()[1].c_str()),
            ui::UiText::ToQt(page_.names()[2].c_str()),
            category->second,
            bill.money > 0.001 ? Amount(bill.money) : QString(),
            bill.money < -0.001 ? Amount(-bill.money) : QString(),
            ui::UiText::ToQt(bill.comment)};
  }

 private:
  const OpenPage& page_;
  mutable std::map<int32_t, QString> categories_;
};

// The detail mode's rows: with `kept`, from what it kept; else picked and
// formatted anew.
std::vector<Row> DetailRows(const OpenPage& page, zel_bench::KeptRows<Row>* kept) {
  const DetailCells cells(page);
  if (kept != nullptr) return kept->Rows(page.bills(), zel_bench::NewestBills<kShown>, cells);
  std::vector<Row> rows;
  rows.reserve(kShown);
  for (const TB_BillRecord* bill : zel_bench::NewestBills<kShown>(page.bills())) rows.push_back(cells(*bill));
  return rows;
}

struct Reference {
  BareModel model;
  QTableView view;
  explicit Reference(QSize size) {
    view.setModel(&model);
    view.setFont(ui::DialogFont());
    view.resize(size);
    view.show();
  }
};

void BM_Ours_PickMode(benchmark::State& state) {
  OpenPage& page = Page();
  const int mode = static_cast<int>(state.range(0));
  QImage image(page.ListSize(), QImage::Format_RGB32);
  int rows = 0;
  for (auto _ : state) rows = page.Pick(mode, &image);
  state.counters["rows"] = rows;
  page.Pick(1, &image);  // back to the page's first mode
}

// The reference's runs: fair with our list's shape, the old one without.
void ResetAndPaint(benchmark::State& state, bool fair) {
  OpenPage& page = Page();
  const int mode = static_cast<int>(state.range(0));
  zel_bench::KeptRows<Row> kept;
  auto rows = [&] { return mode == 0 ? DetailRows(page, fair ? &kept : nullptr) : PeriodRows(mode, page.bills()); };
  Reference ref(page.ListSize());
  // The columns exist once the model has rows.
  ref.model.Reset(rows());
  if (fair) zel_bench::ShapeLikeOurList(ref.view, page.ListShape(mode));
  QImage image(page.ListSize(), QImage::Format_RGB32);
  for (auto _ : state) {
    ref.model.Reset(rows());
    ref.view.render(&image);
  }
  const int count = ref.model.rowCount(QModelIndex());
  state.counters["rows"] = count;
  QImage ours(page.ListSize(), QImage::Format_RGB32);
  if (page.Pick(mode, &ours) != count) std::abort();  // both show the same rows
  page.Pick(1, &ours);
}

void BM_Reference_ResetAndPaint(benchmark::State& state) { ResetAndPaint(state, true); }
void BM_OldRef_ResetAndPaint(benchmark::State& state) { ResetAndPaint(state, false); }

}  // namespace

BENCHMARK(BM_Ours_PickMode)->ArgName("mode")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_ResetAndPaint)->ArgName("mode")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_ResetAndPaint)->ArgName("mode")->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:0", "BM_Reference_ResetAndPaint/mode:0");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:0", "BM_OldRef_ResetAndPaint/mode:0");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:1", "BM_Reference_ResetAndPaint/mode:1");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:1", "BM_OldRef_ResetAndPaint/mode:1");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:2", "BM_Reference_ResetAndPaint/mode:2");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:2", "BM_OldRef_ResetAndPaint/mode:2");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:3", "BM_Reference_ResetAndPaint/mode:3");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:3", "BM_OldRef_ResetAndPaint/mode:3");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:4", "BM_Reference_ResetAndPaint/mode:4");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:4", "BM_OldRef_ResetAndPaint/mode:4");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:5", "BM_Reference_ResetAndPaint/mode:5");
ZEL_BENCH_RATIO("BM_Ours_PickMode/mode:5", "BM_OldRef_ResetAndPaint/mode:5");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
