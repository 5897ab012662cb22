// Recording one bill while the open bill book holds 100,000 bills (or the
// number --bills= gives, such as 1,000,000) and the bill entry page
// (shown), the quick statistics page, the account page, the expense
// category page and the accounting navigation panel are open: from 新增 on
// the entry page until the user object's chain has published (every pool
// batch ended, each subscribed list and tree refilled) and the entry list
// is painted, against the same add_bill_record without a pool followed by
// plain Qt widgets showing the same lists and tree (a QTableView per list
// and a QTreeView for the accounts of the navigation tree, the entry list
// painted).
// The fair reference keeps what it made: the entry list's rows and the day
// sums are made once before the clicks, and a click formats the new bill's
// row, adds it to its day's sum and formats that day's row, sets the
// account rows and renames the tree items whose names changed; its entry
// view paints what our list paints (no row numbers, no grid, our row height
// and column widths). The old reference redoes every row's text and every
// sum per click and rebuilds the tree, with the views' defaults.
// Each run reports the median and the 95th percentile of its iterations.
// One run, one core; run with QT_QPA_PLATFORM=offscreen and TZ pinned.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/fair_table_view.h"
#include "bench/period_rows.h"
#include "bench/rows_model.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/bills/dlg_add_bill_record_single.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/master/dlg_mgr_accounting_account.h"
#include "gui/master/dlg_mgr_bill_type.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

namespace {

// The bills in the book (--bills=), the first ten minutes before the last.
int32_t g_stored = 100000;
constexpr int32_t kShown = 1000;
constexpr int32_t kLastTime = 1700000000;
// The entry page's controls.
constexpr int kComboPerson = 1033, kComboAccount = 1034, kComboBillType = 1035, kEditMoney = 1038;
constexpr int kRadioExpense = 1043;
constexpr int kBtnAdd = 1016, kBillList = 1041;

ui::CUiApp& App() { return zel_bench::BenchApp("gui_record_bench"); }

const char* StateKey(const CDataListCtrl* list) { return list != nullptr ? list->GetStateKey() : ""; }

// Counts the refills of the items each page shows, to check that every
// click reached them all.
int g_refills = 0;
void CountRefill(GuiDataListener*, const MdClassDef*, void*) { ++g_refills; }

// The pages open over the book. They subscribe before the login, as the
// client's main window does before its first page shows data.
class OpenPages {
 public:
  OpenPages() : pool_(env_.root(), &dispatcher_), dispatcher_(&pool_, nullptr) {
    zel_bench::RemoveAtEnd(env_.dir().path());  // never destroyed: its folder goes at the end
    App();
    ZelInitRoot init = zel_test::FixtureInitRoot();
    init.max_br_cnt = kShown;
    // The journal every recorded bill is written to.
    zel_bench::JournalEveryChange(&init);
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    CZELUser::SetDataPool(&pool_);
    InitGuiResources();
    RegisterListCellCallbacks();
    CZELUser::SetListStateKeyFn(&StateKey);
    g_NavAccountingTreeKeys = &keys_;
    AddDlgAddBillRecordSingle();
    AddDlgRecentlyBillRecord();
    AddDlgMgrAccountingAccount();
    AddDlgMgrBillType();
    AddDlgNavAccounting();
    nav_ = Make(new CDlgNavAccounting(nullptr));
    stats_ = Make(new CDlgRecentlyBillRecord(nullptr));
    accounts_ = Make(new CDlgMgrAccountingAccount(nullptr));
    categories_ = Make(new CDlgMgrBillType(kExpenseCategories, nullptr));
    entry_ = Make(new CDlgAddBillRecordSingle(nullptr));
    entry_->ShowWindow(ui::SW_SHOW);

    if (user_->login(nullptr, "admin", "pw") != 0) Fail("login");
    const int32_t income = user_->get_ptr_bill_type()->GetIdByName("工资");
    const int32_t expense = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    std::vector<TB_BillRecord> bills;
    const int32_t first = kLastTime - g_stored * 600;
    for (int32_t id = 1; id <= g_stored; ++id) bills.push_back(zel_bench::TenMinuteBill(id, first, income, expense));
    zel_bench::WriteBillFile(bills);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != g_stored) Fail("book");
    stats_->Recompute();
    // The entry list, the statistics page's day sums (the mode it opens
    // in), the account page and the tree.
    pool_.Subscribe(&g_refills, &CountRefill, MdClassOf<VEC_BillRecord>(), "CDlgAddBillRecordSingle::m_ListBillRecord",
                    0, 0);
    pool_.Subscribe(&g_refills, &CountRefill, MdClassOf<VEC_DaySummaryBase>(),
                    "CDlgRecentlyBillRecord::m_ListDaySummary", 0, 0);
    pool_.Subscribe(&g_refills, &CountRefill, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 0, 0);
  }
  static constexpr int kRefilledItems = 3;

