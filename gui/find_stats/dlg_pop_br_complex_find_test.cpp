// The find of bill records on a fresh set: what it shows on opening, a tab
// click stored in the view record, the view's buttons, count and rows
// (added, never removed), the tabs kept at three on a second fetch, its
// listeners gone when it closes, and its forms.

#include "gui/find_stats/dlg_pop_br_complex_find.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/data/list_callback_registry.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

using Strings = std::vector<std::string>;

// Control ids of the dialog's form and, for the last three, of the lists on its tab pages; the
// driver finds both from the one target.
constexpr int kTabCtrl = 1259;
constexpr int kButtonSearch = 1246;
constexpr int kButtonResultCommand = 1247;
constexpr int kLabelCount = 1248;
constexpr int kListType = 1249;
constexpr int kListInclude = 1257;
constexpr int kListExclude = 1258;
constexpr char kView[] = "View_ComplexFind";

// Builds a condition from zeroed memory. snprintf cuts a text that is too long for its field and
// still terminates it.
FindCondition Condition(const char* object, const char* field, int32_t compare, const char* value) {
  FindCondition condition{};
  std::snprintf(condition.object, sizeof condition.object, "%s", object);
  std::snprintf(condition.field, sizeof condition.field, "%s", field);
  condition.comp_operate = compare;
  std::snprintf(condition.comp_value, sizeof condition.comp_value, "%s", value);
  return condition;
}

// Gives each test an open, visible find on the pool of the base fixture, with the driver aimed at
// it. Tests change the record through ChangeView and read the controls through the driver, or
// click and read the record through View.
class ComplexFindTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    // All four forms are registered before Create, because creating the dialog creates its three
    // pages as well.
    AddDlgPopBRComplexFind();
    AddDlgTabFindType();
    AddDlgTabFindConInclude();
    AddDlgTabFindConExclude();
    find_ = std::make_unique<CDlgPopBRComplexFind>(nullptr);
    ASSERT_TRUE(find_->Create(nullptr));
    find_->ShowWindow(ui::SW_SHOW);
    driver_.SetTarget(find_.get());
  }
  void TearDown() override {
    // The find goes first: its destructor still unsubscribes from the pool that the base fixture
    // then takes down.
    find_.reset();
    DispatcherTest::TearDown();
  }

  // Needs a subscriber such as the open find; the pool drops the record with its last listener, as
  // ClosingRemovesEveryListener checks.
  View_ComplexFind* View() {
    return static_cast<View_ComplexFind*>(pool().GetData(MdClassOf<View_ComplexFind>(), kView));
  }
  // Changes the view record in one batch, as a business object would.
  void ChangeView(const std::function<void(View_ComplexFind&)>& change) {
    const int32_t batch = pool().BeginUpdate();
    change(*static_cast<View_ComplexFind*>(pool().ModifyData(batch, MdClassOf<View_ComplexFind>(), kView, nullptr)));
    // Ending the batch hands the change to the listeners, so a test can check the controls as soon
    // as ChangeView returns.
    pool().EndUpdate(batch);
  }
  // The cast is unchecked, so `list` must be the id of an existing list view.
  int Rows(int list) { return static_cast<ui::CUiListView*>(driver_.Find(list))->GetItemCount(); }
  Strings Row(int list, int row, int columns) {
    Strings cells;
    for (int column = 0; column < columns; ++column) cells.push_back(driver_.ListCell(list, row, column));
    return cells;
  }
  // Which of the three pages' lists show.
  std::vector<bool> ShownPages() {
    // In the order of the tab indexes, so tab 1 gives false, true, false.
    return {driver_.Visible(kListType), driver_.Visible(kListInclude), driver_.Visible(kListExclude)};
  }

  ui::CUiTestDriver driver_;
  std::unique_ptr<CDlgPopBRComplexFind> find_;
};

TEST_F(ComplexFindTest, OpensOnTheTypeTabWithNothingToRun) {
  // The form holds no tab texts; these three come from the view record through SyncTabLabels.
  EXPECT_EQ(driver_.Items(kTabCtrl), (Strings{"数据类型", "包含条件", "排除条件"}));
  EXPECT_EQ(driver_.CurSel(kTabCtrl), 0);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(driver_.Enabled(kButtonSearch));
  EXPECT_FALSE(driver_.Enabled(kButtonResultCommand));
  EXPECT_EQ(driver_.Text(kLabelCount), "");
  EXPECT_EQ(find_->GetWindowText(), "账目查找");
}

