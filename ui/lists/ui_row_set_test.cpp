// The selected rows kept as runs: every change checked against a plain set
// of rows.

#include "ui/lists/ui_row_set.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace ui {
namespace {

// Walks with Next alone, from -1 until it answers -1, so the order and the end of the walk are
// tested along with the members.
std::vector<int> Members(const CUiRowSet& rows) {
  std::vector<int> out;
  for (int row = rows.Next(-1); row >= 0; row = rows.Next(row)) out.push_back(row);
  return out;
}

// The same change on a plain set of rows.
void OpenGap(std::set<int>* rows, int at) {
  // Elements of a std::set cannot be changed in place, so the shifted rows go into a second set.
  std::set<int> moved;
  for (int row : *rows) moved.insert(row >= at ? row + 1 : row);
  *rows = moved;
}
void CloseGap(std::set<int>* rows, int at) {
  std::set<int> moved;
  for (int row : *rows) {
    // The removed row is left out before the shift: {1, 3} closed at 2 becomes {1, 2}.
    if (row != at) moved.insert(row > at ? row - 1 : row);
  }
  *rows = moved;
}

// Runs each step on both sets and compares the answer, where there is one, then the members, the
// count and Contains. Comparing after every step shows which change made them differ, not just
// that the end result does.
TEST(UiRowSet, EveryChangeLeavesTheRowsAPlainSetWouldHold) {
  enum Op { kInsert, kErase, kCut, kOpen, kClose };
  struct Step {
    Op op;
    int row;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // The removal case, traced: 1 and 3 closed at 2 give 1-2; with 6 added, closing 5 gives 1-2 and
  // 5; closing 1 leaves 1 and 4; closing 0 leaves 0 and 3.
  const Case cases[] = {
      {"neighbours join into one run", {{kInsert, 3}, {kInsert, 5}, {kInsert, 4}, {kInsert, 2}, {kInsert, 6}}},
      {"a run split and the ends trimmed",
       {{kInsert, 1}, {kInsert, 2}, {kInsert, 3}, {kInsert, 4}, {kErase, 2}, {kErase, 1}, {kErase, 4}, {kErase, 9}}},
      {"a cut inside a run and past the last",
       {{kInsert, 0}, {kInsert, 1}, {kInsert, 2}, {kInsert, 7}, {kCut, 2}, {kCut, 5}, {kCut, 0}}},
      {"a row made inside a run splits it",
       {{kInsert, 2}, {kInsert, 3}, {kInsert, 4}, {kOpen, 3}, {kOpen, 0}, {kOpen, 9}}},
      {"a removed row joins the runs around it",
       {{kInsert, 1}, {kInsert, 3}, {kClose, 2}, {kInsert, 6}, {kClose, 5}, {kClose, 1}, {kClose, 0}}},
      {"the same row twice and a negative row", {{kInsert, 4}, {kInsert, 4}, {kInsert, -1}, {kErase, 4}, {kErase, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CUiRowSet rows;
    std::set<int> plain;
    for (const Step& step : c.steps) {
      switch (step.op) {
        // The test for a negative row comes first, since the plain set would accept one.
        case kInsert: EXPECT_EQ(rows.Insert(step.row), step.row >= 0 && plain.insert(step.row).second); break;
        case kErase: EXPECT_EQ(rows.Erase(step.row), plain.erase(step.row) == 1); break;
        case kCut:
          // The expected answer must be read before the plain set is cut, or it would always be
          // false.
          EXPECT_EQ(rows.CutAt(step.row), plain.lower_bound(step.row) != plain.end());
          plain.erase(plain.lower_bound(step.row), plain.end());
          break;
        case kOpen:
          rows.OpenGap(step.row);
          OpenGap(&plain, step.row);
          break;
        case kClose:
          rows.CloseGap(step.row);
          CloseGap(&plain, step.row);
          break;
      }
      EXPECT_EQ(Members(rows), std::vector<int>(plain.begin(), plain.end()));
      EXPECT_EQ(rows.Count(), static_cast<int>(plain.size()));
      // The cases hold no row above 7, so the range also probes rows outside the set on both
      // sides.
      for (int row = -1; row < 12; ++row) EXPECT_EQ(rows.Contains(row), plain.count(row) == 1) << row;
    }
  }
}

}  // namespace
}  // namespace ui
