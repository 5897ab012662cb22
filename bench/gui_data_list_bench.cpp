// The client's data list and dialog layout against plain Qt widgets in the
// same run, drawn offscreen (QT_QPA_PLATFORM=offscreen):
//  - 100,000 owner-data rows of 8 columns with 10,000 colour entries (set
//    the count, draw the top page, scroll to the end, draw the last page),
//    against a QTableView over a bare model painting what our list paints
//    (no row numbers, no grid, our row height; the old reference keeps the
//    view's defaults) and the plain CUiListView;
//  - sorting 10,000 rows by a numeric column, against a QTableView sorting
//    them as numbers through a QSortFilterProxyModel that reads each row's
//    number once per sort, as ours does, and compares the numbers it read
//    (the old reference reads the number again at every comparison);
//  - relayouts of 200 anchored children, against a QGridLayout with stretch
//    factors.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_ratios.h"
#include "bench/list_bench_support.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"

namespace {

using list_bench::App;
using list_bench::CellText;
using list_bench::kColumns;
using list_bench::kHeight;
using list_bench::kWidth;

constexpr int kRows = 100000;
constexpr int kColourEntries = 10000;
constexpr int kSortRows = 10000;
constexpr int kRowHeight = 23;  // the data list's, as every list of the client

void FillCell(CDataListCtrl*, int row, int column, void* request) {
  auto* info = static_cast<ui::UiNmLvDispInfo*>(request);
  CellText(row, column, info->item.text, info->item.text_max);
}

std::vector<ListColumn_Ex> Columns(int count) {
  std::vector<ListColumn_Ex> columns(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    columns[static_cast<size_t>(i)].lc.index = i;
    std::snprintf(columns[static_cast<size_t>(i)].lc.caption, sizeof columns[0].lc.caption, "c%d", i);
    columns[static_cast<size_t>(i)].lc.width = kWidth / count;
  }
  return columns;
}

// Our data list under a plain parent, owner data with colour entries.
struct OurDataList {
  ui::CUiWindow parent;
  CDataListCtrl list{"Bench::m_List", kRowHeight, 1};
  OurDataList() {
    App();
    parent.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    list.CreateAsItem(&parent, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::LVS_REPORT);
    auto columns = Columns(kColumns);
    list.SetColumns(columns.data(), kColumns);
    list.SetDispInfoCallback(&FillCell);
    for (int i = 0; i < kColourEntries; ++i) list.SetCellColor(i * (kRows / kColourEntries), i % kColumns, 0, 0xCCCCFF);
  }
  QWidget* Widget() { return list.Impl()->widget; }
};

// The plain list of the window layer, at the data list's row height.
struct PlainList : list_bench::OwnerDataList {
  PlainList() : OwnerDataList("c", kRowHeight) {}
};

template <class List>
void SetCount(benchmark::State& state) {
  list_bench::SetCount<List>(state, kRows);
}
template <class List>
void PaintTop(benchmark::State& state) {
  list_bench::PaintTop<List>(state, kRows);
}
template <class List>
void ScrollToEnd(benchmark::State& state) {
  list_bench::ScrollToEnd<List>(state, kRows);
}
template <class List>
void PaintEnd(benchmark::State& state) {
  list_bench::PaintEnd<List>(state, kRows);
}
void BM_Reference_SetCount(benchmark::State& state) { list_bench::ReferenceSetCount(state, kRows, kRowHeight); }
void BM_OldRef_SetCount(benchmark::State& state) { list_bench::ReferenceSetCount(state, kRows, 0); }
void BM_Reference_PaintTop(benchmark::State& state) { list_bench::ReferencePaintTop(state, kRows, kRowHeight); }
void BM_OldRef_PaintTop(benchmark::State& state) { list_bench::ReferencePaintTop(state, kRows, 0); }
void BM_Reference_ScrollToEnd(benchmark::State& state) { list_bench::ReferenceScrollToEnd(state, kRows, kRowHeight); }
void BM_OldRef_ScrollToEnd(benchmark::State& state) { list_bench::ReferenceScrollToEnd(state, kRows, 0); }
void BM_Reference_PaintEnd(benchmark::State& state) { list_bench::ReferencePaintEnd(state, kRows, kRowHeight); }
void BM_OldRef_PaintEnd(benchmark::State& state) { list_bench::ReferencePaintEnd(state, kRows, 0); }

// Amounts in a scrambled order, as texts with two decimals.
std::string Amount(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d", (i * 7919) % 100000 - 50000, (i * 31) % 100);
  return text;
}

// Each iteration sorts once, up and down in turn.
void BM_Ours_SortNumbers(benchmark::State& state) {
  App();
  ui::CUiWindow parent;
  parent.Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
  CDataListCtrl list("Bench::m_Sort", 23, 1);
  list.CreateAsItem(&parent, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::LVS_REPORT);
  auto columns = Columns(2);
  list.SetColumns(columns.data(), 2);
  for (int i = 0; i < kSortRows; ++i) {
    list.InsertItem(i, Amount(i).c_str());
    list.SetItemText(i, 1, "x");
  }
  for (auto _ : state) list.SortByColumn(0);
}

class AmountModel : public QAbstractTableModel {
 public:
  AmountModel() {
    for (int i = 0; i < kSortRows; ++i) texts_.push_back(QString::fromLatin1(Amount(i).c_str()));
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kSortRows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (index.column() != 0) return role == Qt::DisplayRole ? QVariant(QStringLiteral("x")) : QVariant();
    if (role == Qt::DisplayRole) return texts_[index.row()];
    if (role == Qt::UserRole) return texts_[index.row()].toDouble();
    return QVariant();
  }