TEST_F(ComplexFindTest, ATabClickShowsOnePageAndStoresItsIndex) {
  // Starts at 1 and ends at 0 because the find opens on tab 0: this way each click really changes
  // the selection.
  const struct {
    int tab;
    std::vector<bool> shown;
  } kCases[] = {{1, {false, true, false}}, {2, {false, false, true}}, {0, {true, false, false}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(driver_.ClickTab(kTabCtrl, c.tab));
    EXPECT_EQ(View()->cur_tab_idx, c.tab);
    EXPECT_EQ(ShownPages(), c.shown);
  }
}

TEST_F(ComplexFindTest, ResultsAndConditionsEnableTheCommandsAndShowTheCount) {
  // Changes the tab in the record instead of by a click, so the control has to follow the record.
  // The comparison shows as its plain signed number, hence -12 in the exclude list.
  ChangeView([](View_ComplexFind& view) {
    view.cur_tab_idx = 1;
    view.vec_result.resize(2);
    view.vec_con_include = {Condition("账目", "金额", 3, "100")};
    view.vec_con_exclude = {Condition("账目", "备注", -12, "午餐")};
  });
  EXPECT_TRUE(driver_.Enabled(kButtonSearch));
  EXPECT_TRUE(driver_.Enabled(kButtonResultCommand));
  EXPECT_EQ(driver_.Text(kLabelCount), "总共找到符合条件的记录2张");
  EXPECT_EQ(driver_.CurSel(kTabCtrl), 1);
  EXPECT_EQ(ShownPages(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Row(kListInclude, 0, 4), (Strings{"账目", "金额", "3", "100"}));
  EXPECT_EQ(Row(kListExclude, 0, 4), (Strings{"账目", "备注", "-12", "午餐"}));
  // Only the results are emptied. The command button depends on them alone and goes off, and the
  // old count is blanked rather than left standing.
  ChangeView([](View_ComplexFind& view) { view.vec_result.clear(); });
  EXPECT_FALSE(driver_.Enabled(kButtonResultCommand));
  EXPECT_EQ(driver_.Text(kLabelCount), "");
}

TEST_F(ComplexFindTest, RowsAreAddedAndNeverRemoved) {
  ChangeView([](View_ComplexFind& view) {
    view.vec_con_include = {Condition("a", "f1", 1, "v1"), Condition("b", "f2", 2, "v2"),
                            Condition("c", "f3", 3, "v3")};
  });
  ASSERT_EQ(Rows(kListInclude), 3);
  // One condition after three: row 0 is overwritten with "d", while rows 1 and 2 keep their old
  // texts, so the count stays 3.
  ChangeView([](View_ComplexFind& view) { view.vec_con_include = {Condition("d", "f4", 4, "v4")}; });
  EXPECT_EQ(Rows(kListInclude), 3);
  EXPECT_EQ(Row(kListInclude, 0, 4), (Strings{"d", "f4", "4", "v4"}));
  EXPECT_EQ(Row(kListInclude, 2, 4), (Strings{"c", "f3", "3", "v3"}));
  // An empty vector touches no row at all. The exclude list never got a condition and stays at 0,
  // which shows that the two lists are filled separately.
  ChangeView([](View_ComplexFind& view) { view.vec_con_include.clear(); });
  EXPECT_EQ(Rows(kListInclude), 3);
  EXPECT_EQ(Rows(kListExclude), 0);
}

TEST_F(ComplexFindTest, TypeRowsShowTheirSelection) {
  ChangeView([](View_ComplexFind& view) {
    // resize adds cleared entries, so row 0 starts unselected and only row 1 gets its check mark.
    view.vec_type.resize(2);
    std::snprintf(view.vec_type[0].description, sizeof view.vec_type[0].description, "%s", "收入");
    std::snprintf(view.vec_type[1].description, sizeof view.vec_type[1].description, "%s", "支出");
    view.vec_type[1].b_selected = true;
  });
  auto* list = static_cast<ui::CUiListView*>(driver_.Find(kListType));
  ASSERT_EQ(list->GetItemCount(), 2);
  EXPECT_EQ(Row(kListType, 1, 1), Strings{"支出"});
  EXPECT_FALSE(list->GetCheck(0));
  EXPECT_TRUE(list->GetCheck(1));
  // The type list follows the same rule as the condition lists: a shorter vector leaves the
  // surplus row in place.
  ChangeView([](View_ComplexFind& view) { view.vec_type.resize(1); });
  EXPECT_EQ(list->GetItemCount(), 2);
}

TEST_F(ComplexFindTest, ASecondFetchKeepsThreeTabs) {
  gui_data_test::TestList other;
  // A second listener on the same item asks for the record again while the find is open. Labels
  // appended twice would show here as six tabs.
  Fetch<View_ComplexFind>(&other, kView);
  ChangeView([](View_ComplexFind&) {});
  EXPECT_EQ(driver_.Items(kTabCtrl), (Strings{"数据类型", "包含条件", "排除条件"}));
  // `other` is a local, so its owner must leave the pool before the test returns.
  pool().Unsubscribe(other.owner(), MdClassOf<View_ComplexFind>(), kView);
}

TEST_F(ComplexFindTest, ClosingRemovesEveryListener) {
  const char* kLists[] = {"CDlgPopBRComplexFind::m_ListBillRecord", "CDlgTabFindType::m_ListType",
                          "CDlgTabFindConInclude::m_ListInclude", "CDlgTabFindConExclude::m_ListExclude"};
  // Checks first that the items exist; otherwise the checks after closing would pass even if
  // nothing had ever been subscribed.
  ASSERT_TRUE(pool().HasData(MdClassOf<View_ComplexFind>(), kView));
  for (const char* key : kLists) EXPECT_TRUE(pool().HasData(MdClassOf<ListCtrlInit>(), key)) << key;
  // Destroys the window but keeps the object, so the clean-up is seen to come from OnDestroy. The
  // destructor later finds no window and skips it.
  find_->DestroyWindow();
  EXPECT_FALSE(pool().HasData(MdClassOf<View_ComplexFind>(), kView));
  // Only the result list, the first key, also listens to bill records; all four lists listen to a
  // layout.
  EXPECT_FALSE(pool().HasData(MdClassOf<VEC_BillRecord>(), kLists[0]));
  for (const char* key : kLists) EXPECT_FALSE(pool().HasData(MdClassOf<ListCtrlInit>(), key)) << key;
}

// The layouts come from the pool under each list's state key, so a list with a wrong key would not
// get the columns expected here.
TEST_F(ComplexFindTest, PageListsTakeTheirLayouts) {
  const struct {
    int list;
    const char* key;
    Strings columns;
  } kCases[] = {{kListType, "CDlgTabFindType::m_ListType", {"类型"}},
                {kListInclude, "CDlgTabFindConInclude::m_ListInclude", {"对象", "字段", "比较函数", "值"}},
                {kListExclude, "CDlgTabFindConExclude::m_ListExclude", {"对象", "字段", "比较函数", "值"}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    auto* list = static_cast<CDataListCtrl*>(driver_.Find(c.list));
    ASSERT_NE(list, nullptr);
    // Turning one side into a std::string compares the characters, not the two pointers.
    EXPECT_EQ(list->GetStateKey(), std::string(c.key));
    Strings columns;
    for (int i = 0; i < list->GetColumnCount(); ++i) columns.push_back(list->GetColumnText(i));
    EXPECT_EQ(columns, c.columns);
  }
}

// The condition tabs share the width change among field, comparison and
// value, move 添加到列表 with the right edge and give the list all of it;
// the type tab's list follows the width only.
TEST_F(ComplexFindTest, TabPagesFollowTheirAnchors) {
  ASSERT_TRUE(driver_.ClickTab(kTabCtrl, 1));
  ui::CUiWindow* page = driver_.Find(kListInclude)->GetParent();
  const ui::UiRect at = page->GetWindowRect();
  const auto before = [&](int id) { return driver_.Rect(id); };
  // Measured before the move, since every expectation below is a difference from these positions.
  const ui::UiRect edit = before(1251), combo = before(1260), value = before(1253), add = before(1016),
                   list = before(kListInclude);
  // Makes the page 100 wider and 40 higher.
  page->MoveWindow({0, 0, at.right - at.left + 100, at.bottom - at.top + 40});
  driver_.Flush();
  // A third of the 100, rounded down, is 33: the field box grows by 33, the comparison box starts
  // 33 further right, and the value box ends at the full 100.
  EXPECT_EQ(driver_.Rect(1251).right - driver_.Rect(1251).left, edit.right - edit.left + 33);
  EXPECT_EQ(driver_.Rect(1260).left, combo.left + 33);
  EXPECT_EQ(driver_.Rect(1253).right, value.right + 100);
  EXPECT_EQ(driver_.Rect(1016).left, add.left + 100);
  EXPECT_EQ(driver_.Rect(kListInclude).right, list.right + 100);
  EXPECT_EQ(driver_.Rect(kListInclude).bottom, list.bottom + 40);
  ASSERT_TRUE(driver_.ClickTab(kTabCtrl, 0));
  ui::CUiWindow* type_page = driver_.Find(kListType)->GetParent();
  const ui::UiRect type_list = driver_.Rect(kListType);
  // Reuses the size of the condition page, which works because both pages have the same size.
  type_page->MoveWindow({0, 0, at.right - at.left + 100, at.bottom - at.top + 40});
  driver_.Flush();
  EXPECT_EQ(driver_.Rect(kListType).right, type_list.right + 100);
  // The 40 of extra height leaves this list alone, unlike the list of the condition tab.
  EXPECT_EQ(driver_.Rect(kListType).bottom, type_list.bottom);
}

// Enter and Esc on a tab page's control act on the find, as on its own
// controls: the page stays inside it.
TEST_F(ComplexFindTest, EscapeOnATabPageClosesTheFind) {
  ASSERT_TRUE(driver_.ClickTab(kTabCtrl, 1));
  // Control 1253 is the value box on the condition page, so the key has to travel from the page up
  // to the dialog.
  ASSERT_TRUE(driver_.KeyClick(1253, ui::VK_ESCAPE));
  driver_.Flush();
  EXPECT_FALSE(find_->IsWindowVisible());
  // Showing the find again proves that Esc closed the dialog and did not hide the page inside it.
  find_->ShowWindow(ui::SW_SHOW);
  EXPECT_TRUE(driver_.Visible(kListInclude));
}

// The result list is a bill-record list like any other: it shows the open
// book's records, while the view's results stay empty. Deleting a find
// whose window was live once left its list listening, and opening a book
// then called into the freed list.
TEST_F(ComplexFindTest, TheResultListShowsTheOpenBooksRecords) {
  RegisterListCellCallbacks();  // as the start-up does: the list shows rows through them
  // The find from SetUp is dropped first, so that the new one opens on a book that is already
  // open.
  find_.reset();
  // Two bills one day (86400 seconds) apart.
  OpenBookWith({gui_data_test::TableBill(-1, 1300000000), gui_data_test::TableBill(-2, 1300086400)});
  find_ = std::make_unique<CDlgPopBRComplexFind>(nullptr);
  ASSERT_TRUE(find_->Create(nullptr));
  driver_.SetTarget(find_.get());
  EXPECT_EQ(Rows(1041), 2);
  // The rows come from the bill records of the pool, not from vec_result, so the count label stays
  // empty beside a filled list.
  EXPECT_TRUE(View()->vec_result.empty());
  EXPECT_EQ(driver_.Text(kLabelCount), "");
  // The list has to be gone before the callbacks that draw its cells are cleared.
  find_.reset();
  gui_data::ClearListCallbacks();
}

TEST_F(ComplexFindTest, FormsPassTheLint) {
  // Check returns its complaints as texts, so an empty list is a pass; the form id is printed on
  // failure.
  for (int form : {181, 511, 512, 513}) EXPECT_EQ(ui::UiFormLint::Check(form), Strings{}) << form;
}

}  // namespace
