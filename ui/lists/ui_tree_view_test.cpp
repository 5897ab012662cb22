// The tree: handles, walks in expanded order, selection notifications and
// hit tests.

#include "ui/lists/ui_tree_view.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>

#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

constexpr int kTree = 200;

struct Event {
  int code;
  HTREEITEM old_item;
  HTREEITEM new_item;
  uint32_t action;
};

class TreeHost : public CUiWindow {
 public:
  CUiTreeView tree;
  std::vector<Event> events;
  HTREEITEM a = 0, b = 0, a1 = 0, a2 = 0, a1x = 0;

  // A (A1 (A1x), A2), B; nothing expanded.
  void Open() {
    ASSERT_TRUE(Create(nullptr, 0, "", UiRect{0, 0, 200, 100}));
    ASSERT_TRUE(tree.Create(this, kTree, UiRect{0, 0, 200, 100}, TVS_HASBUTTONS | TVS_LINESATROOT));
    a = tree.InsertItem("A");
    b = tree.InsertItem("B");
    a1 = tree.InsertItem("A1", a);
    a2 = tree.InsertItem("A2", a, TVI_LAST);
    a1x = tree.InsertItem("A1x", a1);
  }

 protected:
  bool OnNotify(int, UiNotify& n) override {
    auto& nm = static_cast<UiNmTreeView&>(n);
    events.push_back({n.code, nm.item_old, nm.item_new, nm.action});
    return false;
  }
};

TEST(UiTreeView, HandlesAreSerialAndWalksFollowExpandedOrder) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  EXPECT_EQ((std::vector<HTREEITEM>{host.a, host.b, host.a1, host.a2, host.a1x}),
            (std::vector<HTREEITEM>{1, 2, 3, 4, 5}));
  EXPECT_EQ(tree.GetRootItem(), host.a);
  EXPECT_EQ(tree.GetChildItem(host.a), host.a1);
  EXPECT_EQ(tree.GetNextSiblingItem(host.a1), host.a2);
  EXPECT_EQ(tree.GetPrevSiblingItem(host.a2), host.a1);
  EXPECT_EQ(tree.GetParentItem(host.a1x), host.a1);
  EXPECT_EQ(tree.GetParentItem(host.a), 0u);
  EXPECT_EQ(tree.InsertItem("x", 99), 0u);

  // Collapsed children are skipped.
  EXPECT_EQ(tree.GetNextVisibleItem(host.a), host.b);
  tree.Expand(host.a, TVE_EXPAND);
  EXPECT_EQ(tree.GetNextVisibleItem(host.a), host.a1);
  EXPECT_EQ(tree.GetNextVisibleItem(host.a1), host.a2);
  EXPECT_EQ(tree.GetNextVisibleItem(host.a2), host.b);
  EXPECT_EQ(tree.GetNextVisibleItem(host.b), 0u);
  EXPECT_EQ(tree.GetNextVisibleItem(host.a1x), 0u);  // not in expanded order
  EXPECT_EQ(tree.GetFirstVisibleItem(), host.a);
  EXPECT_EQ(tree.GetVisibleCount(), 100 / tree.GetItemHeight());

  // A deleted handle is never given again.
  ASSERT_TRUE(tree.DeleteItem(host.a1x));
  EXPECT_EQ(tree.InsertItem("y", host.a1), 6u);
  ASSERT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0);
  EXPECT_EQ(tree.InsertItem("z"), 7u);
}

// The expanded order worked out from the links and the expanded bits alone.
void AppendShown(const CUiTreeView& tree, HTREEITEM first, std::vector<HTREEITEM>* out) {
  for (HTREEITEM at = first; at != 0; at = tree.GetNextSiblingItem(at)) {
    out->push_back(at);
    if (tree.GetItemState(at, TVIS_EXPANDED)) AppendShown(tree, tree.GetChildItem(at), out);
  }
}