 private:
  std::vector<QString> texts_;
};

// Sorts by the numbers of column 0, each row's text read as a number once
// per sort (ours reads each cell once per sort too), not at every
// comparison.
class ReadOnceProxy : public QSortFilterProxyModel {
 public:
  void sort(int column, Qt::SortOrder order) override {
    QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    numbers_.resize(static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) {
      numbers_[static_cast<size_t>(row)] = source->data(source->index(row, column), Qt::DisplayRole).toDouble();
    }
    QSortFilterProxyModel::sort(column, order);
  }

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    return numbers_[static_cast<size_t>(left.row())] < numbers_[static_cast<size_t>(right.row())];
  }

 private:
  std::vector<double> numbers_;
};

// Each iteration sorts once through `proxy`, up and down in turn; the plain
// proxy reads the numbers through the sort role at each comparison.
void SortNumbersWith(benchmark::State& state, QSortFilterProxyModel* proxy) {
  AmountModel model;
  proxy->setSourceModel(&model);
  proxy->setSortRole(Qt::UserRole);
  QTableView view;
  view.setModel(proxy);
  view.setGeometry(0, 0, kWidth, kHeight);
  view.show();
  bool down = false;
  for (auto _ : state) {
    proxy->sort(0, down ? Qt::DescendingOrder : Qt::AscendingOrder);
    down = !down;
  }
}

void BM_Reference_SortNumbers(benchmark::State& state) {
  App();
  ReadOnceProxy proxy;
  SortNumbersWith(state, &proxy);
}

void BM_OldRef_SortNumbers(benchmark::State& state) {
  App();
  QSortFilterProxyModel proxy;
  SortNumbersWith(state, &proxy);
}

constexpr int kLayoutForm = 9501;
constexpr int kChildren = 200;

// 200 labels in 20 rows of 10, anchored: rows share the extra height, the
// columns the extra width.
class LayoutPage : public CDlgBase {
 public:
  LayoutPage() : CDlgBase(kLayoutForm, nullptr) {
    ui::UiForm form{kLayoutForm, "layout", 800, 600, ui::UiFormKind::kChild};
    for (int i = 0; i < kChildren; ++i) {
      const int row = i / 10, column = i % 10;
      form.items.push_back(
          {1000 + i, ui::UiItemKind::kStatic, "label", {column * 80, row * 30, column * 80 + 76, row * 30 + 26}});
      controls_.push_back({row + 1, 1000 + i, column * 10, 10});
    }
    for (int row = 0; row < 20; ++row) rows_.push_back({row + 1, row * 5, 5});
    ui::UiFormCatalog::Add(form);
  }
  const char* GetDlgClassName() const override { return "LayoutPage"; }
  int GetDlgId() const override { return 0; }

 protected:
  bool OnInitDialog() override {
    return InitLayout(rows_.data(), static_cast<int>(rows_.size()), controls_.data(),
                      static_cast<int>(controls_.size()));
  }

 private:
  std::vector<LayoutRow> rows_;
  std::vector<LayoutControl> controls_;
};

