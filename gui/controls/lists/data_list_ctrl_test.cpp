// The column model, widths, sorting, the state key and text shortening.

#include "gui/controls/lists/data_list_ctrl.h"

#include <gtest/gtest.h>

#include "gui/testing/list_test_page.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using gui_test::kListId;
using Strings = std::vector<std::string>;

// Each test gets a fresh page with one list. Setup goes straight to the list, while clicks, drags
// and cell reads go through the driver as a user's would.
class DataListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override { page_.DestroyWindow(); }
  void Columns(const Strings& captions, const std::vector<int>& rates = {}) {
    auto columns = gui_test::MakeColumns(captions, rates);
    list().SetColumns(columns.data(), static_cast<int>(columns.size()));
  }
  // Appends below the rows already there; the first cell creates the row and the others fill its
  // further columns. Every row needs at least one cell.
  void Rows(const std::vector<Strings>& rows) {
    for (const Strings& cells : rows) {
      int row = list().InsertItem(list().GetItemCount(), cells[0].c_str());
      for (size_t c = 1; c < cells.size(); ++c) list().SetItemText(row, static_cast<int>(c), cells[c].c_str());
    }
  }
  Strings Column(int column) {
    Strings texts;
    for (int row = 0; row < list().GetItemCount(); ++row) texts.push_back(driver_.ListCell(kListId, row, column));
    return texts;
  }
  std::vector<int> Widths() {
    std::vector<int> widths;
    for (int p = 0; p < list().GetColumnCount(); ++p) widths.push_back(list().GetColumnWidth(p));
    return widths;
  }
  // The rectangle starts at x = 8, so its right edge is 8 + width. The flush lets the refit that a
  // resize leaves pending run before the widths are read.
  void ResizeList(int width) {
    list().MoveWindow({8, 8, 8 + width, 208});
    driver_.Flush();
  }
  gui_test::CCountingList& list() { return page_.list; }

  ui::CUiTestDriver driver_;
  gui_test::CListTestPage page_;
};

// The definition order gives the field numbers 0, 1 and 2; the names applied then decide the
// slots. A column left out goes behind the shown ones with width 0, and the unknown name adds no
// column.
TEST_F(DataListTest, ApplyColumnNamesShowsInOrderAndHidesTheRest) {
  Columns({"日期", "金额", "备注"});
  EXPECT_EQ(list().ApplyColumnNames({"金额", "日期", "没有"}), 3);
  Strings names, shown;
  EXPECT_EQ(list().GetColumnNames(&names), 3);
  EXPECT_EQ(names, (Strings{"金额", "日期", "备注"}));
  EXPECT_EQ(list().GetShownColumnNames(&shown), 2);
  EXPECT_EQ(shown, (Strings{"金额", "日期"}));
  EXPECT_EQ(list().GetColumnText(0), "金额");
  EXPECT_TRUE(list().IsColumnHidden(2));
  EXPECT_EQ(list().GetColumnWidth(2), 0);
  // Slot 0 now shows the amount, defined second, hence field 1. Slots and fields differ once the
  // names are applied in another order.
  EXPECT_EQ(list().GetColumnField(0), 1);
  EXPECT_EQ(list().GetColumnField(1), 0);
  EXPECT_EQ(list().FindColumnByField(2), 2);
  EXPECT_EQ(list().FindColumnByField(7), -1);
  // The result tells whether anything changed: the column is hidden already, so hiding it again
  // yields false and showing it yields true.
  EXPECT_FALSE(list().SetColumnHidden(2, true));
  EXPECT_TRUE(list().SetColumnHidden(2, false));
  EXPECT_EQ(list().GetColumnWidth(2), 80);

  list().ApplyColumnNames({});
  shown.clear();
  EXPECT_EQ(list().GetShownColumnNames(&shown), 0);
  EXPECT_EQ(Widths(), (std::vector<int>{0, 0, 0}));
}

