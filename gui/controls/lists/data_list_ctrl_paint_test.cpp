// What the list shows, probed on its grabbed picture, and how it answers the
// mouse and the keys: row colours and colour entries, the bands below the
// rows, owner-drawn rows, the hover tip, owner data and Ctrl+A.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <set>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/testing/list_test_page.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

using gui_test::kListId;
using ui::RGB;

QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

// Runs the list on a test page with three columns and a driver that plays the mouse and keys. The
// page is created anew for each test, so rows, colours and callbacks do not carry over; the
// globals further down do, and tests clear them first.
class DataListPaintTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    auto columns = gui_test::MakeColumns({"a", "b", "c"});
    list().SetColumns(columns.data(), 3);
  }
  void TearDown() override { page_.DestroyWindow(); }
  // Column 2 stays empty and column 0 holds one short letter, so the centres of their cells show
  // plain background.
  void StoredRows(int count) {
    for (int row = 0; row < count; ++row) {
      list().InsertItem(row, "x");
      list().SetItemText(row, 1, "12.5");
    }
  }
  // The centre of cell (row, column).
  ui::UiPoint Centre(int row, int column) {
    ui::UiRect r;
    list().GetCellRect(row, column, ui::LVIR_LABEL, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  QRgb PixelAt(const QImage& image, ui::UiPoint p) { return image.pixel(p.x, p.y); }
  // The centre of row slot `slot` below the header, rows or not.
  ui::UiPoint SlotCentre(int slot) { return {40, list().HeaderHeight() + slot * 23 + 11}; }
  // The list is invalidated and the pending paint flushed first, so the picture shows the colours
  // set just before.
  QImage Grab() {
    list().Invalidate();
    driver_.Flush();
    return ui::CUiTestDriver::Grab(list());
  }
  gui_test::CCountingList& list() { return page_.list; }

  ui::CUiTestDriver driver_;
  gui_test::CListTestPage page_;
};

TEST_F(DataListPaintTest, RowsAlternateAndEntriesOverrideCellRowColumn) {
  StoredRows(3);
  // Each probed cell meets another mix of entries: (2, 0) none, (1, 0) the row's, (0, 2) the
  // column's, and (1, 2) all three, where the cell entry must win.
  constexpr ui::COLORREF kRowBk = RGB(200, 0, 0), kCellBk = RGB(0, 0, 200), kColumnBk = RGB(0, 200, 0);
  list().SetColumnColor(2, 0, kColumnBk);
  list().SetRowColor(1, 0, kRowBk);
  list().SetCellColor(1, 2, 0, kCellBk);
  const QImage image = Grab();
  ui::UiRect row0, row1;
  list().GetCellRect(0, 0, ui::LVIR_BOUNDS, &row0);
  list().GetCellRect(1, 0, ui::LVIR_BOUNDS, &row1);
  EXPECT_EQ(row1.top - row0.top, 23);

  EXPECT_EQ(PixelAt(image, SlotCentre(0)), Rgb(kListEvenRowColor));
  EXPECT_EQ(PixelAt(image, Centre(2, 0)), Rgb(kListEvenRowColor));
  EXPECT_EQ(PixelAt(image, Centre(1, 0)), Rgb(kRowBk));
  EXPECT_EQ(PixelAt(image, Centre(1, 2)), Rgb(kCellBk));
  EXPECT_EQ(PixelAt(image, Centre(0, 2)), Rgb(kColumnBk));
  // Only rows 0 to 2 exist, so slots 3 and 4 get their colours from OnEraseBkgnd alone.
  EXPECT_EQ(PixelAt(image, SlotCentre(3)), Rgb(kListOddRowColor));  // bands go on below the rows
  EXPECT_EQ(PixelAt(image, SlotCentre(4)), Rgb(kListEvenRowColor));

  list().ClearCellColors();
  EXPECT_EQ(PixelAt(Grab(), Centre(1, 0)), Rgb(kListOddRowColor));
}

TEST_F(DataListPaintTest, OwnerDrawnRowsAreDrawnByTheListItself) {
  StoredRows(2);
  list().ModifyListStyle(0, ui::LVS_OWNERDRAWFIXED);
  list().SetItemText(0, 0, "H");
  const QImage image = Grab();
  // OnReflectDrawItem answers true, so the page is not asked to draw.
  EXPECT_EQ(page_.drawn_items, 0);
  ui::UiRect row;
  list().GetCellRect(0, 0, ui::LVIR_BOUNDS, &row);
  const int middle = (row.top + row.bottom) / 2;
  for (int column = 0; column < 3; ++column) {
    ui::UiRect cell;
    list().GetSubItemRect(0, column, ui::LVIR_LABEL, &cell);
    SCOPED_TRACE(column);
    EXPECT_EQ(image.pixel(cell.left, middle), Rgb(RGB(192, 192, 192)));
    // The right edge is exclusive: the last pixel of the cell, and so its border, is at right - 1.
    EXPECT_EQ(image.pixel(cell.right - 1, middle), Rgb(RGB(192, 192, 192)));
    EXPECT_EQ(image.pixel((cell.left + cell.right) / 2, row.top), Rgb(RGB(192, 192, 192)));
  }
  // The first glyph column of "H" starts 3 pixels right of the cell's edge.
  int first_ink = -1;
  for (int x = row.left + 1; x < row.left + 20 && first_ink < 0; ++x) {
    for (int y = row.top + 1; y < row.bottom - 1; ++y) {
      // The border's grey of 192 is above this limit, so only the dark strokes of the letter count
      // as ink.
      if (qGray(image.pixel(x, y)) < 128) {
        first_ink = x;
        break;
      }
    }
  }
  EXPECT_GE(first_ink, row.left + 3);
  EXPECT_LE(first_ink, row.left + 4);
}

// A cut text once ran 3 pixels past the room its inset left, so its last
// glyph was painted half over the cell's right border.
TEST_F(DataListPaintTest, OwnerDrawnCellsNeverPaintHalfAGlyphAtTheirRightEdge) {
  StoredRows(1);
  list().ModifyListStyle(0, ui::LVS_OWNERDRAWFIXED);
  list().SetItemText(0, 0, "1234567890.00");
  ui::UiRect row;
  list().GetCellRect(0, 0, ui::LVIR_BOUNDS, &row);
  // Going up pixel by pixel moves the cut through the characters, so a text that runs a few pixels
  // too far shows at some width.
  for (int width = 20; width <= 80; ++width) {
    SCOPED_TRACE(width);
    list().SetColumnWidth(0, width);
    const QImage image = Grab();
    ui::UiRect cell;
    list().GetSubItemRect(0, 0, ui::LVIR_LABEL, &cell);
    // The border keeps its grey but for a faint fringe; a cut glyph's stroke
    // would be dark.
    for (int y = row.top + 1; y < row.bottom - 1; ++y) ASSERT_GE(qGray(image.pixel(cell.right - 1, y)), 176) << y;
  }
}

struct TipCall {
  int action, row, column;
  ui::UiRect rect;
  std::string text;
};
std::vector<TipCall> g_tips;
bool g_hide_answer = true;
// Action 0 shows a tip and 1 takes it down. The take-down call passes a null rectangle, recorded
// as an empty one, and only that call's answer matters to the list.
bool RecordTip(int action, CDataListCtrl*, int row, int column, const char* text, const void* rect) {
  g_tips.push_back({action, row, column, rect ? *static_cast<const ui::UiRect*>(rect) : ui::UiRect{}, text});
  return action == 1 && g_hide_answer;
}

TEST_F(DataListPaintTest, HoverTipShowsOncePerCellUntilTakenDown) {
  g_tips.clear();
  StoredRows(2);
  // Right alignment puts the text at the cell's right end, leaving a blank part on the left to
  // hover over later.
  list().SetColumnFormat(1, ui::LVCFMT_RIGHT);
  list().SetPopTip(true, &RecordTip);
  ui::UiRect cell;
  list().GetCellRect(0, 1, ui::LVIR_LABEL, &cell);
  const ui::UiPoint on_text{cell.right - 3, (cell.top + cell.bottom) / 2};
  // Two moves, the first one pixel to the left, make sure the list sees the mouse move to `p`; the
  // driver then fires the hover without waiting for the delay.
  auto hover = [&](ui::UiPoint p) {
    driver_.MoveMouse(kListId, {p.x - 1, p.y});
    driver_.MoveMouse(kListId, p);
    driver_.FireHover(list());
  };
  hover(on_text);
  ASSERT_EQ(g_tips.size(), 1u);
  EXPECT_EQ(g_tips[0].action, 0);
  EXPECT_EQ(g_tips[0].rect.right, cell.right);
  // The rectangle handed to the callback covers the text, not the whole cell.
  EXPECT_GT(g_tips[0].rect.left, cell.left);
  hover(on_text);
  EXPECT_EQ(g_tips.size(), 1u);  // the same cell again

  g_hide_answer = true;
  // The key passes through OnPreTranslate, which calls the callback with action 1 and, on its true
  // answer, forgets the cell.
  ASSERT_TRUE(driver_.KeyClick(kListId, ui::VK_DOWN));
  ASSERT_EQ(g_tips.size(), 2u);
  EXPECT_EQ(g_tips[1].action, 1);
  hover(on_text);
  EXPECT_EQ(g_tips.size(), 3u);  // taken down: the cell tips again
  // Beside the text of a right-aligned cell nothing shows.
  hover({cell.left + 2, on_text.y});
  // The last call is still the third one, a show: the hover beside the text added none.
  EXPECT_EQ(g_tips.back().action, 0);
  EXPECT_EQ(g_tips.size(), 3u);
}

TEST_F(DataListPaintTest, TipTextKeepsWholeCharacters) {
  g_tips.clear();
  StoredRows(1);
  std::string long_text;
  for (int i = 0; i < 150; ++i) long_text += "中";  // 300 bytes
  list().SetItemText(0, 0, long_text.c_str());
  list().SetPopTip(true, &RecordTip);
  const ui::UiPoint p = Centre(0, 0);
  driver_.MoveMouse(kListId, {p.x - 1, p.y});
  driver_.MoveMouse(kListId, p);
  driver_.FireHover(list());
  ASSERT_EQ(g_tips.size(), 1u);
  // The limit of 255 bytes would split the 128th two-byte character, so 127 of them remain, 254
  // bytes.
  EXPECT_EQ(g_tips[0].text, long_text.substr(0, 254));
}

std::set<int> g_rows_asked;
// Stands in for a data source: the text is made from the position, so any cell can be checked
// without stored rows.
void FillCell(CDataListCtrl*, int row, int column, void* request) {
  g_rows_asked.insert(row);
  auto* info = static_cast<ui::UiNmLvDispInfo*>(request);
  snprintf(info->item.text, static_cast<size_t>(info->item.text_max), "%d-%d", row, column);
}

TEST_F(DataListPaintTest, OwnerDataAsksOnlyForVisibleRowsAndCtrlASelectsAllAtOnce) {
  g_rows_asked.clear();
  list().SetDispInfoCallback(&FillCell);
  list().SetItemCount(100000);
  Grab();
  ASSERT_FALSE(g_rows_asked.empty());
  // The largest row asked for. Rows count from 0, so with N whole rows per page the bound N admits
  // one more row, cut off at the bottom.
  EXPECT_LE(*g_rows_asked.rbegin(), list().GetCountPerPage());
  EXPECT_EQ(driver_.ListCell(kListId, 99999, 2), "99999-2");
  // The callback answered every request, so none reached the page.
  EXPECT_EQ(std::count(page_.codes.begin(), page_.codes.end(), ui::LVN_GETDISPINFO), 0);

  page_.codes.clear();
  ASSERT_TRUE(driver_.KeyClick(kListId, 'A'));
  EXPECT_EQ(list().GetSelectedCount(), 0);
  ASSERT_TRUE(driver_.KeyClick(kListId, 'A', ui::MK_CONTROL));
  EXPECT_EQ(list().GetSelectedCount(), 100000);
  // OnKeyDown selects all rows with one call for row -1, so the page hears of one change and not
  // of 100000.
  EXPECT_EQ(std::count(page_.codes.begin(), page_.codes.end(), ui::LVN_ITEMCHANGED), 1);

  // A null callback keeps the list owner-data, but its requests now go to the page: one for the
  // single cell read below.
  list().SetDispInfoCallback(nullptr);
  page_.codes.clear();
  driver_.ListCell(kListId, 5, 0);
  EXPECT_EQ(std::count(page_.codes.begin(), page_.codes.end(), ui::LVN_GETDISPINFO), 1);
}

}  // namespace
