// The control value helpers on real controls of a small fixture page.

#include "gui/controls/helpers/ctrl_helper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/time/time_calc.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kForm = 9401;
constexpr int kEdit = 1001, kList = 1002, kTree = 1003, kPicker = 1004;

// A page with one control for each group of helpers. It registers its own form, binds its members
// to the form's children in DoDataExchange and counts the edit's change notices.
class CHelperPage : public ui::CUiDialog {
 public:
  // The base class gets only the form's id here; the body adds the form under that id, before the
  // fixture's SetUp calls Create.
  CHelperPage() : ui::CUiDialog(kForm, nullptr) {
    ui::UiForm form{kForm, "helpers", 420, 300};
    const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
    form.items = {{kEdit, ui::UiItemKind::kEdit, "", {8, 8, 208, 32}, shown},
                  {kList, ui::UiItemKind::kListView, "", {8, 40, 208, 200}, shown},
                  {kTree, ui::UiItemKind::kTreeView, "", {216, 40, 412, 112}, shown},
                  {kPicker, ui::UiItemKind::kDateTime, "", {216, 8, 412, 32}, shown}};
    ui::UiFormCatalog::Add(form);
  }

  ui::CUiEdit edit;
  ui::CUiListView list;
  ui::CUiTreeView tree;
  ui::CUiDateTime picker;
  // Counts EN_CHANGE from the edit. A test sets it to 0 just before the step it measures, since
  // filling in the starting text can count as well.
  int edit_changes = 0;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kEdit, edit);
    dx.Bind(kList, list);
    dx.Bind(kTree, tree);
    dx.Bind(kPicker, picker);
  }
  bool OnCommand(int id, int code) override {
    if (id == kEdit && code == ui::EN_CHANGE) ++edit_changes;
    return false;
  }
};

// Every test gets a page of its own, so texts, selections and tree items do not carry over from
// one test to the next.
class CtrlHelperTest : public testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp makes the framework skip the test body, so no test runs on a
    // page without a window.
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override { page_.DestroyWindow(); }

  ui::CUiTestDriver driver_;
  CHelperPage page_;
};

TEST_F(CtrlHelperTest, NextSerialCountsOnFromItsFirstValue) {
  const int32_t first = CCtrlHelper::NextSerial();
  // Holds only while nothing else in the process has taken a serial before, because the counter is
  // shared by the whole process.
  EXPECT_EQ(first, 65421459);
  EXPECT_EQ(CCtrlHelper::NextSerial(), first + 1);
}

// Each text goes through both number readers to show where they part. "-5" is 0 as an integer,
// because the sign ends the digits before they begin. "2147483648" is one past INT32_MAX and is
// held at it, while the double keeps the exact value.
TEST_F(CtrlHelperTest, NumbersReadFromTheWindowText) {
  const struct {
    const char* text;
    int32_t as_int;
    double as_double;
  } kCases[] = {
      {"  42abc", 42, 42.0},
      {"x", 0, 0.0},
      {"-5", 0, -5.0},
      {"99999999999", INT32_MAX, 99999999999.0},
      {"\t7.25", 7, 7.25},
      {"", 0, 0.0},
      {"2147483648", INT32_MAX, 2147483648.0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    page_.edit.SetWindowText(c.text);
    EXPECT_EQ(CCtrlHelper::GetWindowInt(page_.edit), c.as_int);
    EXPECT_DOUBLE_EQ(CCtrlHelper::GetWindowDouble(page_.edit), c.as_double);
    std::string text;
    EXPECT_EQ(CCtrlHelper::GetWindowString(&text, page_.edit), c.text);
  }
}

// Decimals outside 0..15 are clamped: -3 becomes 0, where the tie 2.5 rounds to the even 2, and 20
// becomes 15. The sign stays when -1.005 rounds to "-1.0".
TEST_F(CtrlHelperTest, NumbersWrittenToTheWindowText) {
  const struct {
    double value;
    int decimals;
    const char* shown;
  } kCases[] = {
      {3.14159, 2, "3.14"},           {3.14159, 0, "3"},   {2.5, -3, "2"},
      {0.1, 20, "0.100000000000000"}, {-1.005, 1, "-1.0"}, {1e20, 2, "100000000000000000000.00"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shown);
    CCtrlHelper::SetWindowDouble(page_.edit, c.value, c.decimals);
    EXPECT_EQ(page_.edit.GetWindowText(), c.shown);
  }
  // A long number is never cut (a cut one would read back as another value).
  CCtrlHelper::SetWindowDouble(page_.edit, 1e300, 15);
  // 1e300 has 301 digits before the point; the point and 15 decimals add 16, which makes 317
  // bytes.
  EXPECT_EQ(page_.edit.GetWindowText().size(), 301u + 16u);
  // The lowest value shows that the sign is written, although GetWindowInt would not read it back.
  CCtrlHelper::SetWindowInt(page_.edit, INT32_MIN);
  EXPECT_EQ(page_.edit.GetWindowText(), "-2147483648");
}

TEST_F(CtrlHelperTest, SameTextSendsNoChange) {
  page_.edit.SetWindowText("金额");
  // Clears what the first SetWindowText may have counted.
  page_.edit_changes = 0;
  CCtrlHelper::SetWindowTextIfChanged(page_.edit, "金额");
  EXPECT_EQ(page_.edit_changes, 0);
  // One byte more makes the texts differ, so the text is set and exactly one notice arrives.
  CCtrlHelper::SetWindowTextIfChanged(page_.edit, "金额2");
  EXPECT_EQ(page_.edit_changes, 1);
  EXPECT_EQ(page_.edit.GetWindowText(), "金额2");
}

TEST_F(CtrlHelperTest, SelectedRowsComeInAscendingOrder) {
  page_.list.InsertColumn(0, "a");
  for (int row = 0; row < 6; ++row) page_.list.InsertItem(row, std::to_string(row).c_str());
  // The stale entries show that the vector is emptied even when no row is selected.
  std::vector<int> rows{9, 9};
  EXPECT_EQ(CCtrlHelper::GetSelectedIndices(page_.list, &rows), 0);
  EXPECT_TRUE(rows.empty());
  // Selected out of order on purpose, so the ascending result below is not just the order of the
  // clicks.
  ASSERT_TRUE(driver_.SelectRows(kList, {4, 1, 2}));
  EXPECT_EQ(CCtrlHelper::GetSelectedIndices(page_.list, &rows), 3);
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 4}));
}

