// The report list: owner data asked only for what is drawn, selection and
// its notifications, colours through custom draw, header drags and clicks,
// check boxes.

#include "ui/lists/ui_list_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <set>

#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

constexpr int kList = 100;
constexpr COLORREF kEven = RGB(240, 245, 235);
constexpr COLORREF kOdd = RGB(255, 255, 255);
constexpr COLORREF kRowColour = RGB(0, 0, 255);
constexpr COLORREF kCellColour = RGB(255, 0, 0);

struct Event {
  int code;
  int item;
  int sub_item;
  uint32_t old_state = 0;
  uint32_t new_state = 0;
};

// The parent: answers cells, records notifications, colours rows as the
// program's lists do and refuses to track the divider of a hidden column.
class ListHost : public CUiWindow {
 public:
  CUiListView list;
  std::vector<std::pair<int, int>> asked;  // cells asked for (row, column)
  std::vector<Event> events;
  bool colours = false;

  void Open(uint32_t style, int columns, int width) {
    ASSERT_TRUE(Create(nullptr, 0, "", UiRect{0, 0, 600, 400}));
    ASSERT_TRUE(list.Create(this, kList, UiRect{0, 0, 600, 400}, style));
    for (int i = 0; i < columns; ++i) list.InsertColumn(i, "col", LVCFMT_LEFT, width);
  }
  std::vector<Event> Take(int code) {
    std::vector<Event> taken;
    for (const Event& e : events) {
      if (e.code == code) taken.push_back(e);
    }
    return taken;
  }

 protected:
  bool OnNotify(int, UiNotify& n) override {
    switch (n.code) {
      case LVN_GETDISPINFO: {
        auto& info = static_cast<UiNmLvDispInfo&>(n).item;
        asked.emplace_back(info.item, info.sub_item);
        std::snprintf(info.text, info.text_max, "r%dc%d", info.item, info.sub_item);
        return true;
      }
      case NM_CUSTOMDRAW: return Colour(static_cast<UiNmLvCustomDraw&>(n));
      case HDN_BEGINTRACK:
      case HDN_DIVIDERDBLCLICK:
      case HDN_ENDTRACK: {
        auto& h = static_cast<UiNmHeader&>(n);
        events.push_back({n.code, h.item, 0});
        if (n.code != HDN_ENDTRACK && list.GetColumnWidth(h.item) == 0) h.result = 1;
        return true;
      }
      default: {
        auto& v = static_cast<UiNmListView&>(n);
        events.push_back({n.code, v.item, v.sub_item, v.old_state, v.new_state});
        return true;
      }
    }
  }

 private:
  // Rows alternate; a row entry for row 1 and a cell entry for (1, 2), the
  // cell's winning.
  bool Colour(UiNmLvCustomDraw& cd) {
    if (!colours) return false;
    if (cd.draw_stage == CDDS_PREPAINT) cd.result = CDRF_NOTIFYITEMDRAW;
    if (cd.draw_stage == CDDS_ITEMPREPAINT) {
      cd.text_color = 0;
      cd.result = CDRF_NOTIFYSUBITEMDRAW;
    }
    if (cd.draw_stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
      cd.text_bk = cd.item % 2 == 0 ? kEven : kOdd;
      if (cd.item == 1) cd.text_bk = kRowColour;
      if (cd.item == 1 && cd.sub_item == 2) cd.text_bk = kCellColour;
    }
    return true;
  }
};

QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(UiListView, OwnerDataAsksOnlyForTheCellsItDraws) {
  ListHost host;
  host.Open(LVS_REPORT | LVS_OWNERDATA, 8, 70);
  CUiListView& list = host.list;
  list.SetItemCount(1000000);
  EXPECT_TRUE(host.asked.empty());
  int page = list.GetCountPerPage();
  ASSERT_GT(page, 10);

  CUiTestDriver::Grab(list);
  ASSERT_FALSE(host.asked.empty());
  std::set<int> rows;
  for (auto [row, column] : host.asked) rows.insert(row);
  EXPECT_EQ(*rows.begin(), 0);
  EXPECT_LE(*rows.rbegin(), page);  // the last, partly shown row included
  EXPECT_LE(host.asked.size(), static_cast<size_t>(8 * (page + 1)));

  host.asked.clear();
  list.EnsureVisible(999999);
  EXPECT_EQ(list.GetTopIndex(), 1000000 - page);
  EXPECT_TRUE(host.asked.empty());
  CUiTestDriver::Grab(list);
  ASSERT_FALSE(host.asked.empty());
  for (auto [row, column] : host.asked) EXPECT_GE(row, 1000000 - page);

  CUiTestDriver driver;
  driver.SetTarget(&host);
  EXPECT_EQ(driver.ListCell(kList, 999999, 7), "r999999c7");
}