// The tree's own rows must be that order: the walk, and each item's row
// rectangle one item height below the previous (the first row may lie
// above the view once the tree has scrolled).
void ExpectRowsFollowTheLinks(const CUiTreeView& tree) {
  std::vector<HTREEITEM> expected;
  AppendShown(tree, tree.GetRootItem(), &expected);
  std::vector<HTREEITEM> walked;
  for (HTREEITEM at = tree.GetRootItem(); at != 0; at = tree.GetNextVisibleItem(at)) walked.push_back(at);
  EXPECT_EQ(walked, expected);
  UiRect first;
  if (!expected.empty()) {
    ASSERT_TRUE(tree.GetItemRect(expected[0], &first, false));
  }
  for (size_t row = 0; row < expected.size(); ++row) {
    UiRect r;
    ASSERT_TRUE(tree.GetItemRect(expected[row], &r, false));
    EXPECT_EQ(r.top, first.top + static_cast<int>(row) * tree.GetItemHeight()) << "row " << row;
  }
}

// Guards the row index against going stale: each change of the order (an
// insertion under a shown, hidden or collapsed parent, expanding by every
// path, a deletion) must move the rows the way a walk of the links does.
TEST(UiTreeView, RowsFollowEveryChangeOfTheExpandedOrder) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  ExpectRowsFollowTheLinks(tree);
  tree.Expand(host.a, TVE_EXPAND);
  ExpectRowsFollowTheLinks(tree);
  const HTREEITEM a3 = tree.InsertItem("A3", host.a);  // before B
  ExpectRowsFollowTheLinks(tree);
  tree.InsertItem("A1y", host.a1);  // under a collapsed parent
  tree.InsertItem("C");             // a root at the end
  ExpectRowsFollowTheLinks(tree);
  tree.SetItemState(host.a1, TVIS_EXPANDED, TVIS_EXPANDED);
  ExpectRowsFollowTheLinks(tree);
  const HTREEITEM a3x = tree.InsertItem("A3x", a3);
  tree.Expand(host.a, TVE_COLLAPSE);
  tree.InsertItem("A1z", host.a1);  // expanded parent under a collapsed one
  ExpectRowsFollowTheLinks(tree);
  EXPECT_EQ(tree.GetNextVisibleItem(host.a1x), 0u);
  tree.EnsureVisible(a3x);  // expands A and A3
  ExpectRowsFollowTheLinks(tree);
  tree.DeleteItem(host.a1);
  ExpectRowsFollowTheLinks(tree);
  tree.Expand(a3, TVE_TOGGLE);
  ExpectRowsFollowTheLinks(tree);
  UiRect r;
  EXPECT_FALSE(tree.GetItemRect(a3x, &r, false));
  tree.DeleteAllItems();
  ExpectRowsFollowTheLinks(tree);
  EXPECT_EQ(tree.GetFirstVisibleItem(), 0u);
}

TEST(UiTreeView, SelectionChangesByCodeAndByDeletingTheSelectedItem) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  ASSERT_TRUE(tree.SelectItem(host.a1));
  ASSERT_TRUE(tree.SelectItem(host.a1));  // unchanged: no notification
  // Deleting moves the selection to the next sibling, else the parent, else
  // the previous sibling, else to none.
  tree.DeleteItem(host.a1);
  tree.DeleteItem(host.a2);
  tree.SelectItem(host.b);
  tree.DeleteItem(host.b);
  tree.DeleteItem(host.a);
  std::vector<std::pair<HTREEITEM, HTREEITEM>> seen;
  for (const Event& e : host.events) {
    EXPECT_EQ(e.code, TVN_SELCHANGED);
    seen.emplace_back(e.old_item, e.new_item);
  }
  EXPECT_EQ(seen,
            (std::vector<std::pair<HTREEITEM, HTREEITEM>>{
                {0, host.a1}, {host.a1, host.a2}, {host.a2, host.a}, {host.a, host.b}, {host.b, host.a}, {host.a, 0}}));
  EXPECT_EQ(tree.GetSelectedItem(), 0u);
}

