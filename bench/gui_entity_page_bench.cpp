// A category page opened over an open bill book of 100,000 bills, bound to
// a category whose subtree holds 20 categories: from SetEntity (the page
// takes the subtree's ids, keys and subscribes its list, the pool fetches
// the subtree's newest bills, the list is filled) to its list painted,
// against a plain QTableView over a bare model given the same bills: the
// subtree's newest max_cnt bills picked in one pass over the bills (a
// bounded heap by time), each cell formatted as the bill list shows it,
// and painted in the same run. The fair reference paints what our list
// paints (no row numbers, no grid, our row height and column widths) and
// keeps what it made as ours does (bench/kept_rows.h: opening the page
// again over the same bills takes the kept pick and cells); the old one
// keeps the view's defaults and picks and formats every bill again.
// One run, one core; run with QT_QPA_PLATFORM=offscreen and TZ pinned.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <queue>
#include <string>
#include <vector>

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
#include "biz_fa_src/user/zel_user_impl.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/kit/gui_resources.h"
#include "gui/master/dlg_single_entity.h"
#include "gui/zel_gui_dis_func/cell_callbacks.h"
#include "ui/ui_app.h"
#include "ui/ui_internal.h"
#include "ui/ui_text.h"

namespace {

constexpr int32_t kStored = 100000;
constexpr int32_t kShown = 1000;
constexpr int32_t kTime = 1600000000;
constexpr int32_t kSubtree = 20;
constexpr const char* kTop = "基准根类";

ui::CUiApp& App() { return zel_bench::BenchApp("gui_entity_page_bench"); }

const char* StateKey(const CDataListCtrl* list) { return list != nullptr ? list->GetStateKey() : ""; }

// A started system with set "S" whose user is logged in with bill book
// "日常账本" open over 100,000 bills, half of them in the 20 categories
// below and including kTop, publishing into a dispatched pool.
class OpenBook {
 public:
  OpenBook() : pool_(env_.root(), &dispatcher_), dispatcher_(&pool_, nullptr) {
    App();
    ZelInitRoot init = zel_test::FixtureInitRoot();
    init.max_br_cnt = kShown;
    // The journal the category additions are written to.
    zel_bench::JournalEveryChange(&init);
    user_ = zel_bench::StartNewSet(env_, init, &system_);
    CZELUser::SetDataPool(&pool_);
    if (user_->login(nullptr, "admin", "pw") != 0) Fail("login");
    // Categories are added with a bill book open; the bills come with the
    // book's next opening.
    if (user_->open_bill_book("日常账本") != 0) Fail("empty book");
    // kTop, five children, each with three grandchildren: 1 + 5 + 15 = 21;
    // the last grandchild is left out to make 20.
    subtree_.push_back(AddCategory(kTop, ""));
    for (int child = 0; child < 5 && static_cast<int>(subtree_.size()) < kSubtree; ++child) {
      const std::string name = "基准子类" + std::to_string(child);
      subtree_.push_back(AddCategory(name.c_str(), kTop));
      for (int grand = 0; grand < 3 && static_cast<int>(subtree_.size()) < kSubtree; ++grand) {
        const std::string leaf = name + "-" + std::to_string(grand);
        subtree_.push_back(AddCategory(leaf.c_str(), name.c_str()));
      }
    }
    const int32_t outside = user_->get_ptr_bill_type()->GetIdByName("餐饮");
    for (int32_t id = 1; id <= kStored; ++id) {
      TB_BillRecord bill{};
      bill.id = id;
      bill.project = 1;
      bill.person = 1;
      bill.accounting_account = 1;
      bill.bill_type = id % 2 == 0 ? subtree_[static_cast<size_t>(id / 2 % kSubtree)] : outside;
      bill.money = -(id % 1000) - 1.5;
      bill.t_time = kTime + id * 600;
      std::snprintf(bill.comment, sizeof(bill.comment), "%s", "午饭");
      bills_.push_back(bill);
    }
    if (user_->close_bill_book() != 0) Fail("close");
    zel_bench::WriteBillFile(bills_);
    if (user_->open_bill_book("日常账本") != 0 || user_->get_ptr_bill_record()->Count() != kStored) Fail("book");
    names_ = {user_->get_ptr_accounting_ac()->FindById(1)->name, user_->get_ptr_acc_person()->FindById(1)->name,
              user_->get_ptr_project()->FindById(1)->name};
    InitGuiResources();
    RegisterListCellCallbacks();
    CZELUser::SetListStateKeyFn(&StateKey);
    AddDlgSingleEntityPages();
  }