TEST(UiListView, OwnerDataSelectionSurvivesCountChangesAndRangesNotifyOnce) {
  ListHost host;
  host.Open(LVS_REPORT | LVS_OWNERDATA, 3, 100);
  CUiListView& list = host.list;
  list.SetItemCount(1000000);
  CUiTestDriver driver;
  driver.SetTarget(&host);
  ASSERT_TRUE(driver.SelectRows(kList, {3, 7}));
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{3, 7}));

  host.events.clear();
  list.SetItemCount(2000000);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{3, 7}));
  EXPECT_TRUE(host.Take(LVN_ITEMCHANGED).empty());
  // A cut drops the rows past the end and says so once.
  list.SetItemCount(5);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{3}));
  auto cut = host.Take(LVN_ITEMCHANGED);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0].item, -1);

  list.SetItemCount(1000000);
  host.events.clear();
  ASSERT_TRUE(list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED));
  auto all = host.Take(LVN_ITEMCHANGED);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].item, -1);
  EXPECT_EQ(list.GetSelectedCount(), 1000000);
}

TEST(UiListView, CustomDrawColoursShowAtTheCells) {
  ListHost host;
  host.Open(LVS_REPORT, 3, 100);
  host.colours = true;
  CUiListView& list = host.list;
  for (int row = 0; row < 3; ++row) list.InsertItem(row, "x");
  QImage image = CUiTestDriver::Grab(list);
  // Probe each cell near its right edge, away from the text.
  auto at = [&](int row, int column) {
    UiRect r;
    EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_LABEL, &r));
    return image.pixel(r.right - 3, r.top + 3);
  };
  struct Case {
    int row, column;
    COLORREF colour;
  } cases[] = {
      {0, 0, kEven}, {0, 2, kEven}, {2, 1, kEven}, {1, 0, kRowColour}, {1, 1, kRowColour}, {1, 2, kCellColour},
  };
  for (const Case& c : cases) EXPECT_EQ(at(c.row, c.column), Rgb(c.colour)) << c.row << "," << c.column;
  // Without custom draw the rows are plain white.
  host.colours = false;
  image = CUiTestDriver::Grab(list);
  EXPECT_EQ(at(0, 0), Rgb(kOdd));
}

// The list and the tree once painted a highlight of their own.
TEST(UiListView, ASelectedRowTakesTheSystemHighlight) {
  ListHost host;
  host.Open(LVS_REPORT | LVS_SHOWSELALWAYS, 2, 100);
  for (int row = 0; row < 3; ++row) host.list.InsertItem(row, "x");
  host.list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  QImage image = CUiTestDriver::Grab(host.list);
  UiRect r;
  ASSERT_TRUE(host.list.GetSubItemRect(2, 1, LVIR_LABEL, &r));
  EXPECT_EQ(image.pixel(r.right - 3, r.top + 3), Rgb(UiSys::GetSysColor(COLOR_HIGHLIGHT)));
}

// An owner-drawn list asks its parent to draw each shown row.
class DrawingHost : public ListHost {
 public:
  std::vector<int> drawn;

 protected:
  void OnDrawItem(int id, UiDrawItem& item) override {
    auto& row = static_cast<UiLvDrawItem&>(item);
    EXPECT_EQ(id, kList);
    drawn.push_back(row.row);
    item.dc->FillSolidRect(item.rect, row.row == 1 ? kCellColour : kRowColour);
  }
};

TEST(UiListView, OwnerDrawnRowsAreDrawnByTheParent) {
  DrawingHost host;
  host.Open(LVS_REPORT | LVS_OWNERDRAWFIXED, 2, 100);
  for (int row = 0; row < 3; ++row) host.list.InsertItem(row, "x");
  QImage image = CUiTestDriver::Grab(host.list);
  EXPECT_EQ(host.drawn, (std::vector<int>{0, 1, 2}));
  UiRect r;
  ASSERT_TRUE(host.list.GetSubItemRect(1, 1, LVIR_LABEL, &r));
  EXPECT_EQ(image.pixel(r.left + 2, r.top + 2), Rgb(kCellColour));
  ASSERT_TRUE(host.list.GetSubItemRect(2, 0, LVIR_LABEL, &r));
  EXPECT_EQ(image.pixel(r.left + 2, r.top + 2), Rgb(kRowColour));
}

