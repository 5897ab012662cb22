// The driver's clicks on lists and trees and its reads of their state.

#include <QTest>

#include "ui/lists/ui_header_ctrl.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

// The centre of a shown cell after scrolling its row into view; false when
// the column is hidden.
bool CellPoint(CUiListView& list, int row, int column, QPoint* at) {
  // Scrolling comes first because the rectangle read below follows the list's scroll position.
  // `at` is written only when true is returned.
  if (!list.EnsureVisible(row) || list.GetColumnWidth(column) == 0) return false;
  UiRect r;
  if (!list.GetSubItemRect(row, column, LVIR_LABEL, &r)) return false;
  *at = QPoint(r.left + r.Width() / 2, r.top + r.Height() / 2);
  return true;
}

}  // namespace

// The first row gets a plain click and each later one a click with Ctrl, so {2, 5} is a click on
// row 2 and a Ctrl click on row 5. An empty `rows` answers true without a click, which leaves the
// selection as it was. When a row has no clickable point the answer is false, but the clicks
// already made stay.
bool CUiTestDriver::SelectRows(int id, const std::vector<int>& rows) {
  QWidget* widget = Usable(id);
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  if (widget == nullptr || list == nullptr) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    QPoint at;
    // Found anew for each row, since scrolling one row into view can move the others.
    if (!CellPoint(*list, rows[i], 0, &at)) return false;
    QTest::mouseClick(widget, Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, at);
  }
  return true;
}

bool CUiTestDriver::DoubleClickRow(int id, int row, int column) {
  QWidget* widget = Usable(id);
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  QPoint at;
  if (widget == nullptr || list == nullptr || !CellPoint(*list, row, column, &at)) return false;
  // As the system delivers a real double-click: a click, then the second
  // press as a double-click, then its release.
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  // Without this release the widget would be left with a button that went down and never came up.
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

bool CUiTestDriver::RightClickRow(int id, int row, int column) {
  QWidget* widget = Usable(id);
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  QPoint at;
  if (widget == nullptr || list == nullptr || !CellPoint(*list, row, column, &at)) return false;
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, at);
  return true;
}

bool CUiTestDriver::ClickHeader(int id, int column) {
  QWidget* widget = Usable(id);
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  if (widget == nullptr || list == nullptr || list->HeaderHeight() == 0) return false;
  // Away from both dividers.
  if (column < 0 || column >= list->GetColumnCount() || list->GetColumnWidth(column) < 10) return false;
  // With a column starting at 100, 50 wide, under a header 20 high, this is (125, 10). The width
  // check above keeps the point at least 5 pixels from either edge.
  QPoint at(list->ColumnLeft(column) + list->GetColumnWidth(column) / 2, list->HeaderHeight() / 2);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

// Works on a header control of its own or on the header a list view draws; `dx` is in pixels,
// negative to the left. True means the events were sent, not that the width changed by `dx`.
bool CUiTestDriver::DragDivider(int id, int column, int dx) {
  QWidget* widget = Usable(id);
  if (widget == nullptr) return false;
  QPoint from;
  if (auto* header = dynamic_cast<CUiHeaderCtrl*>(Find(id))) {
    UiRect item;
    if (!header->GetItemRect(column, &item)) return false;
    from = QPoint(item.right, item.Height() / 2);
  } else {
    auto* list = dynamic_cast<CUiListView*>(Find(id));
    if (list == nullptr || list->HeaderHeight() == 0) return false;
    if (column < 0 || column >= list->GetColumnCount()) return false;
    // The divider is the column's right edge: a column from 100, 50 wide, is pressed at x = 150.
    from = QPoint(list->ColumnLeft(column) + list->GetColumnWidth(column), list->HeaderHeight() / 2);
  }
  QPoint to = from + QPoint(dx, 0);
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(widget, to);
  // A widget that took the mouse grab on the press is the one a real release would reach. The
  // point goes through global coordinates because the grabber may have another origin; when it is
  // `widget` itself, `to` comes out unchanged.
  QWidget* receiver = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : widget;
  QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, receiver->mapFromGlobal(widget->mapToGlobal(to)));
  return true;
}

// Works out a point for `part` from the label's rectangle, then has the tree's own hit test
// confirm it. `at` may be written even when the answer is null, so callers test the widget first.
QWidget* CUiTestDriver::TreeItemPoint(int id, uint32_t item, uint32_t part, UiPoint* at) {
  QWidget* widget = Usable(id);
  auto* tree = dynamic_cast<CUiTreeView*>(Find(id));
  UiRect label;
  if (widget == nullptr || tree == nullptr || !tree->EnsureVisible(item) || !tree->GetItemRect(item, &label, true))
    return nullptr;
  int indent = tree->GetIndent();
  // With a label from x = 40 and an indent of 16 the slot starts at 22, which puts the button at
  // 30 and the indent point at 14.
  int slot = label.left - 2 - indent;  // left edge of the button's slot
  int x = part == TVHT_ONITEMBUTTON   ? slot + indent / 2
          : part == TVHT_ONITEMINDENT ? slot - indent / 2
          : part == TVHT_ONITEMRIGHT  ? label.right + 4
                                      : label.left + label.Width() / 2;
  *at = UiPoint{x, label.top + label.Height() / 2};
  uint32_t flags = 0;
  // An item with little room on its left can give a negative x. The flags must equal `part`
  // exactly, so an item without a button refuses a button click instead of taking it elsewhere.
  if (x < 0 || tree->HitTest(*at, &flags) != item || flags != part) return nullptr;
  return widget;
}

bool CUiTestDriver::ClickTreeItem(int id, uint32_t item, uint32_t part) {
  UiPoint at;
  QWidget* widget = TreeItemPoint(id, item, part, &at);
  if (widget == nullptr) return false;
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  return true;
}

bool CUiTestDriver::DoubleClickTreeItem(int id, uint32_t item) {
  UiPoint at;
  QWidget* widget = TreeItemPoint(id, item, TVHT_ONITEMLABEL, &at);
  if (widget == nullptr) return false;
  // As the system delivers a real double-click (see DoubleClickRow).
  const QPoint point(at.x, at.y);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, point);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, point);
  return true;
}

// An `id` that is no list view reads as empty text, the same as an empty cell.
std::string CUiTestDriver::ListCell(int id, int row, int column) const {
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  return list != nullptr ? list->GetItemText(row, column) : std::string();
}

std::vector<int> CUiTestDriver::SelectedRows(int id) const {
  std::vector<int> rows;
  auto* list = dynamic_cast<CUiListView*>(Find(id));
  // The search starts before row 0 and ends at the first negative answer. Without a list, `row`
  // starts at -1, so the step never uses the null pointer.
  for (int row = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1; row >= 0;
       row = list->GetNextItem(row, LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

// 0 stands for a missing tree as well.
uint32_t CUiTestDriver::TreeSelection(int id) const {
  auto* tree = dynamic_cast<CUiTreeView*>(Find(id));
  return tree != nullptr ? tree->GetSelectedItem() : 0;
}

}  // namespace ui
