// A refill keeps the selection on the records the user chose, by id.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/testing/list_test_page.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using gui_test::kListId;
using Ids = std::vector<int32_t>;
using Rows = std::vector<int>;

// A refill of the list: the records shown before, the rows chosen among
// them, the records after, the rows the list then selects and how many
// LVN_ITEMCHANGED the page gets from the refill.
struct RefillCase {
  const char* what;
  Ids before;
  Rows chosen;
  Ids after;
  Rows selected;
  int heard;
};

// Cells of the owner-data list: its rows' ids.
void IdCell(CDataListCtrl* list, int row, int, void* request) {
  auto* info = static_cast<ui::UiNmLvDispInfo*>(request);
  if (info->item.text != nullptr && info->item.text_max > 0)
    std::snprintf(info->item.text, static_cast<size_t>(info->item.text_max), "%d", list->GetRowId(row));
}

class DataListSelectionTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    auto columns = gui_test::MakeColumns({"id"});
    list().SetColumns(columns.data(), static_cast<int>(columns.size()));
    list().SetDispInfoCallback(&IdCell);
  }
  void TearDown() override { page_.DestroyWindow(); }

  CDataListCtrl& list() { return page_.list; }
  // The rows of an owner-data list shown again as `ids`.
  void Refill(const Ids& ids) {
    list().BeginRefill();
    list().SetItemCount(static_cast<int>(ids.size()));
    list().EndRefill(ids);
  }
  int ChangesHeard() {
    return static_cast<int>(std::count(page_.codes.begin(), page_.codes.end(), ui::LVN_ITEMCHANGED));
  }

  ui::CUiTestDriver driver_;
  gui_test::CListTestPage page_;
};

TEST_F(DataListSelectionTest, ARefillSelectsTheRowsOfTheRecordsChosenBefore) {
  const RefillCase cases[] = {
      {"the chosen record deleted: none selected", {1, 2, 3}, {1}, {1, 3}, {}, 1},
      {"a record added above: the selection moves down", {1, 2, 3}, {1}, {4, 1, 2, 3}, {2}, 1},
      {"the rows sorted the other way", {1, 2, 3}, {0}, {3, 2, 1}, {2}, 1},
      {"the same rows again: nobody told", {1, 2, 3}, {0, 2}, {1, 2, 3}, {0, 2}, 0},
      {"the list shrinks under the selection", {1, 2, 3}, {2}, {3}, {0}, 1},
      {"nothing chosen stays so", {1, 2, 3}, {}, {2}, {}, 0},
      {"one of two chosen deleted", {1, 2, 3}, {0, 1}, {2, 3}, {0}, 1},
  };
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.what);
    Refill(c.before);
    list().SetItemState(-1, 0, ui::LVIS_SELECTED);
    ASSERT_TRUE(c.chosen.empty() || driver_.SelectRows(kListId, c.chosen));
    page_.codes.clear();
    Refill(c.after);
    EXPECT_EQ(driver_.SelectedRows(kListId), c.selected);
    EXPECT_EQ(ChangesHeard(), c.heard);
  }
}

TEST_F(DataListSelectionTest, TheFocusFollowsItsRecordAndLeavesADeletedOne) {
  Refill({1, 2, 3});
  ASSERT_TRUE(driver_.SelectRows(kListId, {1}));
  Refill({9, 1, 2, 3});
  EXPECT_EQ(list().GetNextItem(-1, ui::LVNI_FOCUSED), 2);
  Refill({9, 1, 3});
  EXPECT_EQ(list().GetNextItem(-1, ui::LVNI_FOCUSED), -1);
}

// Stored rows past the records a filler wrote stay until the page trims
// them: they stand for no record, so the selection never stays on one.
TEST_F(DataListSelectionTest, StoredRowsPastTheIdsShowNoRecord) {
  CDataListCtrl stored("CListTestPage::m_Stored", 23, 22);
  ASSERT_TRUE(stored.CreateAsItem(&page_, 1042, {8, 210, 308, 290}, ui::WS_VISIBLE));
  auto columns = gui_test::MakeColumns({"id"});
  stored.SetColumns(columns.data(), static_cast<int>(columns.size()));
  const auto write = [&stored](const Ids& ids) {
    stored.BeginRefill();
    for (size_t row = 0; row < ids.size(); ++row) {
      if (stored.GetItemCount() <= static_cast<int>(row)) stored.InsertItem(static_cast<int>(row), "");
      stored.SetItemText(static_cast<int>(row), 0, std::to_string(ids[row]).c_str());
    }
    stored.EndRefill(ids);
  };
  write({1, 2, 3});
  stored.SetItemState(2, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
  write({1, 3});
  EXPECT_EQ(stored.GetSelectedIds(), Ids{3});
  EXPECT_EQ(stored.GetNextItem(-1, ui::LVNI_SELECTED), 1);
  EXPECT_EQ(stored.GetItemState(2, ui::LVIS_SELECTED), 0u);
  stored.DestroyWindow();
}

// A list drawn on demand reads its ids from its data, which, as a pool
// item's, has changed by the time the refill begins: the selection must
// stay on the records chosen, not on the rows, and a refill with nothing
// chosen reads no id at all.
Ids g_data;   // the records the list drawn on demand shows
int g_reads;  // how often the list asked where their ids are
ListRowIds DataIds(CDataListCtrl*) {
  ++g_reads;
  return ListRowIds{reinterpret_cast<const char*>(g_data.data()), sizeof(int32_t), g_data.size()};
}

TEST_F(DataListSelectionTest, AListReadingItsIdsFromChangedDataKeepsTheChosenRecords) {
  const auto refill = [this](const Ids& ids) {
    g_data = ids;  // the data changes first, then the list hears of it
    g_reads = 0;
    list().BeginRefill();
    list().SetItemCount(static_cast<int>(ids.size()));
    list().EndRefill(&DataIds);
  };
  const RefillCase cases[] = {
      {"the chosen record deleted: none selected", {1, 2, 3}, {1}, {1, 3}, {}, 1},
      {"a record added above: the selection moves down", {1, 2, 3}, {1}, {4, 1, 2, 3}, {2}, 1},
      {"the rows sorted the other way", {1, 2, 3}, {0, 1}, {3, 2, 1}, {1, 2}, 1},
      {"the same rows again: nobody told", {1, 2, 3}, {0, 2}, {1, 2, 3}, {0, 2}, 0},
  };
  for (const RefillCase& c : cases) {
    SCOPED_TRACE(c.what);
    refill(c.before);
    list().SetItemState(-1, 0, ui::LVIS_SELECTED);
    ASSERT_TRUE(driver_.SelectRows(kListId, c.chosen));
    page_.codes.clear();
    refill(c.after);
    EXPECT_EQ(driver_.SelectedRows(kListId), c.selected);
    EXPECT_EQ(ChangesHeard(), c.heard);
    EXPECT_EQ(list().GetSelectedIds().size(), c.selected.size());
  }

  refill({1, 2, 3});
  ASSERT_TRUE(driver_.SelectRows(kListId, {1}));
  refill({9, 1, 2, 3});
  EXPECT_EQ(list().GetNextItem(-1, ui::LVNI_FOCUSED), 2) << "the focus follows its record";
  EXPECT_EQ(list().GetSelectedIds(), Ids{2});

  list().SetItemState(-1, 0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
  refill({5, 6, 7});
  EXPECT_EQ(g_reads, 0) << "nothing chosen: no id read";
  EXPECT_TRUE(driver_.SelectedRows(kListId).empty());
}

}  // namespace