  // Fills the entry form as the user does before 新增: an expense (支出
  // clicked, whatever kind the form showed) of the expense category 餐饮.
  void FillForm() {
    static_cast<ui::CUiButton*>(entry_->GetDlgItem(kRadioExpense))->Click();
    static_cast<ui::CUiComboBox*>(entry_->GetDlgItem(kComboPerson))->SetCurSel(0);
    static_cast<ui::CUiComboBox*>(entry_->GetDlgItem(kComboAccount))->SetCurSel(0);
    entry_->GetDlgItem(kComboBillType)->SetWindowText("餐饮");
    entry_->GetDlgItem(kEditMoney)->SetWindowText("12.34");
  }
  // 新增, then the entry list painted into `image`: of the page only the
  // list changed, and the reference paints its list alone too.
  void Record(QImage* image) {
    entry_->GetDlgItem(kBtnAdd)->NotifyParent(ui::BN_CLICKED);
    entry_->GetDlgItem(kBillList)->Impl()->widget->render(image);
  }
  const BRRequestFilter& EntryFilter() {
    return static_cast<VEC_BillRecord*>(
               pool_.GetData(MdClassOf<VEC_BillRecord>(), "CDlgAddBillRecordSingle::m_ListBillRecord"))
        ->filter;
  }
  int EntryRows() { return static_cast<CDataListCtrl*>(entry_->GetDlgItem(kBillList))->GetItemCount(); }
  QSize ListSize() { return entry_->GetDlgItem(kBillList)->Impl()->widget->size(); }
  zel_bench::ListShape ListShape() {
    return zel_bench::ShapeOf(*static_cast<CDataListCtrl*>(entry_->GetDlgItem(kBillList)));
  }
  CZELUser* user() { return user_; }
  CGuiDataPool* pool() { return &pool_; }

 private:
  static void Fail(const char* what) { zel_bench::SetUpFailed(what); }
  template <class Page>
  static Page* Make(Page* page) {
    if (!page->Create(nullptr)) Fail("page");
    return page;
  }

  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CGuiDataDispatcher dispatcher_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  CTreeItemKeyMap keys_;
  // The pages live to the end of the process.
  CDlgNavAccounting* nav_ = nullptr;
  CDlgRecentlyBillRecord* stats_ = nullptr;
  CDlgMgrAccountingAccount* accounts_ = nullptr;
  CDlgMgrBillType* categories_ = nullptr;
  CDlgAddBillRecordSingle* entry_ = nullptr;
};

OpenPages& Pages() {
  static auto* pages = new OpenPages();  // lives to the end of the process
  return *pages;
}

using Row = zel_bench::TextRow;
using BareModel = zel_bench::RowsModel<Row>;

using zel_bench::Amount;

// Names by id, each converted once per refill.
template <class Table>
class NameCache {
 public:
  explicit NameCache(const Table* table) : table_(table) {}
  const QString& operator()(int32_t id) {
    auto found = names_.find(id);
    if (found == names_.end()) {
      const auto* record = table_->FindById(id);
      found = names_.emplace(id, ui::UiText::ToQt(record != nullptr ? record->name : "")).first;
    }
    return found->second;
  }

 private:
  const Table* table_;
  std::map<int32_t, QString> names_;
};

// Names by id of the four kinds a bill row shows.
struct BillNames {
  NameCache<CTBAccountingAccount> accounts;
  NameCache<CTBAccPerson> persons;
  NameCache<CTBProject> projects;
  NameCache<CTBBillType> categories;
  explicit BillNames(CZELUser* user)
      : accounts(user->get_ptr_accounting_ac()),
        persons(user->get_ptr_acc_person()),
        projects(user->get_ptr_project()),
        categories(user->get_ptr_bill_type()) {}
};

