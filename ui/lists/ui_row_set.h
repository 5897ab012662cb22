#pragma once
// The selected rows of a list, kept as runs of consecutive rows: a whole
// list selected is one run and a few chosen rows are a few runs, so finding
// them, counting them and cutting the list costs what the selection costs,
// never a walk over every row. Rows are non-negative.

#include <vector>

namespace ui {

class CUiRowSet {
 public:
  bool Contains(int row) const;
  // The first row of the set after `row` (-1: from the first), or -1.
  int Next(int row) const;
  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  // Each answers whether the set changed.
  bool Insert(int row);
  bool Erase(int row);
  // Drops every row at or past `end`.
  bool CutAt(int end);
  void Clear();

  // A row made at `row`: the rows at and after it move one down.
  void OpenGap(int row);
  // Row `row` removed: it leaves the set and the rows after it move one up.
  void CloseGap(int row);

 private:
  struct Run {
    int first;
    int last;
  };
  // The first run that ends at or after `row`.
  std::vector<Run>::iterator RunFrom(int row);
  std::vector<Run>::const_iterator RunFrom(int row) const;

  std::vector<Run> runs_;  // sorted, apart: a gap of at least one row between two runs
  int count_ = 0;
};

}  // namespace ui
