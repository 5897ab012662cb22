// List layouts: the defaults of each list type with the registered
// callbacks, and their merge with the layouts the user saved.

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/data/list_callback_registry.h"
#include "gui/data/testing/dispatcher_fixture.h"

namespace {

using gui_data_test::DispatcherTest;
using gui_data_test::TestList;

// The name the layout is saved under, and so the key the tests look for in the user's file.
constexpr const char* kBillList = "CDlgAddBillRecordSingle::m_ListBillRecord";
constexpr const char* kUserFile = "acc_data/S/cfg_user_1.xml";

// The callbacks do nothing: the tests compare their addresses only. Two of the same signature are
// needed to tell a right binding from a wrong one.
void DispInfo(CDataListCtrl*, int, int, void*) {}
void SumDispInfo(CDataListCtrl*, int, int, void*) {}
bool PopTip(int, CDataListCtrl*, int, int, const char*, const void*) { return true; }
void ColumnClick(CDataListCtrl*, int, int, void*) {}

std::vector<std::string> Captions(const ListCtrlInit& layout) {
  std::vector<std::string> captions;
  for (const ListColumn_Ex& column : layout.vec_col) captions.push_back(column.lc.caption);
  return captions;
}

// The internal column names, in the layout's order; Captions gives the texts shown to the user
// instead.
std::vector<std::string> Names(const ListCtrlInit& layout) {
  std::vector<std::string> names;
  for (const ListColumn_Ex& column : layout.vec_col) names.push_back(column.lc.name);
  return names;
}

// Logs a user in, since layouts are saved per user, and registers the callbacks that the default
// layouts name.
class ListLayoutTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    // Registered before the first fetch, which looks callbacks up by name and binds null for a
    // name it does not find.
    gui_data::RegisterListDispInfo("list_disp_info_bill_record", &DispInfo);
    gui_data::RegisterListDispInfo("list_disp_info_sum_day", &SumDispInfo);
    gui_data::RegisterListPopTip("on_br_list_pop_tip", &PopTip);
    gui_data::RegisterListColumnClick("act_col_click_bill_record", &ColumnClick);
  }
  void TearDown() override {
    // The registry outlives a test, so it is emptied here to keep these callbacks out of the next
    // one.
    gui_data::ClearListCallbacks();
    DispatcherTest::TearDown();
  }

  // The layout a new list of `type` named `name` gets.
  const ListCtrlInit& LayoutOf(int32_t type, const char* name) {
    lists_.emplace_back(type);
    return *Fetch<ListCtrlInit>(&lists_.back(), name);
  }
  // Changes the saved layout of `name` with `change` and saves it.
  template <class Change>
  void ChangeSaved(const char* name, Change change) {
    // The saved layout is read-only here, so a copy is changed and stored. It has to exist
    // already, so LayoutOf comes first. A failed ASSERT leaves only this helper, not the test that
    // called it.
    const ListCtrlUI* saved = user_->find_list_ctrl_ui(name);
    ASSERT_NE(saved, nullptr);
    ListCtrlInit layout = saved->list_ctr;
    change(&layout);
    ASSERT_TRUE(user_->update_list_ctrl_ui(&layout));
  }

  // A std::list, because adding an element does not move the earlier ones, and their addresses
  // have been handed to Fetch.
  std::list<TestList> lists_;
};