TEST(UiTreeView, HitTestTellsLabelFromIndentAndButton) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  tree.Expand(host.a, TVE_EXPAND);
  UiRect label;
  ASSERT_TRUE(tree.GetItemRect(host.a1, &label, true));
  int indent = tree.GetIndent();
  int y = label.top + 2;
  struct Case {
    int x;
    uint32_t flags;
  } cases[] = {
      {label.left + 2, TVHT_ONITEMLABEL},
      {label.right + 2, TVHT_ONITEMRIGHT},
      {label.left - 2 - indent / 2, TVHT_ONITEMBUTTON},  // A1 has a child
      {2, TVHT_ONITEMINDENT},
  };
  for (const Case& c : cases) {
    uint32_t flags = 0;
    EXPECT_EQ(tree.HitTest(UiPoint{c.x, y}, &flags), host.a1) << c.x;
    EXPECT_EQ(flags, c.flags) << c.x;
  }
  // A2 has no child: its button slot is indent.
  ASSERT_TRUE(tree.GetItemRect(host.a2, &label, true));
  uint32_t flags = 0;
  EXPECT_EQ(tree.HitTest(UiPoint{label.left - 2 - indent / 2, label.top + 2}, &flags), host.a2);
  EXPECT_EQ(flags, TVHT_ONITEMINDENT);
  EXPECT_EQ(tree.HitTest(UiPoint{5, 95}, &flags), 0u);
  EXPECT_EQ(flags, TVHT_NOWHERE);
}

// The origin found without measuring is the text rectangle's corner, at
// every level; a hidden item has neither.
TEST(UiTreeView, TextOriginIsTheCornerOfTheTextRectangle) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  UiPoint origin;
  UiRect label;
  EXPECT_FALSE(tree.GetItemTextOrigin(host.a1x, &origin));
  tree.Expand(host.a, TVE_EXPAND);
  tree.Expand(host.a1, TVE_EXPAND);
  for (HTREEITEM item : {host.a, host.a1, host.a1x, host.a2, host.b}) {
    ASSERT_TRUE(tree.GetItemTextOrigin(item, &origin)) << item;
    ASSERT_TRUE(tree.GetItemRect(item, &label, true)) << item;
    EXPECT_EQ(origin.x, label.left) << item;
    EXPECT_EQ(origin.y, label.top) << item;
  }
}

TEST(UiTreeView, ClicksNotifyBeforeSelectingAndRightClicksNeverSelect) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  tree.Expand(host.a, TVE_EXPAND);
  CUiTestDriver driver;
  driver.SetTarget(&host);

  ASSERT_TRUE(driver.ClickTreeItem(kTree, host.a1, TVHT_ONITEMBUTTON));
  EXPECT_TRUE(tree.GetItemState(host.a1, TVIS_EXPANDED));
  ASSERT_TRUE(driver.ClickTreeItem(kTree, host.a1, TVHT_ONITEMINDENT));
  EXPECT_EQ(driver.TreeSelection(kTree), 0u);
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[1].code, NM_CLICK);

  host.events.clear();
  ASSERT_TRUE(driver.ClickTreeItem(kTree, host.a2, TVHT_ONITEMLABEL));
  ASSERT_EQ(host.events.size(), 2u);
  EXPECT_EQ(host.events[0].code, NM_CLICK);
  EXPECT_EQ(host.events[1].code, TVN_SELCHANGED);
  EXPECT_EQ(host.events[1].new_item, host.a2);
  EXPECT_EQ(host.events[1].action, TVC_BYMOUSE);

  host.events.clear();
  UiRect label;
  ASSERT_TRUE(tree.GetItemRect(host.b, &label, true));
  driver.Press(kTree, UiPoint{});    // focus only; a press at the corner hits nothing
  driver.Release(kTree, UiPoint{});  // a button left down would reach the next test's windows
  host.events.clear();
  QWidget* widget = tree.Impl()->widget;
  QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(label.left + 2, label.top + 2));
  ASSERT_EQ(host.events.size(), 1u);
  EXPECT_EQ(host.events[0].code, NM_RCLICK);
  EXPECT_EQ(host.events[0].new_item, host.b);
  EXPECT_EQ(tree.GetSelectedItem(), host.a2);
}