TEST_F(CtrlHelperTest, PickerShowsTheLocalClockOfATimeValue) {
  // 2024-02-01 08:00 as a time value (local wall clock stored as UTC).
  const int32_t value = base::MakeTime(2024, 2, 1, 8, 0, 0);
  ASSERT_TRUE(page_.picker.SetFormat("yyyy-MM-dd HH:mm"));
  ASSERT_TRUE(CCtrlHelper::SetDateTimeLocal(page_.picker, value));
  EXPECT_EQ(page_.picker.GetWindowText(), "2024-02-01 08:00");
  // Reading the picker back must give the value that went in, so the bias added by the helper has
  // to cancel out.
  EXPECT_EQ(ui::DateCtrlToTime(page_.picker, false), value);
  ASSERT_TRUE(CCtrlHelper::SetDateTimeFromText(page_.picker, "2024-02-01 09:30"));
  EXPECT_EQ(page_.picker.GetWindowText(), "2024-02-01 09:30");

  page_.edit.SetWindowText("2024-02-01 08:00:00");
  // Text read through the edit must give the same time value that MakeTime builds from the parts.
  EXPECT_EQ(CCtrlHelper::GetWindowTime(page_.edit), value);
}

// Adds a tree of five items. Two of them share the text "x" at different depths, so a search shows
// whether it goes depth first or level by level.
class CtrlHelperTreeTest : public CtrlHelperTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because it creates the tree control that the items go into.
    CtrlHelperTest::SetUp();
    // a (b (c), d), e
    a_ = tree().InsertItem("a");
    b_ = tree().InsertItem("b", a_);
    c_ = tree().InsertItem("x", b_);
    d_ = tree().InsertItem("x", a_);
    e_ = tree().InsertItem("e");
  }
  ui::CUiTreeView& tree() { return page_.tree; }
  ui::HTREEITEM a_ = 0, b_ = 0, c_ = 0, d_ = 0, e_ = 0;
};

TEST_F(CtrlHelperTreeTest, WalksAreDepthFirst) {
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree(), "x", ui::TVI_ROOT), c_);  // grandchild before d
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree(), "e", ui::TVI_ROOT), e_);
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree(), "e", a_), 0u);  // stays in a's subtree
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree(), "b", b_), b_);
  // The comparison is by bytes, so case matters.
  EXPECT_EQ(CCtrlHelper::FindTreeItemByText(tree(), "X", ui::TVI_ROOT), 0u);

  // The 99 stands for an entry that was there before and must survive, since CollectTreeItems
  // appends. It is never used as an item.
  std::vector<ui::HTREEITEM> items{99};
  CCtrlHelper::CollectTreeItems(tree(), a_, &items);
  EXPECT_EQ(items, (std::vector<ui::HTREEITEM>{99, a_, b_, c_, d_}));
  items.clear();
  CCtrlHelper::CollectTreeItems(tree(), ui::TVI_ROOT, &items);
  EXPECT_EQ(items, (std::vector<ui::HTREEITEM>{a_, b_, c_, d_, e_}));
}

TEST_F(CtrlHelperTreeTest, ExpandAndVisibility) {
  auto expanded = [&](ui::HTREEITEM item) { return tree().GetItemState(item, ui::TVIS_EXPANDED) != 0; };
  // Without `recursive` the root marker changes nothing, so all items are still collapsed and only
  // a and e show.
  CCtrlHelper::ExpandTree(tree(), ui::TVI_ROOT, true, false);
  EXPECT_FALSE(expanded(a_));
  EXPECT_FALSE(CCtrlHelper::IsTreeItemVisible(tree(), b_));  // child of a collapsed item
  EXPECT_TRUE(CCtrlHelper::IsTreeItemVisible(tree(), e_));

  // Opens a alone: b comes into view, while c stays hidden under the collapsed b.
  CCtrlHelper::ExpandTree(tree(), a_, true, false);
  EXPECT_TRUE(expanded(a_));
  EXPECT_FALSE(expanded(b_));
  EXPECT_TRUE(CCtrlHelper::IsTreeItemVisible(tree(), b_));
  EXPECT_FALSE(CCtrlHelper::IsTreeItemVisible(tree(), c_));

  CCtrlHelper::ExpandTree(tree(), ui::TVI_ROOT, true, true);
  EXPECT_TRUE(expanded(b_));
  EXPECT_TRUE(CCtrlHelper::IsTreeItemVisible(tree(), c_));
  // The recursive collapse closes b as well, so opening a again would not bring c back into view.
  CCtrlHelper::ExpandTree(tree(), a_, false, true);
  EXPECT_FALSE(expanded(a_));
  EXPECT_FALSE(expanded(b_));
}

}  // namespace