TEST(UiListView, ClicksReachTheParentWithRowAndColumn) {
  ListHost host;
  host.Open(LVS_REPORT, 3, 100);
  CUiListView& list = host.list;
  for (int row = 0; row < 5; ++row) list.InsertItem(row, "x");
  CUiTestDriver driver;
  driver.SetTarget(&host);

  ASSERT_TRUE(driver.SelectRows(kList, {1, 3}));
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
  auto clicks = host.Take(NM_CLICK);
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[1].item, 3);
  // Row 1 gained selection and focus, lost focus, row 3 gained both: one
  // LVN_ITEMCHANGED per change of a row.
  EXPECT_EQ(host.Take(LVN_ITEMCHANGED).size(), 3u);

  host.events.clear();
  ASSERT_TRUE(driver.DoubleClickRow(kList, 2, 1));
  auto dbl = host.Take(NM_DBLCLK);
  ASSERT_EQ(dbl.size(), 1u);
  EXPECT_EQ(dbl[0].item, 2);
  EXPECT_EQ(dbl[0].sub_item, 1);
  // The gesture a user makes: the first click selects the row, as the
  // double-click handlers expect (the driver once sent the second press
  // alone, so a page's double-click found no row selected).
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{2}));

  ASSERT_TRUE(driver.RightClickRow(kList, 4, 2));
  auto right = host.Take(NM_RCLICK);
  ASSERT_EQ(right.size(), 1u);
  EXPECT_EQ(right[0].item, 4);
  EXPECT_EQ(right[0].sub_item, 2);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{4}));

  ASSERT_TRUE(driver.ClickHeader(kList, 1));
  auto header = host.Take(LVN_COLUMNCLICK);
  ASSERT_EQ(header.size(), 1u);
  EXPECT_EQ(header[0].sub_item, 1);

  UiRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_LABEL, &cell));
  uint32_t flags = 0;
  int column = -1;
  EXPECT_EQ(list.HitTest(UiPoint{cell.left + 1, cell.top + 1}, &flags, &column), 2);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);
  EXPECT_EQ(list.HitTest(UiPoint{5, 390}, &flags), -1);
  EXPECT_EQ(flags, LVHT_BELOW);
}

TEST(UiListView, ARefusedDividerDragKeepsAHiddenColumnHidden) {
  ListHost host;
  host.Open(LVS_REPORT, 3, 100);
  CUiListView& list = host.list;
  list.SetColumnWidth(2, 0);
  CUiTestDriver driver;
  driver.SetTarget(&host);

  // The hidden column's divider lies on column 1's: the hidden one is grabbed.
  ASSERT_TRUE(driver.DragDivider(kList, 2, 40));
  EXPECT_EQ(list.GetColumnWidth(2), 0);
  EXPECT_EQ(list.GetColumnWidth(1), 100);
  auto begins = host.Take(HDN_BEGINTRACK);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].item, 2);
  EXPECT_TRUE(host.Take(HDN_ENDTRACK).empty());

  ASSERT_TRUE(driver.DragDivider(kList, 0, 30));
  EXPECT_EQ(list.GetColumnWidth(0), 130);
  EXPECT_EQ(host.Take(HDN_ENDTRACK).size(), 1u);
}

// Fault guarded: the release that ends a double click sent a second
// NM_CLICK after the NM_DBLCLK. Both the platform's order of messages (the
// driver) and the toolkit's own delivery of a double click must come out as
// one click and one double click.
TEST(UiListView, ADoubleClickOnARowIsOneClickThenOneDoubleClick) {
  ListHost host;
  host.Open(LVS_REPORT, 2, 100);
  for (int row = 0; row < 3; ++row) host.list.InsertItem(row, "x");
  CUiTestDriver driver;
  driver.SetTarget(&host);
  UiRect cell;
  ASSERT_TRUE(host.list.GetSubItemRect(1, 1, LVIR_LABEL, &cell));
  QWidget* widget = host.list.Impl()->widget;
  const QPoint at(cell.left + 3, cell.top + 3);
  const std::function<void()> kGestures[] = {
      [&] { ASSERT_TRUE(driver.DoubleClickRow(kList, 1, 1)); },
      [&] {
        QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(widget->window(), at));
      },
  };
  for (const auto& gesture : kGestures) {
    host.events.clear();
    gesture();
    std::vector<int> codes;
    for (const Event& e : host.events) {
      if (e.code == NM_CLICK || e.code == NM_DBLCLK) {
        codes.push_back(e.code);
        EXPECT_EQ(e.item, 1);
      }
    }
    EXPECT_EQ(codes, (std::vector<int>{NM_CLICK, NM_DBLCLK}));
    EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{1}));
  }
}

