#pragma once
// The reference model of the window benchmarks: a bare table model over
// rows of ready-made texts, replaced in one reset, as a plain QTableView
// would be fed the same lists. A row is a std::array (a fixed column
// count, also when there are no rows) or a std::vector (the first row's
// size).

#include <QAbstractTableModel>
#include <QString>
#include <tuple>
#include <utility>
#include <vector>

namespace zel_bench {

template <class Row>
class RowsModel : public QAbstractTableModel {
 public:
  void Reset(std::vector<Row> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
  }
  // Lets `edit` change the rows in place, as one reset.
  template <class Edit>
  void EditRows(Edit edit) {
    beginResetModel();
    edit(rows_);
    endResetModel();
  }
  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent) const override {
    if (parent.isValid()) return 0;
    if constexpr (requires { std::tuple_size<Row>::value; }) {
      return static_cast<int>(std::tuple_size<Row>::value);
    } else {
      return rows_.empty() ? 0 : static_cast<int>(rows_[0].size());
    }
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return QVariant();
    return rows_[static_cast<size_t>(index.row())][static_cast<size_t>(index.column())];
  }

 private:
  std::vector<Row> rows_;
};

}  // namespace zel_bench
