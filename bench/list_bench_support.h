#pragma once
// What the list benchmarks share: the one window-layer application, the
// canvas the lists are drawn into, and the reference a plain QTableView over
// a model whose rows are reset at once, in the dialog font. Run with
// QT_QPA_PLATFORM=offscreen.

#include <QAbstractTableModel>
#include <QImage>
#include <QTableView>

#include "ui/ui_app.h"
#include "ui/ui_internal.h"

namespace list_bench {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

// The process's application in test mode, made on first use.
inline ui::CUiApp& App() {
  static int argc = 1;
  static char name[] = "list_bench";
  static char* argv[] = {name, nullptr};
  static ui::CUiApp app(argc, argv, ui::CUiApp::Mode::kTest);
  return app;
}

inline QImage Canvas() { return QImage(kWidth, kHeight, QImage::Format_RGB32); }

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