// The cells of `bill` as the bill lists show them.
Row BillRow(const TB_BillRecord& bill, BillNames& names) {
  const bool income = bill.money > 0;
  return {zel_bench::MinuteText(bill.t_time),
          names.accounts(bill.accounting_account),
          names.persons(bill.person),
          names.projects(bill.project),
          names.categories(bill.bill_type),
          income ? Amount(bill.money) : QString(),
          income ? QString() : Amount(-bill.money),
          ui::UiText::ToQt(bill.comment)};
}

// The bills `filter` selects (the entry list's own: the newest by time) as
// the bill lists show them.
std::vector<Row> BillRows(CZELUser* user, const BRRequestFilter& filter, std::vector<int32_t>* times = nullptr) {
  std::vector<TB_BillRecord> bills;
  user->get_ptr_bill_record()->Select(filter, &bills);
  BillNames names(user);
  std::vector<Row> rows;
  rows.reserve(bills.size());
  for (const TB_BillRecord& bill : bills) {
    rows.push_back(BillRow(bill, names));
    if (times != nullptr) times->push_back(bill.t_time);
  }
  return rows;
}

std::vector<Row> AccountRows(CZELUser* user) {
  std::vector<TB_AccountingAccount> all;
  user->get_ptr_accounting_ac()->GetAll(all);
  std::vector<Row> rows;
  for (const TB_AccountingAccount& account : all) {
    rows.push_back({ui::UiText::ToQt(account.name), Amount(account.balance), Amount(account.total_income),
                    Amount(account.total_expense), ui::UiText::ToQt(account.comment)});
  }
  return rows;
}

void FillAccountTree(CZELUser* user, QStandardItemModel* model) {
  std::vector<TB_AccountingAccount> all;
  user->get_ptr_accounting_ac()->GetAll(all);
  model->clear();
  auto* root = new QStandardItem(ui::UiText::ToQt("账户"));
  for (const TB_AccountingAccount& account : all) root->appendRow(new QStandardItem(ui::UiText::ToQt(account.name)));
  model->appendRow(root);
}

// The tree's account items brought up to date: each item's text compared
// with its account's name and set when it differs, as the navigation tree
// does; FillAccountTree made them.
void UpdateAccountTree(CZELUser* user, QStandardItemModel* model) {
  std::vector<TB_AccountingAccount> all;
  user->get_ptr_accounting_ac()->GetAll(all);
  QStandardItem* root = model->item(0);
  for (int i = 0; i < static_cast<int>(all.size()) && i < root->rowCount(); ++i) {
    const QString name = ui::UiText::ToQt(all[static_cast<size_t>(i)].name);
    if (root->child(i)->text() != name) root->child(i)->setText(name);
  }
}

// Plain widgets standing for the entry list, the statistics page's day
// sums (the mode it opens in), the account list and the navigation tree.
// The fair ones show what our lists show (`shape`: no row numbers, no grid,
// the entry list's rows and columns); without, the views' defaults.
struct Reference {
  BareModel entry_model, stats_model, accounts_model;
  QTableView entry, stats, accounts;
  QStandardItemModel tree_model;
  QTreeView tree;
  Reference(QSize size, const zel_bench::ListShape* shape) {
    entry.setModel(&entry_model);
    stats.setModel(&stats_model);
    accounts.setModel(&accounts_model);
    tree.setModel(&tree_model);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(&entry), static_cast<QAbstractItemView*>(&stats),
          static_cast<QAbstractItemView*>(&accounts), static_cast<QAbstractItemView*>(&tree)}) {
      view->setFont(ui::DialogFont());
      view->resize(size);
    }
    if (shape != nullptr) {
      zel_bench::ShapeLikeOurList(stats, {shape->row_height, {}, size});
      zel_bench::ShapeLikeOurList(accounts, {shape->row_height, {}, size});
    }
    entry.show();
  }
  // The entry view's columns, once its model has rows.
  void ShapeEntry(const zel_bench::ListShape& shape) { zel_bench::ShapeLikeOurList(entry, shape); }
};

// What the fair reference keeps between clicks: the entry list's bill
// times in its order (its rows are in the model) and the day sums by day,
// ascending, whose rows are in the statistics model.
struct KeptLists {
  std::vector<int32_t> entry_times;
  std::vector<std::pair<int32_t, zel_bench::PeriodSum>> days;