// Appending slots on every new definition once left slots naming columns
// that were gone, which the caption readers followed to nothing.
TEST_F(DataListTest, NewDefinitionsReplaceTheDisplaySlots) {
  Columns({"a", "b", "c"});
  auto fewer = gui_test::MakeColumns({"x"});
  // An index unlike the column's position proves that the field comes from the definition and not
  // from the slot.
  fewer[0].lc.index = 9;
  list().SetColumns(fewer.data(), 1);
  Strings names;
  EXPECT_EQ(list().GetColumnNames(&names), 1);
  EXPECT_EQ(names, Strings{"x"});
  EXPECT_EQ(list().GetColumnField(0), 9);
}

// Shares are taken of the window's 404 pixels by the rates of the shown columns. With rates 1, 1,
// 2 a unit is 404 / 4 = 101, and the last slot gets 404 - 202 - 4 = 198. When the last slot is
// hidden, its rate 5 is left out of the sum and c gets its plain share of 202. With rates of 0
// each share is 404 / 3 = 134, and the last gets 404 - 268 - 4 = 132.
TEST_F(DataListTest, WidthsFollowRatesOfTheListWidth) {
  const struct {
    const char* name;
    std::vector<int> rates;
    Strings shown;
    std::vector<int> want;
  } kCases[] = {
      {"last slot takes the rest", {1, 1, 2}, {"a", "b", "c"}, {101, 101, 198}},
      {"hidden last slot", {1, 1, 2, 5}, {"a", "b", "c"}, {101, 101, 202, 0}},
      {"rates summing to 0 share equally", {0, 0, 0}, {"a", "b", "c"}, {134, 134, 132}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Strings captions = {"a", "b", "c", "d"};
    // Only as many captions as the case has rates, so that each column has its own.
    captions.resize(c.rates.size());
    while (list().GetColumnCount() > 0) list().DeleteColumn(0);
    Columns(captions, c.rates);
    list().SetAutoRange(true);
    list().ApplyColumnNames(c.shown);
    ResizeList(404);
    EXPECT_EQ(Widths(), c.want);
  }
}

// Regression: a list that was never resized after auto range went on fitted
// its columns to a recorded width of 0, so every column vanished.
TEST_F(DataListTest, AListNeverResizedFitsItsOwnWidth) {
  Columns({"a", "b"});
  list().SetAutoRange(true);
  list().ApplyColumnNames({"a", "b"});
  // No resize here on purpose: the flush alone must bring the fit, from the width the list was
  // created with.
  driver_.Flush();
  const std::vector<int> widths = Widths();
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_GT(widths[0], 0);
  EXPECT_EQ(widths[0] + widths[1], list().GetWindowRect().Width() - 4);
}

TEST_F(DataListTest, ABurstOfResizesRefitsOnce) {
  Columns({"a", "b"});
  list().SetAutoRange(true);
  list().ApplyColumnNames({"a", "b"});
  driver_.Flush();
  // Counted after a flush, so a refit still pending from the setup is not taken for one of the
  // burst's.
  const int before = list().refits;
  // Every step changes the width, from 200 up to 299, so no move can be dropped as a repeat; the
  // single refit must come from joining the requests.
  for (int i = 0; i < 100; ++i) list().MoveWindow({8, 8, 208 + i, 208});
  driver_.Flush();
  EXPECT_EQ(list().refits, before + 1);
}

// What the test's lists must show whole, by field: a date and an amount.
std::string g_whole[2];
// Fields past the two have no whole text, so their columns are held only to their captions' width.
std::string WholeText(CDataListCtrl*, int field) { return field < 2 ? g_whole[field] : std::string(); }

// A narrow list once gave its date and amount columns their share of the
// width only, so "2025-10-05" read "2025..." and 25.50 and 2500.00 both
// read "25...". A column keeps the width its caption and its whole text
// need; the others share the rest, and what does not fit scrolls sideways.
TEST_F(DataListTest, AColumnKeepsTheWidthItsCaptionAndWholeTextNeed) {
  g_whole[0] = "2025-10-05";
  g_whole[1] = "123456.78";
  Columns({"日期", "金额", "备注", "收入/支出 次数"}, {1, 1, 4, 1});
  list().SetAutoRange(true);
  list().ApplyColumnNames({"日期", "金额", "备注", "收入/支出 次数"});
  list().SetWholeTextCallback(&WholeText);
  ResizeList(404);
  const int date = list().ColumnWidthFor("2025-10-05");
  const int amount = list().ColumnWidthFor("123456.78");
  const int counts = list().ColumnWidthFor("收入/支出 次数");
  // The rates sum to 7, so one unit is 404 / 7 = 57 pixels. Each of these texts must need more
  // than that, or the plain shares would pass the test too.
  ASSERT_GT(date, 404 / 7);
  ASSERT_GT(amount, 404 / 7);
  ASSERT_GT(counts, 404 / 7);
  // The memo column, third and not last, takes what the three fixed widths and the 4 pixels leave
  // over.
  EXPECT_EQ(Widths(), (std::vector<int>{date, amount, 404 - date - amount - counts - 4, counts}));
  EXPECT_EQ(list().GetScrollX(), 0);

  // A longer amount arrives with a refill, which sets the callback again.
  g_whole[1] = "123456789.50";
  // Setting the same callback again must still measure anew, since only the text behind it has
  // changed.
  list().SetWholeTextCallback(&WholeText);
  driver_.Flush();
  EXPECT_EQ(list().GetColumnWidth(1), list().ColumnWidthFor("123456789.50"));

  // Too narrow for them all: the memo keeps its caption's width and the
  // list scrolls sideways to the rest.
  ResizeList(120);
  EXPECT_EQ(list().GetColumnWidth(0), date);
  EXPECT_EQ(list().GetColumnWidth(2), list().ColumnWidthFor("备注"));
  EXPECT_TRUE(list().Scroll(1000, 0));
  EXPECT_GT(list().GetScrollX(), 0);
  list().SetWholeTextCallback(nullptr);
}

// Hidden columns must keep width 0 whatever the user drags, or a column taken out of view would
// come back.
TEST_F(DataListTest, DividerOfAHiddenColumnCannotBeDragged) {
  Columns({"a", "b", "c"});
  list().SetAutoRange(true);
  list().ApplyColumnNames({"a", "c"});
  ResizeList(404);
  ASSERT_EQ(list().GetColumnWidth(2), 0);
  ASSERT_TRUE(driver_.DragDivider(kListId, 2, 40));
  driver_.Flush();
  EXPECT_EQ(list().GetColumnWidth(2), 0);
  // The refused drag leaves no drag behind: resizes still refit (the hidden
  // slot stands last, so no column takes the rest).
  ResizeList(304);
  EXPECT_EQ(Widths(), (std::vector<int>{152, 152, 0}));
}

TEST_F(DataListTest, HeaderClicksSortUpThenDownKeepingItemData) {
  Columns({"v"});
  list().SetAutoSort(true);
  const struct {
    const char* name;
    Strings cells, up, down;
  } kCases[] = {
      {"numbers", {"10.00", "9.50", "-2.00"}, {"-2.00", "9.50", "10.00"}, {"10.00", "9.50", "-2.00"}},
      {"text without case, ties kept", {"abc", "1", "ABC", ""}, {"", "1", "abc", "ABC"}, {"abc", "ABC", "1", ""}},
      {"a leading zero is text", {"9", "007", "10"}, {"007", "10", "9"}, {"9", "10", "007"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    list().ClearAll();
    for (const std::string& cell : c.cells) Rows({{cell}});
    // The data records each cell's starting place, so "-2.00" in the first case must still carry
    // 102 after it moves to row 0.
    for (int row = 0; row < list().GetItemCount(); ++row) list().SetItemData(row, 100 + row);
    ASSERT_TRUE(driver_.ClickHeader(kListId, 0));
    EXPECT_EQ(Column(0), c.up);
    for (int row = 0; row < list().GetItemCount(); ++row) {
      // Finding a cell by its text works only while the cells of a case are all distinct.
      auto at = std::find(c.cells.begin(), c.cells.end(), Column(0)[static_cast<size_t>(row)]);
      EXPECT_EQ(list().GetItemData(row), 100 + (at - c.cells.begin()));
    }
    ASSERT_TRUE(driver_.ClickHeader(kListId, 0));
    EXPECT_EQ(Column(0), c.down);  // the next case starts ascending again
  }
}

// The click on a single row must not use up the ascending turn: with three rows the next click
// still sorts up.
TEST_F(DataListTest, OneRowNeitherSortsNorFlips) {
  Columns({"v"});
  list().SetAutoSort(true);
  Rows({{"2"}});
  ASSERT_TRUE(driver_.ClickHeader(kListId, 0));
  Rows({{"3"}, {"1"}});
  ASSERT_TRUE(driver_.ClickHeader(kListId, 0));
  EXPECT_EQ(Column(0), (Strings{"1", "2", "3"}));
}

int g_clicked_column = -1;
void RecordClick(CDataListCtrl*, int, int column, void*) { g_clicked_column = column; }

TEST_F(DataListTest, AColumnClickCallbackReplacesTheSort) {
  Columns({"v", "w"});
  list().SetAutoSort(true);
  list().SetColumnClickCallback(&RecordClick);
  Rows({{"b"}, {"a"}});
  ASSERT_TRUE(driver_.ClickHeader(kListId, 1));
  EXPECT_EQ(g_clicked_column, 1);
  EXPECT_EQ(Column(0), (Strings{"b", "a"}));
  // The callback handles the click in the list, so the page gets no column click notification.
  EXPECT_EQ(std::count(page_.codes.begin(), page_.codes.end(), ui::LVN_COLUMNCLICK), 0);
}

TEST(DataListKeys, StateKeyKeepsSixtyThreeBytes) {
  CDataListCtrl list(std::string(70, 'k').c_str(), 23, 4);
  EXPECT_EQ(std::string(list.GetStateKey()), std::string(63, 'k'));
  EXPECT_EQ(list.GetListType(), 4);
  std::string chinese;
  // The character takes two bytes here, so 35 of them make 70. A cut at 63 would split the 32nd;
  // 31 whole ones make 62.
  for (int i = 0; i < 35; ++i) chinese += "中";
  list.SetStateKey(chinese.c_str());
  EXPECT_EQ(std::string(list.GetStateKey()).size(), 62u);  // never half a character
}

TEST(DataListKeys, EllipsizeNeverEndsInHalfACharacter) {
  CDataListCtrl list("k", 23, 0);
  ui::CUiMemDC dc(10, 10);
  const std::string text = "中文中文中文";
  EXPECT_STREQ(list.EllipsizeText(dc, text.c_str(), 1000, 0), text.c_str());
  EXPECT_STREQ(list.EllipsizeText(dc, "", 0, 0), "");
  // Every width from 0 to 79 is tried, so cuts fall at each place in the text, inside a character
  // too.
  for (int width = 0; width < 80; ++width) {
    SCOPED_TRACE(width);
    std::string shown = list.EllipsizeText(dc, text.c_str(), width, 0);
    if (shown == text) continue;
    // Two bytes of one character and three dots: even at width 0 the first character stays.
    ASSERT_GE(shown.size(), 5u);
    ASSERT_EQ(shown.substr(shown.size() - 3), "...");
    const std::string kept = shown.substr(0, shown.size() - 3);
    EXPECT_EQ(kept.size() % 2, 0u);
    EXPECT_EQ(text.compare(0, kept.size(), kept), 0);
  }
}

}  // namespace