  // Opens the category page of kTop, binds it (timed from here) and paints
  // its list into `image`; the list's row count. The page is made before
  // and destroyed after the timed part (with `state`; untimed without).
  int Open(benchmark::State* state, QImage* image) {
    if (state != nullptr) state->PauseTiming();
    auto* page = new CDlgSingleBillType();
    if (!page->Create(nullptr)) Fail("page");
    page->ShowWindow(ui::SW_SHOW);
    if (state != nullptr) state->ResumeTiming();
    page->SetEntity(subtree_[0], kTop);
    page->list().Impl()->widget->render(image);
    const int rows = page->list().GetItemCount();
    if (state != nullptr) state->PauseTiming();
    delete page;
    if (state != nullptr) state->ResumeTiming();
    return rows;
  }
  QSize ListSize() { return ListShape().size; }
  zel_bench::ListShape ListShape() {
    CDlgSingleBillType page;
    page.Create(nullptr);
    return zel_bench::ShapeOf(page.list());
  }
  const std::vector<TB_BillRecord>& bills() const { return bills_; }
  const std::vector<int32_t>& subtree() const { return subtree_; }
  const std::vector<std::string>& names() const { return names_; }
  std::string CategoryName(int32_t id) const { return user_->get_ptr_bill_type()->FindById(id)->name; }

 private:
  static void Fail(const char* what) { zel_bench::SetUpFailed(what); }
  int32_t AddCategory(const char* name, const char* parent) {
    BillType category{};
    std::snprintf(category.name, sizeof(category.name), "%s", name);
    std::snprintf(category.parent_bill_type, sizeof(category.parent_bill_type), "%s", parent);
    category.type = 65;
    category.color = -1;
    const int32_t code = user_->add_bill_type(&category);
    if (code != 0) {
      std::fprintf(stderr, "category: %d\n", code);
      Fail("category");
    }
    return category.id;
  }

  zel_test::ZelSystemTestEnv env_;
  CGuiDataPool pool_;
  CGuiDataDispatcher dispatcher_;
  CRefPtr<CZELSystem> system_;
  CZELUser* user_ = nullptr;
  std::vector<TB_BillRecord> bills_;
  std::vector<int32_t> subtree_;
  std::vector<std::string> names_;
};

OpenBook& Book() {
  static auto* book = new OpenBook();  // lives to the end of the process
  return *book;
}

using Row = std::vector<QString>;

using BareModel = zel_bench::RowsModel<Row>;

using zel_bench::Amount;

// The subtree's newest kShown bills in one pass (a bounded heap by time,
// oldest on top), oldest first as the entity lists show them.
std::vector<const TB_BillRecord*> SubtreeBills(const OpenBook& book, const std::vector<TB_BillRecord>& bills) {
  std::vector<int32_t> ids = book.subtree();
  std::sort(ids.begin(), ids.end());
  auto newer = [](const TB_BillRecord* a, const TB_BillRecord* b) { return a->t_time > b->t_time; };
  std::priority_queue<const TB_BillRecord*, std::vector<const TB_BillRecord*>, decltype(newer)> heap(newer);
  for (const TB_BillRecord& bill : bills) {
    if (!std::binary_search(ids.begin(), ids.end(), bill.bill_type)) continue;
    if (static_cast<int32_t>(heap.size()) < kShown) {
      heap.push(&bill);
    } else if (bill.t_time > heap.top()->t_time) {
      heap.pop();
      heap.push(&bill);
    }
  }
  std::vector<const TB_BillRecord*> picked;
  picked.reserve(heap.size());
  for (; !heap.empty(); heap.pop()) picked.push_back(heap.top());
  return picked;
}

// The cells of the subtree's bills, formatted as the bill list shows them,
// the category names looked up once each.
class SubtreeCells {
 public:
  explicit SubtreeCells(const OpenBook& book) : book_(book) {}
  Row operator()(const TB_BillRecord& bill) const {
    auto category = categories_.find(bill.bill_type);
    if (category == categories_.end()) {
      category =
          categories_.emplace(bill.bill_type, ui::UiText::ToQt(book_.CategoryName(bill.bill_type).c_str())).first;
    }
    return {zel_bench::MinuteText(bill.t_time),
            ui::UiText::ToQt(book_.names()[0].c_str()),
            ui::UiText::ToQt(book_.names()[1].c_str()),
            ui::UiText::ToQt(book_.names()[2].c_str()),
            category->second,
            QString(),
            Amount(-bill.money),
            ui::UiText::ToQt(bill.comment)};
  }