  // Fills both models from the book and the entry list's selection.
  void Fill(CZELUser* user, const BRRequestFilter& filter, const std::vector<TB_BillRecord>& book, Reference* ref) {
    ref->entry_model.Reset(BillRows(user, filter, &entry_times));
    std::map<int32_t, zel_bench::PeriodSum> sums;
    for (const TB_BillRecord& bill : book) zel_bench::AddToSum(&sums[zel_bench::DayOf(bill.t_time)], bill.money);
    days.assign(sums.begin(), sums.end());
    std::vector<Row> rows;
    for (const auto& [day, sum] : days) rows.push_back(zel_bench::PeriodRow(1, day, sum));
    ref->stats_model.Reset(std::move(rows));
  }

  // A new bill: its row where its time puts it in the entry list (the
  // oldest row dropped past a full list), its day's sum and row.
  void Add(const TB_BillRecord& bill, BillNames& names, Reference* ref) {
    ref->entry_model.EditRows([&](std::vector<Row>& rows) {
      const bool newest_first = entry_times.size() < 2 || entry_times.front() >= entry_times.back();
      auto at = newest_first ? std::upper_bound(entry_times.begin(), entry_times.end(), bill.t_time, std::greater<>())
                             : std::upper_bound(entry_times.begin(), entry_times.end(), bill.t_time);
      const auto index = at - entry_times.begin();
      entry_times.insert(at, bill.t_time);
      rows.insert(rows.begin() + index, BillRow(bill, names));
      if (static_cast<int32_t>(rows.size()) > kShown) {
        const auto oldest = newest_first ? rows.size() - 1 : 0;
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(oldest));
        entry_times.erase(entry_times.begin() + static_cast<std::ptrdiff_t>(oldest));
      }
    });
    const int32_t day = zel_bench::DayOf(bill.t_time);
    auto at = std::lower_bound(days.begin(), days.end(), day,
                               [](const auto& entry, int32_t key) { return entry.first < key; });
    const auto index = at - days.begin();
    if (at == days.end() || at->first != day) at = days.insert(at, {day, zel_bench::PeriodSum{}});
    zel_bench::AddToSum(&at->second, bill.money);
    ref->stats_model.EditRows([&](std::vector<Row>& rows) {
      Row row = zel_bench::PeriodRow(1, day, at->second);
      if (static_cast<size_t>(index) < rows.size() && days.size() == rows.size()) {
        rows[static_cast<size_t>(index)] = std::move(row);
      } else {
        rows.insert(rows.begin() + index, std::move(row));
      }
    });
  }
};

// The bill the entry form sends, by names.
BillRecord HeadlessBill(CZELUser* user) {
  BillRecord bill{};
  std::snprintf(bill.person, sizeof bill.person, "%s", user->get_ptr_acc_person()->FindById(1)->name);
  std::snprintf(bill.accounting_account, sizeof bill.accounting_account, "%s",
                user->get_ptr_accounting_ac()->FindById(1)->name);
  std::snprintf(bill.project, sizeof bill.project, "%s", user->get_ptr_project()->FindById(1)->name);
  std::snprintf(bill.bill_type, sizeof bill.bill_type, "%s", "餐饮");
  bill.money = -12.34;
  bill.color = -1;
  bill.type = 1;
  bill.t_time = std::time(nullptr);
  return bill;
}

// The samples' median and 95th percentile as counters, in milliseconds.
void ReportSpread(benchmark::State& state, std::vector<double> samples) {
  if (samples.empty()) return;
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2] * 1e3;
  state.counters["p95_ms"] = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)] * 1e3;
}

