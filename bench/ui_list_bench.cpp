// The report list with 1,000,000 owner-data rows of 8 columns in 600 x 400
// pixels: setting the count, drawing the top page, scrolling to the end and
// drawing the last page; the reference is a plain QTableView over a bare
// model of the same cells, in the same run. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <cstdio>
#include <memory>

#include "bench/list_bench_support.h"
#include "ui/ui_list_view.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kColumns = 8;
using list_bench::kHeight;
using list_bench::kWidth;

void CellText(int row, int column, char* out, int cap) { std::snprintf(out, cap, "%d-%d", row, column); }

using list_bench::App;
using list_bench::Canvas;

// Our list under a parent that answers its cells.
class OurList : public ui::CUiWindow {
 public:
  ui::CUiListView list;
  OurList() {
    App();
    Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    list.Create(this, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::LVS_REPORT | ui::LVS_OWNERDATA);
    for (int i = 0; i < kColumns; ++i) list.InsertColumn(i, "column", ui::LVCFMT_LEFT, kWidth / kColumns);
  }
  QWidget* Widget() { return list.Impl()->widget; }

 protected:
  bool OnNotify(int, ui::UiNotify& n) override {
    if (n.code != ui::LVN_GETDISPINFO) return false;
    auto& item = static_cast<ui::UiNmLvDispInfo&>(n).item;
    CellText(item.item, item.sub_item, item.text, item.text_max);
    return true;
  }
};

class BareModel : public list_bench::ResetModel {
 public:
  BareModel() : ResetModel(kColumns) {}
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    char text[32];
    CellText(index.row(), index.column(), text, sizeof text);
    return QString::fromLatin1(text);
  }
};

struct Reference {
  BareModel model;
  QTableView view;
  Reference() { list_bench::ShowReferenceView(view, &model, kWidth / kColumns); }
};

void BM_Ours_SetCount(benchmark::State& state) {
  OurList ours;
  int i = 0;
  for (auto _ : state) ours.list.SetItemCount(kRows - (i++ & 1));
}

void BM_Reference_SetCount(benchmark::State& state) {
  Reference ref;
  int i = 0;
  for (auto _ : state) ref.model.SetRows(kRows - (i++ & 1));
}

void BM_Ours_PaintTop(benchmark::State& state) {
  OurList ours;
  ours.list.SetItemCount(kRows);
  QImage image = Canvas();
  for (auto _ : state) ours.Widget()->render(&image);
}

void BM_Reference_PaintTop(benchmark::State& state) {
  Reference ref;
  ref.model.SetRows(kRows);
  QImage image = Canvas();
  for (auto _ : state) ref.view.render(&image);
}

void BM_Ours_ScrollToEnd(benchmark::State& state) {
  OurList ours;
  ours.list.SetItemCount(kRows);
  for (auto _ : state) {
    ours.list.EnsureVisible(0);
    ours.list.EnsureVisible(kRows - 1);
  }
}

void BM_Reference_ScrollToEnd(benchmark::State& state) {
  Reference ref;
  ref.model.SetRows(kRows);
  for (auto _ : state) {
    ref.view.scrollToTop();
    ref.view.scrollToBottom();
  }
}

void BM_Ours_PaintEnd(benchmark::State& state) {
  OurList ours;
  ours.list.SetItemCount(kRows);
  ours.list.EnsureVisible(kRows - 1);
  QImage image = Canvas();
  for (auto _ : state) ours.Widget()->render(&image);
}

void BM_Reference_PaintEnd(benchmark::State& state) {
  Reference ref;
  ref.model.SetRows(kRows);
  ref.view.scrollToBottom();
  QImage image = Canvas();
  for (auto _ : state) ref.view.render(&image);
}

}  // namespace

BENCHMARK(BM_Ours_SetCount);
BENCHMARK(BM_Reference_SetCount);
BENCHMARK(BM_Ours_PaintTop);
BENCHMARK(BM_Reference_PaintTop);
BENCHMARK(BM_Ours_ScrollToEnd);
BENCHMARK(BM_Reference_ScrollToEnd);
BENCHMARK(BM_Ours_PaintEnd);
BENCHMARK(BM_Reference_PaintEnd);
