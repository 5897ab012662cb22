/*
 * Checks the rectangles AnchorRect returns for listed and unlisted ids and rows, for shrinking
 * dialogs and for absent tables.
 */
#include "gui/kit/anchor_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(AnchorRect, ShiftsByRatesOfTheSizeChange) {
  LayoutRow rows[] = {{3, 100, 0}, {1, 0, 100}, {2, 0, 0}};
  // Both tables are listed out of order, so the cases rely on the sort: ids become 5, 10, 20, 21,
  // 30 and rows 1, 2, 3.
  LayoutControl controls[] = {{3, 30, 100, 0}, {1, 10, 0, 100}, {1, 20, 0, 50}, {1, 21, 50, 50}, {0, 5, 0, 100}};
  SortLayoutTables(rows, 3, controls, 5);
  // The id is replaced in each case. For id 21 and dw 101, shift and growth are both 50, so left
  // goes from 10 to 60 and right from 110 to 210.
  const ControlRect at{0, 10, 20, 110, 70};
  struct Case {
    const char* name;
    int id, dw, dh;
    ui::UiRect want;
  } kCases[] = {
      {"grows by dW and dH in an h_rate 100 row", 10, 37, 23, {10, 20, 147, 93}},
      {"left half grows by half of 101", 20, 101, 0, {10, 20, 160, 70}},
      {"right half moves 50, grows 50", 21, 101, 0, {60, 20, 210, 70}},
      {"negative change truncates toward zero", 21, -101, 0, {-40, 20, 10, 70}},
      {"row 0 takes row 1's entry", 5, 0, 40, {10, 20, 110, 110}},
      {"unlisted id takes the next greater id", 11, 20, 0, {10, 20, 120, 70}},
      {"row 3 moves down", 30, 0, -7, {10, 13, 110, 63}},
      {"id above every id stays", 31, 300, 300, {10, 20, 110, 70}},
      {"id -1 stays", -1, 300, 300, {10, 20, 110, 70}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ControlRect r = at;
    r.id = c.id;
    EXPECT_EQ(AnchorRect(r, rows, 3, controls, 5, c.dw, c.dh), c.want);
  }
}

TEST(AnchorRect, RowAboveEveryListedRowOrNoTablesKeepRates) {
  LayoutRow rows[] = {{1, 100, 100}};
  LayoutControl controls[] = {{4, 10, 100, 0}};
  const ControlRect r{10, 0, 0, 10, 10};
  // Row 4 is above the only listed row, so dh is ignored and x_rate 100 moves the child 20 right.
  EXPECT_EQ(AnchorRect(r, rows, 1, controls, 1, 20, 20), (ui::UiRect{20, 0, 30, 10}));
  EXPECT_EQ(AnchorRect(r, nullptr, 0, controls, 1, 20, 20), (ui::UiRect{20, 0, 30, 10}));
  EXPECT_EQ(AnchorRect(r, rows, 1, nullptr, 0, 20, 20), (ui::UiRect{0, 0, 10, 10}));
}

}  // namespace