TEST(UiListView, StoredRowsSortAndColumnZeroReadsLeftAligned) {
  ListHost host;
  host.Open(LVS_REPORT, 0, 0);
  CUiListView& list = host.list;
  EXPECT_EQ(list.InsertColumn(0, "a", LVCFMT_RIGHT, 60), 0);
  EXPECT_EQ(list.InsertColumn(1, "b", LVCFMT_RIGHT, 60), 1);
  EXPECT_EQ(list.GetColumnFormat(0), LVCFMT_LEFT);
  EXPECT_EQ(list.GetColumnFormat(1), LVCFMT_RIGHT);
  const char* names[] = {"c", "a", "b"};
  for (int i = 0; i < 3; ++i) {
    list.InsertItem(i, names[i]);
    list.SetItemText(i, 1, names[i]);
    list.SetItemData(i, names[i][0]);
  }
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_TRUE(list.SortItems([](intptr_t a, intptr_t b, intptr_t) { return static_cast<int>(a - b); }, 0));
  EXPECT_EQ(list.GetItemText(0, 1), "a");
  EXPECT_EQ(list.GetItemText(2, 0), "c");
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 2);  // the state moved with its row
  ASSERT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 0), "b");
}

TEST(UiListView, KeysMoveTheSelectionAndEachChangedRowNotifies) {
  ListHost host;
  host.Open(LVS_REPORT | LVS_OWNERDATA, 3, 100);
  CUiListView& list = host.list;
  list.SetItemCount(1000);
  int page = list.GetCountPerPage();
  ASSERT_GT(page, 5);
  CUiTestDriver driver;
  driver.SetTarget(&host);
  ASSERT_TRUE(driver.SelectRows(kList, {2}));
  auto focus = [&] { return list.GetNextItem(-1, LVNI_FOCUSED); };

  host.events.clear();
  ASSERT_TRUE(driver.KeyClick(kList, VK_DOWN));
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{3}));
  EXPECT_EQ(focus(), 3);
  auto changed = host.Take(LVN_ITEMCHANGED);  // row 2 loses, row 3 gains
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].item, 2);
  EXPECT_EQ(changed[1].item, 3);

  driver.KeyClick(kList, VK_UP, MK_SHIFT);
  driver.KeyClick(kList, VK_UP, MK_SHIFT);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{1, 2, 3}));
  driver.KeyClick(kList, VK_DOWN, MK_CONTROL);  // the focus alone
  EXPECT_EQ(focus(), 2);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{1, 2, 3}));

  // Page keys: the bottom of the view first, then a page on, scrolling.
  driver.KeyClick(kList, VK_NEXT);
  EXPECT_EQ(focus(), page - 1);
  EXPECT_EQ(list.GetTopIndex(), 0);
  driver.KeyClick(kList, VK_NEXT);
  EXPECT_EQ(focus(), 2 * page - 2);
  EXPECT_EQ(list.GetTopIndex(), page - 1);
  driver.KeyClick(kList, VK_PRIOR);
  EXPECT_EQ(focus(), page - 1);
  driver.KeyClick(kList, VK_END);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{999}));
  EXPECT_EQ(list.GetTopIndex(), 1000 - page);
  driver.KeyClick(kList, VK_DOWN);
  EXPECT_EQ(focus(), 999);
  driver.KeyClick(kList, VK_HOME);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{0}));
  EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST(UiListView, ColumnsWiderThanTheViewScrollSideways) {
  ListHost host;
  host.Open(LVS_REPORT | LVS_OWNERDATA, 8, 100);  // 800 pixels in 600
  CUiListView& list = host.list;
  list.SetItemCount(3);
  CUiTestDriver driver;
  driver.SetTarget(&host);
  UiRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 7, LVIR_LABEL, &cell));
  EXPECT_EQ(cell.left, 700);

  host.asked.clear();
  CUiTestDriver::Grab(list);
  for (auto [row, column] : host.asked) EXPECT_LT(column, 6);  // columns 6 and 7 lie beyond the view

  driver.KeyClick(kList, VK_RIGHT);
  EXPECT_EQ(list.GetScrollX(), 20);
  list.Scroll(10000, 0);
  EXPECT_EQ(list.GetScrollX(), 200);  // the last column's right edge at the view's right
  ASSERT_TRUE(list.GetSubItemRect(0, 7, LVIR_LABEL, &cell));
  EXPECT_EQ(cell.left, 500);
  int hit = -1;
  EXPECT_EQ(list.HitTest(UiPoint{550, 30}, nullptr, &hit), 0);
  EXPECT_EQ(hit, 7);
  host.asked.clear();
  QImage image = CUiTestDriver::Grab(list);
  for (auto [row, column] : host.asked) EXPECT_GE(column, 2);  // columns 0 and 1 are scrolled away
  EXPECT_NE(std::find(host.asked.begin(), host.asked.end(), std::make_pair(0, 7)), host.asked.end());
  EXPECT_GT(image.height(), 0);

  driver.KeyClick(kList, VK_LEFT);
  EXPECT_EQ(list.GetScrollX(), 180);
  // Narrower columns bring the columns back into view.
  for (int i = 0; i < 8; ++i) list.SetColumnWidth(i, 50);
  EXPECT_EQ(list.GetScrollX(), 0);
}