template <class Step>
double Timed(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Ours_RecordOnOpenPages(benchmark::State& state) {
  OpenPages& pages = Pages();
  QImage image(pages.ListSize(), QImage::Format_RGB32);
  const int32_t before = pages.user()->get_ptr_bill_record()->Count();
  g_refills = 0;
  std::vector<double> samples;
  for (auto _ : state) {
    pages.FillForm();
    const double seconds = Timed([&] { pages.Record(&image); });
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  // Every click recorded a bill and refilled what the pages show; the
  // list still shows a full page.
  const auto clicks = static_cast<int32_t>(state.iterations());
  if (pages.user()->get_ptr_bill_record()->Count() != before + clicks ||
      g_refills != clicks * OpenPages::kRefilledItems || pages.EntryRows() != kShown) {
    std::fprintf(stderr, "clicks %d, refills %d, rows %d\n", clicks, g_refills, pages.EntryRows());
    std::abort();
  }
  ReportSpread(state, std::move(samples));
}

// The reference's runs: the same call without a pool, then the plain
// views, fair (kept rows) or old (everything again).
void HeadlessRecordAndPlainViews(benchmark::State& state, bool fair) {
  OpenPages& pages = Pages();
  CZELUser* user = pages.user();
  const zel_bench::ListShape shape = pages.ListShape();
  Reference ref(pages.ListSize(), fair ? &shape : nullptr);
  QImage image(pages.ListSize(), QImage::Format_RGB32);
  const BRRequestFilter filter = pages.EntryFilter();
  CZELUser::SetDataPool(nullptr);  // the same chain, publishing nothing
  // The reference keeps its own copy of the book for the day sums.
  std::vector<TB_BillRecord> book;
  user->get_ptr_bill_record()->GetAll(&book);
  KeptLists kept;
  if (fair) {
    kept.Fill(user, filter, book, &ref);
    ref.ShapeEntry(shape);
    FillAccountTree(user, &ref.tree_model);
  }
  std::vector<double> samples;
  for (auto _ : state) {
    BillRecord bill = HeadlessBill(user);
    const double seconds = Timed([&] {
      if (user->add_bill_record(&bill) != 0) std::abort();
      if (fair) {
        BillNames names(user);
        kept.Add(*user->get_ptr_bill_record()->FindById(bill.id), names, &ref);
        ref.accounts_model.Reset(AccountRows(user));
        UpdateAccountTree(user, &ref.tree_model);
      } else {
        TB_BillRecord added{};
        added.t_time = static_cast<int32_t>(bill.t_time);
        added.money = bill.money;
        book.push_back(added);
        ref.entry_model.Reset(BillRows(user, filter));
        ref.stats_model.Reset(zel_bench::PeriodRows(1, book));
        ref.accounts_model.Reset(AccountRows(user));
        FillAccountTree(user, &ref.tree_model);
      }
      ref.entry.render(&image);
    });
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
  }
  CZELUser::SetDataPool(pages.pool());
  if (ref.entry_model.rowCount(QModelIndex()) != kShown) std::abort();
  if (fair) {
    // The kept rows are the rows made again from the book.
    std::vector<Row> again = BillRows(user, filter);
    for (int row = 0; row < kShown; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (ref.entry_model.index(row, column).data() != again[static_cast<size_t>(row)][static_cast<size_t>(column)])
          std::abort();
      }
    }
  }
  ReportSpread(state, std::move(samples));
}

void BM_Reference_HeadlessRecordAndPlainViews(benchmark::State& state) { HeadlessRecordAndPlainViews(state, true); }
void BM_OldRef_HeadlessRecordAndPlainViews(benchmark::State& state) { HeadlessRecordAndPlainViews(state, false); }

}  // namespace

// Clicks a run: enough for a 95th percentile; the old reference, seconds a
// click over a million bills, fewer.
BENCHMARK(BM_Ours_RecordOnOpenPages)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_HeadlessRecordAndPlainViews)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_HeadlessRecordAndPlainViews)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
ZEL_BENCH_RATIO("BM_Ours_RecordOnOpenPages", "BM_Reference_HeadlessRecordAndPlainViews");
ZEL_BENCH_RATIO("BM_Ours_RecordOnOpenPages", "BM_OldRef_HeadlessRecordAndPlainViews");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_RecordOnOpenPages", "BM_Reference_HeadlessRecordAndPlainViews", "median_ms");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_RecordOnOpenPages", "BM_Reference_HeadlessRecordAndPlainViews", "p95_ms");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_RecordOnOpenPages", "BM_OldRef_HeadlessRecordAndPlainViews", "median_ms");
ZEL_BENCH_COUNTER_RATIO("BM_Ours_RecordOnOpenPages", "BM_OldRef_HeadlessRecordAndPlainViews", "p95_ms");

// --bills=N sets the bills in the book; the other arguments are the
// benchmark library's.
int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--bills=", 8) == 0) {
      g_stored = std::atoi(argv[i] + 8);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argv[kept] = nullptr;
  if (g_stored < kShown) zel_bench::SetUpFailed("--bills= below the list's rows");
  return zel_bench::RunWithRatios(kept, argv);
}