// Both pages are child windows, whose resizes are handled at once.
void BM_Ours_Relayout(benchmark::State& state) {
  App();
  ui::CUiWindow holder;
  holder.Create(nullptr, 0, "", ui::UiRect{0, 0, 1000, 700});
  LayoutPage page;
  page.Create(&holder);
  QWidget* widget = page.Impl()->widget;
  int i = 0;
  for (auto _ : state) widget->resize((i & 1) ? 800 : 1000, (i & 1) ? 600 : 700), ++i;
  widget->resize(1000, 700);
  state.counters["last_right"] =
      page.GetDlgItem(1000 + kChildren - 1)->GetWindowRect().right - page.GetWindowRect().left;
  page.DestroyWindow();
}

void BM_Reference_Relayout(benchmark::State& state) {
  App();
  QWidget holder;
  holder.resize(1000, 700);
  auto* page = new QWidget(&holder);
  auto* grid = new QGridLayout(page);
  QLabel* last = nullptr;
  for (int i = 0; i < kChildren; ++i) grid->addWidget(last = new QLabel(QStringLiteral("label")), i / 10, i % 10);
  for (int row = 0; row < 20; ++row) grid->setRowStretch(row, 1);
  for (int column = 0; column < 10; ++column) grid->setColumnStretch(column, 1);
  page->resize(800, 600);
  holder.show();
  int i = 0;
  for (auto _ : state) page->resize((i & 1) ? 800 : 1000, (i & 1) ? 600 : 700), ++i;
  page->resize(1000, 700);
  state.counters["last_right"] = last->geometry().right() + 1;
}

}  // namespace

BENCHMARK(SetCount<OurDataList>)->Name("BM_Ours_SetCount");
BENCHMARK(SetCount<PlainList>)->Name("BM_Plain_SetCount");
BENCHMARK(BM_Reference_SetCount);
BENCHMARK(BM_OldRef_SetCount);
BENCHMARK(PaintTop<OurDataList>)->Name("BM_Ours_PaintTop");
BENCHMARK(PaintTop<PlainList>)->Name("BM_Plain_PaintTop");
BENCHMARK(BM_Reference_PaintTop);
BENCHMARK(BM_OldRef_PaintTop);
BENCHMARK(ScrollToEnd<OurDataList>)->Name("BM_Ours_ScrollToEnd");
BENCHMARK(ScrollToEnd<PlainList>)->Name("BM_Plain_ScrollToEnd");
BENCHMARK(BM_Reference_ScrollToEnd);
BENCHMARK(BM_OldRef_ScrollToEnd);
BENCHMARK(PaintEnd<OurDataList>)->Name("BM_Ours_PaintEnd");
BENCHMARK(PaintEnd<PlainList>)->Name("BM_Plain_PaintEnd");
BENCHMARK(BM_Reference_PaintEnd);
BENCHMARK(BM_OldRef_PaintEnd);
BENCHMARK(BM_Ours_SortNumbers);
BENCHMARK(BM_Reference_SortNumbers);
BENCHMARK(BM_OldRef_SortNumbers);
BENCHMARK(BM_Ours_Relayout);
BENCHMARK(BM_Reference_Relayout);

ZEL_BENCH_RATIO("BM_Ours_SetCount", "BM_Reference_SetCount");
ZEL_BENCH_RATIO("BM_Ours_PaintTop", "BM_Reference_PaintTop");
ZEL_BENCH_RATIO("BM_Ours_ScrollToEnd", "BM_Reference_ScrollToEnd");
ZEL_BENCH_RATIO("BM_Ours_PaintEnd", "BM_Reference_PaintEnd");
ZEL_BENCH_RATIO("BM_Ours_SortNumbers", "BM_Reference_SortNumbers");
ZEL_BENCH_RATIO("BM_Ours_Relayout", "BM_Reference_Relayout");
ZEL_BENCH_RATIO("BM_Ours_SortNumbers", "BM_OldRef_SortNumbers");
ZEL_BENCH_RATIO("BM_Ours_SetCount", "BM_OldRef_SetCount");
ZEL_BENCH_RATIO("BM_Ours_PaintTop", "BM_OldRef_PaintTop");
ZEL_BENCH_RATIO("BM_Ours_ScrollToEnd", "BM_OldRef_ScrollToEnd");
ZEL_BENCH_RATIO("BM_Ours_PaintEnd", "BM_OldRef_PaintEnd");

int main(int argc, char** argv) { return zel_bench::RunWithRatios(argc, argv); }