TEST_F(ListLayoutTest, AFreshUserSavesTheBillListsDefaultLayout) {
  const ListCtrlInit& layout = LayoutOf(1, kBillList);
  const std::vector<std::string> captions = {"时间", "账户", "人员", "项目", "科目", "收入", "支出", "备注"};
  EXPECT_EQ(Captions(layout), captions);
  // By default the visible columns are the whole set, in the same order.
  EXPECT_EQ(layout.vec_visible_col, captions);
  EXPECT_EQ(layout.ex_style, 33);
  EXPECT_TRUE(layout.b_auto_range);
  EXPECT_FALSE(layout.b_pop_tip);
  EXPECT_STREQ(layout.sz_func_disp_info, "list_disp_info_bill_record");
  EXPECT_STREQ(layout.sz_func_pop_tip, "on_br_list_pop_tip");
  EXPECT_STREQ(layout.sz_func_colum_click, "act_col_click_bill_record");
  EXPECT_EQ(layout.func_disp_info, &DispInfo);
  EXPECT_EQ(layout.func_pop_tip, &PopTip);
  EXPECT_EQ(layout.func_colum_click, &ColumnClick);

  // Nobody changed the layout, yet it is saved: the fetch stores the defaults when it finds
  // nothing under the name.
  const ListCtrlUI* saved = user_->find_list_ctrl_ui(kBillList);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(Captions(saved->list_ctr), captions);
  ASSERT_EQ(user_->log_out(), 0);
  const std::string file = env_.Read(kUserFile);
  size_t at = file.find(kBillList);
  ASSERT_NE(at, std::string::npos) << file;
  for (const std::string& caption : captions) {  // GBK bytes, in order
    // Each search starts where the previous caption was found, so captions in another order would
    // fail.
    at = file.find(caption, at);
    ASSERT_NE(at, std::string::npos) << caption;
  }
}

