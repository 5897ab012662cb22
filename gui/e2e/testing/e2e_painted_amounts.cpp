// Amounts as a list paints them: the texts the list draws are recorded and
// each amount cell's one text must be the amount or a leading part of it
// followed by "...". A list that cut amounts at their start painted
// 5000.00 as a number with other first digits.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/e2e/testing/e2e_session.h"
#include "ui/ui_list_view.h"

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

}  // namespace

void ExpectAmountsCutAtTheirEnd(ui::CUiTestDriver& driver, int list_id, const char* where) {
  auto* list = dynamic_cast<ui::CUiListView*>(driver.Find(list_id));
  ASSERT_NE(list, nullptr) << where;
  const std::vector<ui::CUiTestDriver::PaintedText> painted = ui::CUiTestDriver::PaintedTexts(*list);
  const ui::UiRect client = list->GetClientRect();
  const int top = list->GetTopIndex();
  const int end = std::min(list->GetItemCount(), top + list->GetCountPerPage());
  int amounts = 0;
  int cut = 0;
  for (int row = top; row < end; ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const std::string text = driver.ListCell(list_id, row, column);
      ui::UiRect cell;
      if (!IsAmount(text) || !list->GetSubItemRect(row, column, ui::LVIR_LABEL, &cell)) continue;
      if (cell.right <= client.left || cell.left >= client.right || cell.Width() <= 0) continue;  // scrolled away
      std::vector<std::string> shown;
      for (const auto& p : painted) {
        if (Inside(p.at, cell)) shown.push_back(p.text);
      }
      ++amounts;
      ASSERT_EQ(shown.size(), 1u) << where << ": row " << row << " column " << column << " \"" << text << "\"";
      const std::string& s = shown.front();
      const bool leading = s.size() >= 3 && s.ends_with("...") && text.starts_with(s.substr(0, s.size() - 3));
      cut += leading ? 1 : 0;
      EXPECT_TRUE(s == text || leading) << where << ": row " << row << " column " << column << " \"" << text
                                        << "\" painted as \"" << s << "\"";
    }
  }
  EXPECT_GT(amounts, 0) << where << ": no amount shown";
  std::fprintf(stderr, "%s: %d amounts painted, %d of them cut at their end\n", where, amounts, cut);
}

}  // namespace gui_e2e
