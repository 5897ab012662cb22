#pragma once
// What the list benchmarks share: an owner-data report list of the window
// layer whose parent answers its cells, a plain QTableView over a bare
// model of the same cells as the reference, and the four runs each list
// kind goes through (set the count, draw the top page, scroll to the end,
// draw the last page). Lists are kColumns columns in kWidth x kHeight
// pixels; the cell (row, column) reads "row-column". The fair reference
// paints what our list paints (no row numbers, no grid, our row height);
// the old one keeps the view's defaults. Run with QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QImage>
#include <QTableView>
#include <cstdio>
#include <vector>

#include "bench/bench_app.h"
#include "bench/fair_table_view.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_internal.h"

namespace list_bench {

constexpr int kColumns = 8;
constexpr int kWidth = 600;
constexpr int kHeight = 400;

inline void CellText(int row, int column, char* out, int cap) { std::snprintf(out, cap, "%d-%d", row, column); }

// The program's application, made by the first call, before any widget.
inline ui::CUiApp& App() { return zel_bench::BenchApp("list_bench"); }

// The window layer's list in owner-data mode under a parent that answers
// its cells; `row_height` 0 keeps the list's own.
class OwnerDataList : public ui::CUiWindow {
 public:
  ui::CUiListView list;
  explicit OwnerDataList(const char* caption, int row_height = 0) {
    App();
    Create(nullptr, 0, "", ui::UiRect{0, 0, kWidth, kHeight});
    list.Create(this, 1, ui::UiRect{0, 0, kWidth, kHeight}, ui::LVS_REPORT | ui::LVS_OWNERDATA);
    if (row_height > 0) list.SetRowHeight(row_height);
    for (int i = 0; i < kColumns; ++i) list.InsertColumn(i, caption, ui::LVCFMT_LEFT, kWidth / kColumns);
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

class BareModel : public QAbstractTableModel {
 public:
  void SetRows(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    char text[32];
    CellText(index.row(), index.column(), text, sizeof text);
    return QString::fromLatin1(text);
  }

 private:
  int rows_ = 0;
};

// The reference view: fair with our list's `row_height`, the old one (the
// view's defaults) with 0.
struct Reference {
  bool app_made = (App(), true);  // before the first widget
  BareModel model;
  QTableView view;
  explicit Reference(int row_height) {
    view.setModel(&model);
    view.setFont(ui::DialogFont());
    view.setGeometry(0, 0, kWidth, kHeight);
    for (int i = 0; i < kColumns; ++i) view.setColumnWidth(i, kWidth / kColumns);
    if (row_height > 0) {
      zel_bench::ShapeLikeOurList(view,
                                  {row_height, std::vector<int>(kColumns, kWidth / kColumns), QSize(kWidth, kHeight)});
    }
    view.show();
  }
};

inline QImage Canvas() { return QImage(kWidth, kHeight, QImage::Format_RGB32); }

// The runs of one of our list kinds: `List` is default-constructible, holds
// its list control as `list` and gives its widget through Widget().
template <class List>
void SetCount(benchmark::State& state, int rows) {
  List ours;
  int i = 0;
  for (auto _ : state) ours.list.SetItemCount(rows - (i++ & 1));
}
template <class List>
void PaintTop(benchmark::State& state, int rows) {
  List ours;
  ours.list.SetItemCount(rows);
  QImage image = Canvas();
  for (auto _ : state) ours.Widget()->render(&image);
}
template <class List>
void ScrollToEnd(benchmark::State& state, int rows) {
  List ours;
  ours.list.SetItemCount(rows);
  for (auto _ : state) {
    ours.list.EnsureVisible(0);
    ours.list.EnsureVisible(rows - 1);
  }
}
template <class List>
void PaintEnd(benchmark::State& state, int rows) {
  List ours;
  ours.list.SetItemCount(rows);
  ours.list.EnsureVisible(rows - 1);
  QImage image = Canvas();
  for (auto _ : state) ours.Widget()->render(&image);
}

// The same runs of the reference (fair with our list's `row_height`, the
// old one with 0).
inline void ReferenceSetCount(benchmark::State& state, int rows, int row_height) {
  Reference ref(row_height);
  int i = 0;
  for (auto _ : state) ref.model.SetRows(rows - (i++ & 1));
}
inline void ReferencePaintTop(benchmark::State& state, int rows, int row_height) {
  Reference ref(row_height);
  ref.model.SetRows(rows);
  QImage image = Canvas();
  for (auto _ : state) ref.view.render(&image);
}
inline void ReferenceScrollToEnd(benchmark::State& state, int rows, int row_height) {
  Reference ref(row_height);
  ref.model.SetRows(rows);
  for (auto _ : state) {
    ref.view.scrollToTop();
    ref.view.scrollToBottom();
  }
}
inline void ReferencePaintEnd(benchmark::State& state, int rows, int row_height) {
  Reference ref(row_height);
  ref.model.SetRows(rows);
  ref.view.scrollToBottom();
  QImage image = Canvas();
  for (auto _ : state) ref.view.render(&image);
}

// A table model of `columns` columns whose row count is reset in one step;
// a benchmark's model answers data().
class ResetModel : public QAbstractTableModel {
 public:
  explicit ResetModel(int columns) : columns_(columns) {}
  void SetRows(int rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }

 private:
  int rows_ = 0;
  int columns_;
};

// A shown QTableView of kWidth x kHeight in the dialog font over `model`,
// each column `column_width` wide.
inline void ShowReferenceView(QTableView& view, QAbstractItemModel* model, int column_width) {
  App();
  view.setModel(model);
  view.setFont(ui::DialogFont());
  view.setGeometry(0, 0, kWidth, kHeight);
  for (int i = 0; i < model->columnCount(QModelIndex()); ++i) view.setColumnWidth(i, column_width);
  view.show();
}

}  // namespace list_bench
