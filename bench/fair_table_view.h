#pragma once
// The fair reference of a report list: a plain QTableView that paints what
// our list paints and nothing more. Our lists have no row-number column and
// draw no grid lines, so the view hides its vertical header and its grid;
// its rows are as high as ours and its columns as wide, so both paint the
// same cells. The old references (the toolkit's defaults: row numbers, grid,
// its own row height) stay beside these under OldRef names.

#include <QHeaderView>
#include <QTableView>
#include <vector>

#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_internal.h"

namespace zel_bench {

struct ListShape {
  int row_height = 0;
  std::vector<int> column_widths;  // by header position
  QSize size;
};

// The row height, the shown columns' widths and the size of `list`.
inline ListShape ShapeOf(ui::CUiListView& list) {
  ListShape shape;
  shape.row_height = list.GetRowHeight();
  for (int i = 0; i < list.GetColumnCount(); ++i) shape.column_widths.push_back(list.GetColumnWidth(i));
  shape.size = list.Impl()->widget->size();
  return shape;
}

// Sets up `view` (its model already set) to paint as a list of `shape`, in
// the dialog font; model columns past the shape's keep the view's width.
inline void ShapeLikeOurList(QTableView& view, const ListShape& shape) {
  view.setFont(ui::DialogFont());
  view.resize(shape.size);
  view.verticalHeader()->hide();
  view.verticalHeader()->setMinimumSectionSize(1);
  view.verticalHeader()->setDefaultSectionSize(shape.row_height);
  view.setShowGrid(false);
  for (int i = 0; i < static_cast<int>(shape.column_widths.size()); ++i)
    view.setColumnWidth(i, shape.column_widths[static_cast<size_t>(i)]);
}

}  // namespace zel_bench