// As on the platform, a double click on an item is one NM_CLICK and one
// NM_DBLCLK, whether the messages come in the platform's order (the driver)
// or as the toolkit delivers a double click.
TEST(UiTreeView, ADoubleClickOnAnItemIsOneClickThenOneDoubleClick) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  CUiTestDriver driver;
  driver.SetTarget(&host);
  UiRect label;
  ASSERT_TRUE(tree.GetItemRect(host.b, &label, true));
  QWidget* widget = tree.Impl()->widget;
  const QPoint at(label.left + 2, label.top + 2);
  const std::function<void()> kGestures[] = {
      [&] { ASSERT_TRUE(driver.DoubleClickTreeItem(kTree, host.b)); },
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
        EXPECT_EQ(e.new_item, host.b);
      }
    }
    EXPECT_EQ(codes, (std::vector<int>{NM_CLICK, NM_DBLCLK}));
    EXPECT_EQ(tree.GetSelectedItem(), host.b);
  }
}

TEST(UiTreeView, ADropDownIsATopmostToolWindowWithoutParent) {
  CUiTreeView tree;
  ASSERT_TRUE(tree.CreateToolWindow(1000, TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT));
  EXPECT_EQ(tree.GetParent(), nullptr);
  EXPECT_FALSE(tree.IsWindowVisible());
  Qt::WindowFlags flags = tree.Impl()->widget->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
  tree.MoveWindow(UiRect{10, 10, 150, 230});
  tree.ShowWindow(SW_SHOW);
  EXPECT_TRUE(tree.IsWindowVisible());
  EXPECT_EQ(tree.GetVisibleCount(), 220 / tree.GetItemHeight());
}

TEST(UiTreeView, KeysWalkTheRowsExpandAndCollapse) {
  TreeHost host;
  host.Open();
  CUiTreeView& tree = host.tree;
  CUiTestDriver driver;
  driver.SetTarget(&host);
  tree.SelectItem(host.a);
  host.events.clear();
  driver.KeyClick(kTree, VK_DOWN);  // A is collapsed: B is next
  EXPECT_EQ(tree.GetSelectedItem(), host.b);
  driver.KeyClick(kTree, VK_UP);
  driver.KeyClick(kTree, VK_RIGHT);  // expands A, stays
  EXPECT_EQ(tree.GetSelectedItem(), host.a);
  EXPECT_TRUE(tree.GetItemState(host.a, TVIS_EXPANDED));
  driver.KeyClick(kTree, VK_RIGHT);  // to the first child
  EXPECT_EQ(tree.GetSelectedItem(), host.a1);
  driver.KeyClick(kTree, VK_END);  // rows: A, A1, A2, B
  EXPECT_EQ(tree.GetSelectedItem(), host.b);
  driver.KeyClick(kTree, VK_HOME);
  driver.KeyClick(kTree, VK_NEXT);  // the view holds every row: the last
  EXPECT_EQ(tree.GetSelectedItem(), host.b);
  driver.KeyClick(kTree, VK_UP);
  driver.KeyClick(kTree, VK_LEFT);  // A2 has no children: to its parent
  EXPECT_EQ(tree.GetSelectedItem(), host.a);
  driver.KeyClick(kTree, VK_LEFT);  // collapses A
  EXPECT_EQ(tree.GetSelectedItem(), host.a);
  EXPECT_FALSE(tree.GetItemState(host.a, TVIS_EXPANDED));
  std::vector<HTREEITEM> selected;
  for (const Event& e : host.events) {
    EXPECT_EQ(e.code, TVN_SELCHANGED);
    EXPECT_EQ(e.action, TVC_BYKEYBOARD);
    selected.push_back(e.new_item);
  }
  EXPECT_EQ(selected, (std::vector<HTREEITEM>{host.b, host.a, host.a1, host.b, host.a, host.b, host.a2, host.a}));
}

}  // namespace
}  // namespace ui
