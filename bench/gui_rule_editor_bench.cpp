// The rule editor on a set whose user is logged in, in one run, drawn
// offscreen (QT_QPA_PLATFORM=offscreen):
// - Ours: a click on 添加 of the schedules tab adds an hourly schedule that
//   runs a year on; the editor writes its state, every tab shows it again,
//   the points tab previews the year (about 8,760 points) into its list,
//   and the list is painted. Between clicks, outside the timing, the
//   editor's state goes back to no schedule.
// - Reference: a plain QTableView over a bare model given the same points
//   (the same preview call) as formatted rows, reset and painted, without
//   row numbers or grid as our list (the old reference draws the grid).
// The program ends with both median times and ours / reference.

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QImage>
#include <QTabBar>
#include <QTableView>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/time/date_time_util.h"
#include "base/time/local_now.h"
#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/rows_model.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/rules/bra_tab_menu.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/rules/dlg_tab_bra_point.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "md/gui_src.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace {

constexpr int kPointColumns = 3;
constexpr int kRowHeight = 23;
constexpr int kTab = 1237;
constexpr int kPointsTab = 2;
constexpr int kPickFrom = 1219;
constexpr int kPickTo = 1220;
constexpr int kBtnAddSchedule = 1202;
constexpr int32_t kHour = 3600;
constexpr int32_t kYear = 365 * 86400;

[[noreturn]] void Fail(const char* what) { zel_bench::SetUpFailed(what); }

ui::CUiApp& App() { return zel_bench::BenchApp("gui_rule_editor_bench"); }

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open, publishing into a pool whose provider is the dispatcher.
class OpenSet {
 public:
  OpenSet() : pool_(env_.root(), &dispatcher_), dispatcher_(&pool_, nullptr) {
    zel_bench::RemoveAtEnd(env_.dir().path());  // never destroyed: its folder goes at the end
    ZelInitRoot init = zel_test::FixtureInitRoot();
    zel_bench::JournalEveryChange(&init);
    auto* user = zel_bench::StartNewSet(env_, init, &system_);
    if (user->login(nullptr, "admin", "pw") != 0) Fail("login");
    if (!user->is_bill_book_openned() && user->open_bill_book("日常账本") != 0) Fail("book");
    CZELUser::SetDataPool(&pool_);
    RegisterListCellCallbacks();
    AddDlgPopBRAutomation();
    AddDlgTabBraWorkTime();
    AddDlgTabBraExcludeTime();
    AddDlgTabBraPoint();
  }

 private:
  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CGuiDataDispatcher dispatcher_;
  CRefPtr<CZELSystem> system_;
};

void Set() {
  App();
  static auto* set = new OpenSet();  // lives to the end of the process
  (void)set;
}

// The schedule the clicks add: hourly from the next whole hour to a year
// and an hour later (the preview stops a year after now).
struct Span {
  int32_t from;
  int32_t to;
};
Span YearOfHours() {
  const int32_t from = (base::LocalNow() / kHour + 1) * kHour;
  return {from, from + kYear + kHour};
}

// A new rule in the editor with the points tab shown and the schedule
// pickers set to the year of hours.
class OpenEditor {
 public:
  OpenEditor() : editor_(nullptr, nullptr) {
    if (!editor_.Create(nullptr)) Fail("editor");
    editor_.ShowWindow(ui::SW_SHOW);
    auto* bar = editor_.GetDlgItem(kTab)->Impl()->widget->findChild<QTabBar*>();
    if (bar == nullptr) Fail("tab bar");
    bar->setCurrentIndex(kPointsTab);
    if (!editor_.PointPage().IsWindowVisible()) Fail("points tab");
    CDlgTabBraWorkTime& work = editor_.WorkPage();
    const Span span = YearOfHours();
    SetPickerValue(dynamic_cast<ui::CUiDateTime*>(work.GetDlgItem(kPickFrom)), span.from);
    SetPickerValue(dynamic_cast<ui::CUiDateTime*>(work.GetDlgItem(kPickTo)), span.to);
    add_ = qobject_cast<QAbstractButton*>(work.GetDlgItem(kBtnAddSchedule)->Impl()->widget);
    if (add_ == nullptr) Fail("add button");
    empty_ = *editor_.CurrentView();
  }
  ~OpenEditor() { editor_.DestroyWindow(); }

