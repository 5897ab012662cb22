// A category page opened over an open bill book of 100,000 bills, bound to
// a category whose subtree holds 20 categories: from SetEntity (the page
// takes the subtree's ids, keys and subscribes its list, the pool fetches
// the subtree's newest bills, the list is filled) to its list painted,
// against a plain QTableView over a bare model given the same bills: the
// subtree's newest max_cnt bills picked in one pass over the bills (a
// bounded heap by time), each cell formatted as the bill list shows it,
// and painted in the same run. Our list fits its columns to their longest
// texts before it is seen (a zero-delay refit, run here directly as the
// event loop would). The fair reference paints what our list paints (no
// row numbers, no grid; our row height, captions, alignments, row bands,
// entity colours and fitted column widths), fits each column to its
// longest text as well, and keeps what it made as ours does
// (bench/kept_rows.h: opening the page again over the same bills takes the
// kept pick and cells); the old one keeps the view's defaults and picks and
// formats every bill again.
// One run, one core; run with QT_QPA_PLATFORM=offscreen and TZ pinned.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_app.h"
#include "bench/bench_ratios.h"
#include "bench/bench_set.h"
#include "bench/fair_table_view.h"
#include "bench/kept_rows.h"
#include "bench/period_rows.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/kit/gui_resources.h"
#include "gui/master/dlg_single_entity.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_text.h"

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
    zel_bench::RemoveAtEnd(env_.dir().path());  // never destroyed: its folder goes at the end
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
    page->list().FitColumnWidths();  // the refit the event loop would run first
    page->list().Impl()->widget->render(image);
    const int rows = page->list().GetItemCount();
    if (state != nullptr) state->PauseTiming();
    delete page;
    if (state != nullptr) state->ResumeTiming();
    return rows;
  }
  QSize ListSize() { return PageShape().list.size; }
  // The shape of the bound page's list, its columns fitted.
  struct Shape {
    zel_bench::ListShape list;
    std::vector<QString> captions;
    std::vector<int> formats;  // LVCFMT_*
  };
  Shape PageShape() {
    CDlgSingleBillType page;
    page.Create(nullptr);
    page.ShowWindow(ui::SW_SHOW);
    page.SetEntity(subtree_[0], kTop);
    page.list().FitColumnWidths();
    Shape shape{zel_bench::ShapeOf(page.list()), {}, {}};
    for (int i = 0; i < page.list().GetColumnCount(); ++i) {
      shape.captions.push_back(ui::UiText::ToQt(page.list().GetColumnText(i).c_str()));
      shape.formats.push_back(page.list().GetColumnFormat(i));
    }
    return shape;
  }
  const std::vector<TB_BillRecord>& bills() const { return bills_; }
  const std::vector<int32_t>& subtree() const { return subtree_; }
  const std::vector<std::string>& names() const { return names_; }
  const TB_BillType& Category(int32_t id) const { return *user_->get_ptr_bill_type()->FindById(id); }
  // The colours of the account, person and project every bill names.
  int32_t AccountColor() const { return user_->get_ptr_accounting_ac()->FindById(1)->color; }
  int32_t PersonColor() const { return user_->get_ptr_acc_person()->FindById(1)->color; }
  int32_t ProjectColor() const { return user_->get_ptr_project()->FindById(1)->color; }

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

constexpr int kColumns = 8;
// The room our lists leave on each side of a cell's text.
constexpr int kTextInset = 6;

// A painted cell of the reference: its text and, for an entity with a
// colour, the colour as background and its complement as text, as our
// bill lists paint them (null without one).
struct Cell {
  QString text;
  QVariant background, foreground;
};
using Row = std::array<Cell, kColumns>;