 private:
  const OpenBook& book_;
  mutable std::map<int32_t, QString> categories_;
};

struct Reference {
  BareModel model;
  QTableView view;
  zel_bench::KeptRows<Row> kept;
  explicit Reference(QSize size) {
    view.setModel(&model);
    view.setFont(ui::DialogFont());
    view.resize(size);
    view.show();
  }
  // The subtree's rows: with `keep` from what the last call kept, else
  // picked and formatted anew.
  std::vector<Row> SubtreeRows(const OpenBook& book, bool keep) {
    auto pick = [&book](const std::vector<TB_BillRecord>& bills) { return SubtreeBills(book, bills); };
    const SubtreeCells cells(book);
    if (keep) return kept.Rows(book.bills(), pick, cells);
    std::vector<Row> rows;
    for (const TB_BillRecord* bill : pick(book.bills())) rows.push_back(cells(*bill));
    return rows;
  }
};

void BM_Ours_OpenCategoryPage(benchmark::State& state) {
  OpenBook& book = Book();
  QImage image(book.ListSize(), QImage::Format_RGB32);
  int rows = 0;
  for (auto _ : state) rows = book.Open(&state, &image);
  state.counters["rows"] = rows;
}

// The reference's run: fair with our list's shape, the old one without.
void PickAndPaint(benchmark::State& state, bool fair) {
  OpenBook& book = Book();
  Reference ref(book.ListSize());
  // The columns exist once the model has rows.
  ref.model.Reset(ref.SubtreeRows(book, fair));
  if (fair) zel_bench::ShapeLikeOurList(ref.view, book.ListShape());
  QImage image(book.ListSize(), QImage::Format_RGB32);
  for (auto _ : state) {
    ref.model.Reset(ref.SubtreeRows(book, fair));
    ref.view.render(&image);
  }
  const int rows = ref.model.rowCount(QModelIndex());
  state.counters["rows"] = rows;
  if (book.Open(nullptr, &image) != rows) std::abort();  // both show the same bills
}

void BM_Reference_PickAndPaint(benchmark::State& state) { PickAndPaint(state, true); }
void BM_OldRef_PickAndPaint(benchmark::State& state) { PickAndPaint(state, false); }

}  // namespace

BENCHMARK(BM_Ours_OpenCategoryPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference_PickAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OldRef_PickAndPaint)->Unit(benchmark::kMillisecond);
ZEL_BENCH_RATIO("BM_Ours_OpenCategoryPage", "BM_Reference_PickAndPaint");
ZEL_BENCH_RATIO("BM_Ours_OpenCategoryPage", "BM_OldRef_PickAndPaint");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