  void ClickAdd() { add_->click(); }
  // Back to the state before the click: no schedule, no points.
  void Reset() { editor_.WriteView(empty_); }
  CDataListCtrl& Points() { return editor_.PointPage().List(); }
  const View_PopBRAutomation& View() { return *editor_.CurrentView(); }

 private:
  bool set_ready_ = (Set(), true);  // the application before the first widget
  CDlgPopBRAutomation editor_;
  QAbstractButton* add_ = nullptr;
  View_PopBRAutomation empty_;
};

QImage CanvasOf(QWidget* widget) { return QImage(widget->size(), QImage::Format_RGB32); }

void BM_Ours_AddScheduleAndPaint(benchmark::State& state) {
  OpenEditor editor;
  QWidget* list = editor.Points().Impl()->widget;
  QImage image = CanvasOf(list);
  for (auto _ : state) {
    editor.ClickAdd();
    list->render(&image);
    state.PauseTiming();
    if (editor.Points().GetItemCount() < 8000) Fail("points");
    state.counters["points"] = editor.Points().GetItemCount();
    editor.Reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Ours_AddScheduleAndPaint)->Unit(benchmark::kMillisecond);

using Row = std::array<QString, kPointColumns>;

// The cells of one point as the points list shows them.
Row CellsOf(const BRAPoint& point, const CDateTimeUtil& times) {
  char id[16] = "";
  if (point.br_id != 0) std::snprintf(id, sizeof id, "#%d", point.br_id);
  return {ui::UiText::ToQt(times.FormatDateTimeHM(point.t_point).c_str()),
          ui::UiText::ToQt(point.br_id != 0 ? "已执行" : "未执行"), ui::UiText::ToQt(id)};
}

using BareModel = zel_bench::RowsModel<Row>;

// The reference's run: fair without the grid our list does not draw, the
// old one with the view's grid.
void ResetAndPaint(benchmark::State& state, bool fair) {
  // The view the editor holds after a click, for the same schedule.
  View_PopBRAutomation view;
  QSize size;
  std::array<int, kPointColumns> widths{};
  {
    OpenEditor editor;
    editor.ClickAdd();
    view = editor.View();
    size = editor.Points().Impl()->widget->size();
    for (int i = 0; i < kPointColumns; ++i) widths[static_cast<size_t>(i)] = editor.Points().GetColumnWidth(i);
  }
  BareModel model;
  QTableView table;
  table.setModel(&model);
  table.setFont(ui::DialogFont());
  table.setGeometry(0, 0, size.width(), size.height());
  table.verticalHeader()->hide();
  table.verticalHeader()->setDefaultSectionSize(kRowHeight);
  table.setShowGrid(!fair);
  model.Reset({Row{}});
  for (int i = 0; i < kPointColumns; ++i) table.setColumnWidth(i, widths[static_cast<size_t>(i)]);
  table.show();
  QImage image = CanvasOf(&table);
  const CDateTimeUtil times;
  for (auto _ : state) {
    const std::vector<BRAPoint> points = PreviewRulePoints(view, base::LocalNow());
    std::vector<Row> rows;
    rows.reserve(points.size());
    for (const BRAPoint& point : points) rows.push_back(CellsOf(point, times));
    model.Reset(std::move(rows));
    table.render(&image);
    state.counters["points"] = static_cast<double>(points.size());
  }
}
void BM_Reference_QTableViewResetAndPaint(benchmark::State& state) { ResetAndPaint(state, true); }
void BM_OldRef_QTableViewResetAndPaint(benchmark::State& state) { ResetAndPaint(state, false); }
BENCHMARK(BM_Reference_QTableViewResetAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_QTableViewResetAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace

ZEL_BENCH_RATIO("BM_Ours_AddScheduleAndPaint", "BM_Reference_QTableViewResetAndPaint");
ZEL_BENCH_RATIO("BM_Ours_AddScheduleAndPaint", "BM_OldRef_QTableViewResetAndPaint");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