QColor QtColor(ui::COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

Cell Colored(QString text, int32_t color) {
  Cell cell{std::move(text), {}, {}};
  if (color != -1) {
    cell.background = QtColor(static_cast<ui::COLORREF>(color));
    cell.foreground = QtColor(~static_cast<ui::COLORREF>(color) & 0xFFFFFFu);
  }
  return cell;
}

// The reference's model: rows of cells replaced in one reset, under our
// list's captions and alignments (the view's defaults without them).
class PageModel : public QAbstractTableModel {
 public:
  explicit PageModel(const OpenBook::Shape& shape) : captions_(shape.captions) {
    for (int format : shape.formats) {
      alignments_.push_back(format == ui::LVCFMT_RIGHT    ? Qt::AlignRight | Qt::AlignVCenter
                            : format == ui::LVCFMT_CENTER ? Qt::AlignCenter
                                                          : Qt::AlignLeft | Qt::AlignVCenter);
    }
  }
  void Reset(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  const std::vector<Row>& rows() const { return rows_; }
  QString Caption(int column) const {
    return static_cast<size_t>(column) < captions_.size() ? captions_[static_cast<size_t>(column)] : QString();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    const Cell& cell = rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
    switch (role) {
      case Qt::DisplayRole: return cell.text;
      case Qt::BackgroundRole: return cell.background;
      case Qt::ForegroundRole: return cell.foreground;
      case Qt::TextAlignmentRole: return Alignment(index.column());
      default: return QVariant();
    }
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || captions_.empty())
      return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return Caption(section);
    if (role == Qt::TextAlignmentRole) return Alignment(section);
    return QVariant();
  }

 private:
  QVariant Alignment(int column) const {
    if (static_cast<size_t>(column) >= alignments_.size()) return QVariant();
    return QVariant::fromValue(alignments_[static_cast<size_t>(column)]);
  }

  std::vector<QString> captions_;
  std::vector<Qt::Alignment> alignments_;
  std::vector<Row> rows_;
};

using zel_bench::Amount;

// "YYYY-MM-DD" of `value` broken down as UTC, as the bill lists show a date.
QString DateText(int32_t value) {
  const std::tm f = zel_bench::UtcFields(value);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday);
  return ui::UiText::ToQt(text);
}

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

// The cells of the subtree's bills, formatted and coloured as the bill list
// shows them, each category's name and colour looked up once.
class SubtreeCells {
 public:
  explicit SubtreeCells(const OpenBook& book) : book_(book) {}
  Row operator()(const TB_BillRecord& bill) const {
    auto category = categories_.find(bill.bill_type);
    if (category == categories_.end()) {
      const TB_BillType& found = book_.Category(bill.bill_type);
      category = categories_.emplace(bill.bill_type, Colored(ui::UiText::ToQt(found.name), found.color)).first;
    }
    const bool income = bill.money > 0.001;
    return {Cell{DateText(bill.t_time), {}, {}},
            Colored(ui::UiText::ToQt(book_.names()[0].c_str()), book_.AccountColor()),
            Colored(ui::UiText::ToQt(book_.names()[1].c_str()), book_.PersonColor()),
            Colored(ui::UiText::ToQt(book_.names()[2].c_str()), book_.ProjectColor()),
            category->second,
            Cell{income ? Amount(bill.money) : QString(), {}, {}},
            Cell{bill.money < -0.001 ? Amount(-bill.money) : QString(), {}, {}},
            Colored(ui::UiText::ToQt(bill.comment), bill.color)};
  }

 private:
  const OpenBook& book_;
  mutable std::map<int32_t, Cell> categories_;
};

struct Reference {
  PageModel model;
  QTableView view;
  zel_bench::KeptRows<Row> kept;
  // Fair with our list's `shape`, the view's defaults with an empty one.
  Reference(QSize size, const OpenBook::Shape& shape) : model(shape) {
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
  // Paints our list's row bands: the even rows tinted, the odd ones white.
  void PaintBands() {
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, QtColor(kListEvenRowColor));
    palette.setColor(QPalette::AlternateBase, QtColor(kListOddRowColor));
    view.setPalette(palette);
    view.setAlternatingRowColors(true);
  }
  // Widens each column to its caption and its longest text, measured as
  // they are painted, over our list's `shares`: as our list fits its
  // columns after each refill.
  void FitColumns(const std::vector<int>& shares) {
    const QFontMetrics metrics(view.font());
    auto width = [&metrics](const QString& text) {
      return text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 2 * kTextInset;
    };
    for (int column = 0; column < kColumns; ++column) {
      const QString* longest = nullptr;
      for (const Row& row : model.rows()) {
        const QString& text = row[static_cast<size_t>(column)].text;
        if (longest == nullptr || text.size() > longest->size()) longest = &text;
      }
      int need = width(model.Caption(column));
      if (longest != nullptr) need = std::max(need, width(*longest));
      const int share = static_cast<size_t>(column) < shares.size() ? shares[static_cast<size_t>(column)] : 0;
      if (view.columnWidth(column) != std::max(need, share)) view.setColumnWidth(column, std::max(need, share));
    }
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
  const OpenBook::Shape shape = book.PageShape();
  Reference ref(shape.list.size, fair ? shape : OpenBook::Shape{});
  ref.model.Reset(ref.SubtreeRows(book, fair));
  if (fair) {
    zel_bench::ShapeLikeOurList(ref.view, shape.list);
    ref.PaintBands();
  }
  QImage image(shape.list.size, QImage::Format_RGB32);
  for (auto _ : state) {
    ref.model.Reset(ref.SubtreeRows(book, fair));
    if (fair) ref.FitColumns(shape.list.column_widths);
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
