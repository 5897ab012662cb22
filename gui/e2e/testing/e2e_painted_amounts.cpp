// Texts as a list paints them: the texts the list draws are recorded and
// each cell's one text is compared with the cell's own. A list that cut
// amounts at their start painted 5000.00 as a number with other first
// digits; one that shrank its columns by their share of the width alone
// painted 25.50 and 2500.00 both as "25...", and two months as
// "2025年 1...".

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/e2e/testing/e2e_session.h"
#include "ui/lists/ui_list_view.h"

namespace gui_e2e {

namespace {

// "1234.50" or "-12.00".
bool IsAmount(const std::string& text) {
  const size_t digits = text.starts_with('-') ? 1 : 0;
  const size_t dot = text.find('.');
  if (dot == std::string::npos || dot == digits || text.size() != dot + 3) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits),
                     text.begin() + static_cast<std::ptrdiff_t>(dot), digit) &&
         digit(text[dot + 1]) && digit(text[dot + 2]);
}

bool Inside(const ui::UiPoint& p, const ui::UiRect& r) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y <= r.bottom;
}

ui::CUiListView* ListOf(ui::CUiTestDriver& driver, int list_id) {
  return dynamic_cast<ui::CUiListView*>(driver.Find(list_id));
}

// The texts painted inside the cell (row, column) of `list`, unless the
// column lies scrolled away; `painted` is what the list drew.
bool PaintedIn(ui::CUiListView& list, const std::vector<ui::CUiTestDriver::PaintedText>& painted, int row, int column,
               std::vector<std::string>* shown) {
  ui::UiRect cell;
  const ui::UiRect client = list.GetClientRect();
  if (!list.GetSubItemRect(row, column, ui::LVIR_LABEL, &cell)) return false;
  if (cell.right <= client.left || cell.left >= client.right || cell.Width() <= 0) return false;
  for (const auto& p : painted) {
    if (Inside(p.at, cell)) shown->push_back(p.text);
  }
  return true;
}

}  // namespace

std::vector<std::string> PaintedColumn(ui::CUiTestDriver& driver, int list_id, int column, const char* where) {
  std::vector<std::string> texts;
  ui::CUiListView* list = ListOf(driver, list_id);
  EXPECT_NE(list, nullptr) << where;
  if (list == nullptr) return texts;
  const std::vector<ui::CUiTestDriver::PaintedText> painted = ui::CUiTestDriver::PaintedTexts(*list);
  const int end = std::min(list->GetItemCount(), list->GetTopIndex() + list->GetCountPerPage());
  for (int row = list->GetTopIndex(); row < end; ++row) {
    std::vector<std::string> shown;
    if (!PaintedIn(*list, painted, row, column, &shown)) continue;
    const std::string text = driver.ListCell(list_id, row, column);
    EXPECT_EQ(shown, std::vector<std::string>{text}) << where << ": row " << row << " column " << column;
    texts.push_back(shown.size() == 1 ? shown.front() : std::string());
  }
  return texts;
}

void ExpectAmountsWhole(ui::CUiTestDriver& driver, int list_id, const char* where) {
  ui::CUiListView* list = ListOf(driver, list_id);
  ASSERT_NE(list, nullptr) << where;
  const std::vector<ui::CUiTestDriver::PaintedText> painted = ui::CUiTestDriver::PaintedTexts(*list);
  const int end = std::min(list->GetItemCount(), list->GetTopIndex() + list->GetCountPerPage());
  int amounts = 0;
  for (int row = list->GetTopIndex(); row < end; ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const std::string text = driver.ListCell(list_id, row, column);
      std::vector<std::string> shown;
      if (!IsAmount(text) || !PaintedIn(*list, painted, row, column, &shown)) continue;
      ++amounts;
      EXPECT_EQ(shown, std::vector<std::string>{text}) << where << ": row " << row << " column " << column;
    }
  }
  EXPECT_GT(amounts, 0) << where << ": no amount shown";
  std::fprintf(stderr, "%s: %d amounts painted whole\n", where, amounts);
}

}  // namespace gui_e2e