// Type 12 shows the case of a callback name that nothing registered: the name stays in the layout
// and the pointer is null. Types 0 and 20 have no columns at all and still get a layout.
TEST_F(ListLayoutTest, EachListTypeGetsTheStylesColumnsAndCallbacksOfItsKind) {
  const struct {
    int32_t type;
    int32_t ex_style;
    uint32_t style_add;
    size_t columns;
    const char* disp_info;
    ListDispInfoFn disp_info_fn;
  } kCases[] = {
      {3, 33, 0, 8, "list_disp_info_bill_record", &DispInfo},
      {8, 33, 0, 5, "list_disp_info_sum_day", &SumDispInfo},
      {12, 33, 0, 5, "list_disp_info_sum_year", nullptr},  // registered by no page
      {19, 33, 0, 10, "", nullptr},
      {20, 33, 0, 0, "", nullptr},
      {23, 33, 4, 8, "list_disp_info_br_automation", nullptr},
      {24, 37, 4, 1, "", nullptr},
      {0, 33, 0, 0, "", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    // The name must differ per type, because the first fetch saves a layout under it; a shared
    // name would merge one type's defaults with the layout saved for another.
    const std::string name = "CDlgList::m_list" + std::to_string(c.type);
    const ListCtrlInit& layout = LayoutOf(c.type, name.c_str());
    EXPECT_STREQ(layout.name, name.c_str());
    EXPECT_EQ(layout.ex_style, c.ex_style);
    EXPECT_EQ(layout.style_add, c.style_add);
    EXPECT_EQ(layout.vec_col.size(), c.columns);
    EXPECT_STREQ(layout.sz_func_disp_info, c.disp_info);
    EXPECT_EQ(layout.func_disp_info, c.disp_info_fn);
    // Type 3 is a bill list and has both names, so the checks below do not apply to it.
    if (c.type == 3) continue;
    // Only the bill lists have a pop-tip and a column-click callback.
    EXPECT_STREQ(layout.sz_func_pop_tip, "");
    EXPECT_STREQ(layout.sz_func_colum_click, "");
    EXPECT_EQ(layout.func_pop_tip, nullptr);
    EXPECT_EQ(layout.func_colum_click, nullptr);
    EXPECT_NE(user_->find_list_ctrl_ui(name.c_str()), nullptr);  // saved, columns or not
  }
}

TEST_F(ListLayoutTest, ASavedLayoutWithTheDefaultColumnsReorderedIsKept) {
  LayoutOf(1, kBillList);
  ChangeSaved(kBillList, [](ListCtrlInit* layout) {
    // Swaps the first column, time, with the last, comment; the set of columns stays the same.
    std::swap(layout->vec_col[0], layout->vec_col[7]);
    layout->vec_col[0].lc.width = 200;
    layout->vec_visible_col = {"备注", "时间"};
    layout->b_auto_sort = true;
  });
  // Logging out and in again takes the changed layout through the user's file, so the test also
  // covers writing and reading it.
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  // Taken after the login and before the fetch, so a difference later can only come from the
  // fetch.
  const std::string before = env_.Read(kUserFile);
  ASSERT_NE(before.find("comment"), std::string::npos);

  const ListCtrlInit& layout = LayoutOf(1, kBillList);
  EXPECT_EQ(Names(layout).front(), "comment");
  EXPECT_EQ(Names(layout).back(), "time");
  EXPECT_EQ(layout.vec_col[0].lc.width, 200);
  EXPECT_EQ(layout.vec_visible_col, (std::vector<std::string>{"备注", "时间"}));
  EXPECT_TRUE(layout.b_auto_sort);
  EXPECT_EQ(layout.func_disp_info, &DispInfo);
  // The merge must report no change here; otherwise the fetch would save the layout once more.
  EXPECT_EQ(env_.Read(kUserFile), before);  // not saved again
}

TEST_F(ListLayoutTest, ASavedLayoutThatNoLongerFitsGetsTheDefaultColumnsBack) {
  // The first case leaves 7 columns of 8. The second keeps all 8 but renames one, so comparing the
  // number of columns alone would miss it.
  const struct {
    const char* what;
    void (*change)(ListCtrlInit*);
  } kCases[] = {
      {"a column fewer", [](ListCtrlInit* layout) { layout->vec_col.pop_back(); }},
      {"an unknown column", [](ListCtrlInit* layout) { zel_test::SetText(layout->vec_col[1].lc.name, "balance"); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("CDlgList::") + c.what;
    LayoutOf(1, name.c_str());
    ChangeSaved(name.c_str(), [&c](ListCtrlInit* layout) {
      c.change(layout);
      // Set along with the damage to show that only the columns are reset: the visible columns and
      // the style must come through.
      layout->vec_visible_col = {"时间"};
      layout->ex_style = 1;
    });
    // Read after the damaged layout was saved, so the comparison at the end sees only what the
    // fetch writes.
    const std::string before = env_.Read(kUserFile);

    const ListCtrlInit& layout = LayoutOf(1, name.c_str());
    // The whole default set is back in its default order, not just the column that was missing or
    // renamed.
    EXPECT_EQ(Names(layout), (std::vector<std::string>{"time", "acc", "person", "project", "bill_type", "income",
                                                       "money", "comment"}));
    EXPECT_EQ(layout.vec_visible_col, std::vector<std::string>{"时间"});
    EXPECT_EQ(layout.ex_style, 1);
    const ListCtrlUI* saved = user_->find_list_ctrl_ui(name.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(Names(saved->list_ctr), Names(layout));  // saved again
    EXPECT_EQ(saved->list_ctr.vec_visible_col, std::vector<std::string>{"时间"});
    EXPECT_NE(env_.Read(kUserFile), before);  // rewritten
  }
}

// Stores three kinds of wrong name: one registered for another callback, an empty one and an
// unknown one. The defaults must win over all three, in the names as well as in the bound
// functions.
TEST_F(ListLayoutTest, ASavedLayoutGetsTheProgramsCallbacksWhateverItsNames) {
  LayoutOf(1, kBillList);
  ChangeSaved(kBillList, [](ListCtrlInit* layout) {
    // This name is registered, so binding by the saved name would give SumDispInfo, a wrong
    // function rather than a null one.
    zel_test::SetText(layout->sz_func_disp_info, "list_disp_info_sum_day");
    zel_test::SetText(layout->sz_func_pop_tip, "");
    zel_test::SetText(layout->sz_func_colum_click, "other");
  });
  const ListCtrlInit& layout = LayoutOf(1, kBillList);
  EXPECT_STREQ(layout.sz_func_disp_info, "list_disp_info_bill_record");
  EXPECT_STREQ(layout.sz_func_pop_tip, "on_br_list_pop_tip");
  EXPECT_STREQ(layout.sz_func_colum_click, "act_col_click_bill_record");
  EXPECT_EQ(layout.func_disp_info, &DispInfo);
  EXPECT_EQ(layout.func_pop_tip, &PopTip);
  EXPECT_EQ(layout.func_colum_click, &ColumnClick);
}

}  // namespace