namespace check_boxes {

// A left click (press and release) at `p` of the list.
void ClickAt(CUiListView& list, UiPoint p) {
  QTest::mouseClick(list.Impl()->widget, Qt::LeftButton, {}, QPoint(p.x, p.y));
}

// Pixels of the box frame's colour at the start of the first cell of
// `row`, left of where its text starts without a box.
int FramePixels(CUiListView& list, int row) {
  const QImage image = CUiTestDriver::Grab(list);
  UiRect cell;
  if (!list.GetSubItemRect(row, 0, LVIR_LABEL, &cell)) return -1;
  int count = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.left + 6; ++x) count += image.pixel(x, y) == qRgb(51, 51, 51) ? 1 : 0;
  }
  return count;
}

}  // namespace check_boxes

// Fault guarded: a list asked for check boxes drew none and no click or key
// reached them, so a person could never tick a row (the field selector
// could hide no column).
TEST(UiListView, CheckBoxesShowAndFlipByClickOrSpace) {
  using check_boxes::ClickAt;
  ListHost host;
  host.Open(LVS_REPORT, 2, 150);
  CUiListView& list = host.list;
  for (const char* text : {"日期", "金额", "备注"}) list.InsertItem(list.GetItemCount(), text);
  EXPECT_EQ(check_boxes::FramePixels(list, 0), 0);  // none asked for yet
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  list.SetCheck(1, true);
  EXPECT_GT(check_boxes::FramePixels(list, 0), 10);
  EXPECT_TRUE(host.events.empty());  // SetCheck tells nobody
  CUiTestDriver driver;
  driver.SetTarget(&host);

  UiRect cell;
  ASSERT_TRUE(list.GetSubItemRect(0, 0, LVIR_LABEL, &cell));
  const UiPoint box{cell.left + 8, cell.top + cell.Height() / 2};
  uint32_t flags = 0;
  EXPECT_EQ(list.HitTest(box, &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMSTATEICON);
  EXPECT_EQ(list.HitTest({cell.left + 60, box.y}, &flags), 0);
  EXPECT_EQ(flags, LVHT_ONITEMLABEL);

  // The box flips and says so; the selection stays as it was.
  ClickAt(list, box);
  EXPECT_TRUE(list.GetCheck(0));
  auto changes = host.Take(LVN_ITEMCHANGED);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].item, 0);
  EXPECT_EQ(changes[0].old_state & LVIS_STATEIMAGEMASK, LVIS_UNCHECKED);
  EXPECT_EQ(changes[0].new_state & LVIS_STATEIMAGEMASK, LVIS_CHECKED);
  EXPECT_EQ(changes[0].new_state & LVIS_SELECTED, 0u);
  EXPECT_TRUE(driver.SelectedRows(kList).empty());

  // A click on the text selects the row and leaves its box.
  host.events.clear();
  ClickAt(list, {cell.left + 60, box.y + 2 * list.GetRowHeight()});
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{2}));
  EXPECT_FALSE(list.GetCheck(2));
  // Space flips the focused row's box; a double click on a box flips it twice.
  ASSERT_TRUE(driver.KeyClick(kList, VK_SPACE));
  EXPECT_TRUE(list.GetCheck(2));
  const UiPoint box1{box.x, box.y + list.GetRowHeight()};
  ASSERT_TRUE(TestDoubleClick(list, MK_LBUTTON, box1));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(host.Take(LVN_ITEMCHANGED).size(), 4u);  // row 2 selected, Space, two flips of row 1

  // Without the style the same place is the row's text.
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  ClickAt(list, box);
  EXPECT_EQ(driver.SelectedRows(kList), (std::vector<int>{0}));
  EXPECT_TRUE(list.GetCheck(0));
  EXPECT_EQ(check_boxes::FramePixels(list, 1), 0);
}

}  // namespace
}  // namespace ui
