/*
 * Membership tests, walks and edits of a set of rows held as sorted runs. One binary search finds
 * the run at or after a row. Each edit except Clear starts from that run, then joins, trims,
 * splits or shifts its neighbours so that runs stay sorted and never touch. The count is kept by
 * hand beside the runs, so an edit that adds or drops rows must change both.
 */
#include "ui/lists/ui_row_set.h"

#include <algorithm>

namespace ui {

// Searching on `last` alone works because the runs are sorted and apart. With runs 2-4 and 8-9,
// row 5 finds 8-9, so callers must still test `first`.
std::vector<CUiRowSet::Run>::iterator CUiRowSet::RunFrom(int row) {
  return std::lower_bound(runs_.begin(), runs_.end(), row, [](const Run& run, int r) { return run.last < r; });
}

std::vector<CUiRowSet::Run>::const_iterator CUiRowSet::RunFrom(int row) const {
  return std::lower_bound(runs_.begin(), runs_.end(), row, [](const Run& run, int r) { return run.last < r; });
}

bool CUiRowSet::Contains(int row) const {
  auto run = RunFrom(row);
  return run != runs_.end() && run->first <= row;
}

int CUiRowSet::Next(int row) const {
  const int from = std::max(row, -1) + 1;
  auto run = RunFrom(from);
  // With a run 2-4, a start at 0 answers 2 and a start at 3 answers 3.
  return run == runs_.end() ? -1 : std::max(run->first, from);
}

bool CUiRowSet::Insert(int row) {
  if (row < 0) return false;
  auto run = RunFrom(row);
  if (run != runs_.end() && run->first <= row) return false;
  // The row lies in no run here, so only the run found and the one before it can touch it.
  const bool joins_before = run != runs_.begin() && std::prev(run)->last == row - 1;
  const bool joins_after = run != runs_.end() && run->first == row + 1;
  if (joins_before && joins_after) {
    std::prev(run)->last = run->last;
    runs_.erase(run);
  } else if (joins_before) {
    std::prev(run)->last = row;
  } else if (joins_after) {
    run->first = row;
  } else {
    runs_.insert(run, Run{row, row});
  }
  ++count_;
  return true;
}

bool CUiRowSet::Erase(int row) {
  auto run = RunFrom(row);
  if (run == runs_.end() || run->first > row) return false;
  if (run->first == run->last) {
    runs_.erase(run);
  } else if (row == run->first) {
    ++run->first;
  } else if (row == run->last) {
    --run->last;
  } else {
    // Taken before `last` is trimmed: erasing 5 from 3-8 leaves 3-4 and 6-8.
    const Run after{row + 1, run->last};
    run->last = row - 1;
    runs_.insert(std::next(run), after);
  }
  --count_;
  return true;
}

bool CUiRowSet::CutAt(int end) {
  auto run = RunFrom(std::max(end, 0));
  if (run == runs_.end()) return false;
  // Cutting 0-4 at 2 takes off 3 rows and keeps 0-1. An `end` of 0 or less never enters here, so
  // every run is dropped whole.
  if (run->first < end) {
    count_ -= run->last - end + 1;
    run->last = end - 1;
    ++run;
  }
  for (auto dropped = run; dropped != runs_.end(); ++dropped) count_ -= dropped->last - dropped->first + 1;
  runs_.erase(run, runs_.end());
  return true;
}

void CUiRowSet::Clear() {
  runs_.clear();
  count_ = 0;
}

void CUiRowSet::OpenGap(int row) {
  auto run = RunFrom(row);
  if (run == runs_.end()) return;
  if (run->first < row) {
    // The run is split around the new row.
    const Run after{row, run->last};
    run->last = row - 1;
    run = runs_.insert(std::next(run), after);
  }
  // The new row is not selected, so the count stays: 2-4 opened at 3 becomes 2 and 4-5.
  for (; run != runs_.end(); ++run) {
    ++run->first;
    ++run->last;
  }
}

void CUiRowSet::CloseGap(int row) {
  Erase(row);
  auto run = RunFrom(row);
  // Erase has taken the row out, so these runs lie wholly after it.
  for (auto moved = run; moved != runs_.end(); ++moved) {
    --moved->first;
    --moved->last;
  }
  // The runs on both sides of the removed row may now touch.
  if (run != runs_.begin() && run != runs_.end() && std::prev(run)->last + 1 == run->first) {
    std::prev(run)->last = run->last;
    runs_.erase(run);
  }
}

}  // namespace ui
