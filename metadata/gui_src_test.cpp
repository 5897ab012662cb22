// The list and menu definitions of gui_src: the package, the default
// definition of every kind of list, the merge of a stored definition and
// the records' XML form.

#include "md/gui_src.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "md_model/md_enum_text.h"
#include "md_model/md_walk.h"
#include "metadata/gui_src_list_defs.h"
#include "metadata/testing/package_xml.h"

namespace {

using metadata::DefaultListCtrlInit;
using metadata::MergeStoredListCtrlInit;

// The tests use these three callbacks only for their addresses, to tell a kept callback from a
// null one. Nothing here calls them, so their bodies do nothing.
bool TipCallback(int, CDataListCtrl*, int, int, const char*, const void*) { return true; }
void DispCallback(CDataListCtrl*, int, int, void*) {}
void ClickCallback(CDataListCtrl*, int, int, void*) {}

// Reduces a definition to its column names in stored order, so that one comparison of two vectors
// checks the count, the names and the order together.
std::vector<std::string> ColumnNames(const ListCtrlInit& list) {
  std::vector<std::string> names;
  for (const ListColumn_Ex& column : list.vec_col) names.push_back(column.lc.name);
  return names;
}

// Fixes the names, their order and the version of the package, since the types are compared
// position by position. The count is asserted first because the loop then indexes the table up to
// 5.
TEST(GuiSrc, PackageListsItsSixTypesAndTheMenuStates) {
  const char* const names[] = {"ListColumn", "ListColumn_Ex", "ListCtrlInit", "MenuItem", "MenuDefine", "VEC_Menu"};
  EXPECT_STREQ(md_package_gui_src.name, "gui_src");
  EXPECT_EQ(md_package_gui_src.version, 64);
  ASSERT_EQ(md_package_gui_src.class_count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(md_classes_gui_src[i]->name, names[i]);
  const MdClassDef* list = MdClassOf<ListCtrlInit>();
  EXPECT_EQ(list->field_count, 12);  // the three callbacks have no descriptor
  EXPECT_EQ(MdFindFieldDef(list, "func_pop_tip"), nullptr);
  // The flags are compared for equality, so any further flag on these two fields would fail the
  // test too.
  EXPECT_EQ(MdFindFieldDef(list, "style_add")->flags, MD_FLAG_UNSIGNED);
  EXPECT_EQ(MdFindFieldDef(MdClassOf<MenuItem>(), "menu_id")->flags, MD_FLAG_UNSIGNED);
  // The states are bits: 17 is 16 + 1, so it gives two names joined by " | ". The next line goes
  // the other way, where two names read as 8 + 2 = 10.
  EXPECT_EQ(MdEnumValueToText(&md_enum_MenuState, 17), "MS_GRAY | MS_SEPARATOR");
  EXPECT_EQ(MdEnumTextToValue(&md_enum_MenuState, "MS_CHECK | MS_IMAGE"), 10);
}

// Walks one row of expectations for every kind from 0 to 26. A kind with an empty column list is
// still a valid definition: it gets its name and styles, and both column vectors stay empty.
TEST(GuiSrc, DefaultColumnsOfEveryListKind) {
  const std::vector<std::string> bill = {"time", "acc", "person", "project", "bill_type", "income", "money", "comment"};
  const std::vector<std::string> sums = {"time", "income", "expense", "balance", "expense_cnt"};
  // What differs between the kinds. Settings with one common value, such as style_remove and the
  // two false flags, are checked in the loop instead.
  struct Case {
    int kind;
    std::vector<std::string> columns;
    bool auto_range;
    int32_t style_add;
    int32_t ex_style;
    const char* disp_info;
  };
  const Case cases[] = {
      {0, {}, false, 0, 33, ""},
      {1, bill, true, 0, 33, "list_disp_info_bill_record"},
      {2, bill, true, 0, 33, "list_disp_info_bill_record"},
      {3, bill, true, 0, 33, "list_disp_info_bill_record"},
      {4, bill, true, 0, 33, "list_disp_info_bill_record"},
      {5, bill, true, 0, 33, "list_disp_info_bill_record"},
      {6, bill, true, 0, 33, "list_disp_info_bill_record"},
      {7, bill, true, 0, 33, "list_disp_info_bill_record"},
      {8, sums, true, 0, 33, "list_disp_info_sum_day"},
      {9, sums, true, 0, 33, "list_disp_info_sum_month"},
      {10, sums, true, 0, 33, "list_disp_info_sum_quarter"},
      {11, sums, true, 0, 33, "list_disp_info_sum_half_year"},
      {12, sums, true, 0, 33, "list_disp_info_sum_year"},
      {13, {"caption", "data"}, false, 0, 33, ""},
      {14, {"dl"}, false, 0, 33, ""},
      {15, {"field"}, false, 0, 33, ""},
      {16, {"period", "period_ass", "work_from", "work_to"}, true, 0, 33, ""},
      {17, {"exclude_from", "exclude_to"}, true, 0, 33, ""},
      {18, {"point_time", "point_excuted", "bill_record_id"}, true, 0, 33, "list_disp_info_bra_point"},
      {19,
       {"id", "name", "comment", "is_admin", "is_net_user", "right", "creator", "t_create", "modifier", "t_modify"},
       false,
       0,
       33,
       ""},
      {20, {}, false, 0, 33, ""},
      {21, {"name", "comment", "creator", "t_create", "last_modify", "t_last_modify"}, true, 0, 33, ""},
      {22,
       {"person", "name", "image", "init_money", "balance", "income", "expense", "transfer", "comment"},
       true,
       0,
       33,
       ""},
      {23,
       {"name", "billbook", "person", "accounting_acc", "project", "bill_type", "money", "comment"},
       true,
       4,
       33,
       "list_disp_info_br_automation"},
      {24, {"type"}, true, 4, 37, ""},
      {25, {"object", "field", "compare", "value"}, true, 0, 33, ""},
      {26, {}, false, 0, 33, ""},
  };
  // The trace names the kind in each failure message, as all the rows run through the same checks.
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    ListCtrlInit list;
    DefaultListCtrlInit(c.kind, "Dlg::m_List", &list);
    EXPECT_STREQ(list.name, "Dlg::m_List");
    EXPECT_EQ(ColumnNames(list), c.columns);
    EXPECT_EQ(list.b_auto_range, c.auto_range);
    EXPECT_EQ(list.style_add, c.style_add);
    EXPECT_EQ(list.style_remove, 0);
    EXPECT_EQ(list.ex_style, c.ex_style);
    EXPECT_FALSE(list.b_pop_tip);
    EXPECT_FALSE(list.b_auto_sort);
    EXPECT_STREQ(list.sz_func_disp_info, c.disp_info);
    // Kinds 1 to 7 share one tip function and one column click function. For the other kinds both
    // names must be empty texts.
    const bool bills = c.kind >= 1 && c.kind <= 7;
    EXPECT_STREQ(list.sz_func_pop_tip, bills ? "on_br_list_pop_tip" : "");
    EXPECT_STREQ(list.sz_func_colum_click, bills ? "act_col_click_bill_record" : "");
    // A default definition carries its callbacks as names only. The pointer stays null until other
    // code sets it, as the merge test does by hand.
    EXPECT_EQ(list.func_disp_info, nullptr);
    // Visible columns are held by caption, not by column name, and by default they are all the
    // columns in the same order. The sizes are asserted first so that the loop cannot index past
    // the shorter vector.
    ASSERT_EQ(list.vec_visible_col.size(), list.vec_col.size());
    for (size_t i = 0; i < list.vec_col.size(); ++i) EXPECT_EQ(list.vec_visible_col[i], list.vec_col[i].lc.caption);
  }
}

TEST(GuiSrc, DefaultColumnValuesFollowTheirList) {
  ListCtrlInit bills;
  DefaultListCtrlInit(1, "CDlgAddBillRecordSingle::m_ListBillRecord", &bills);
  EXPECT_STREQ(bills.sz_func_pop_tip, "on_br_list_pop_tip");
  EXPECT_STREQ(bills.sz_func_colum_click, "act_col_click_bill_record");
  // The index of a column is a value of its own and not its position in vec_col: "person" stands
  // at position 2 but has index 6, and the columns after it up to "money" have 2 to 5.
  const int32_t indexes[] = {0, 1, 6, 2, 3, 4, 5, 7};
  for (size_t i = 0; i < 8; ++i) {
    const ListColumn& column = bills.vec_col[i].lc;
    EXPECT_EQ(column.index, indexes[i]);
    EXPECT_EQ(column.format, 1);
    EXPECT_EQ(column.width, 80);
    EXPECT_EQ(column.min_width, 80);
    EXPECT_EQ(column.max_width, 0);
    // The rates of a list need not add up to 100: here they give 7 * 10 + 20 = 90, while the two
    // columns of kind 13 below must make exactly 100.
    EXPECT_EQ(column.width_rate, i == 7 ? 20 : 10);
    EXPECT_FALSE(column.b_sort_up);
  }
  EXPECT_STREQ(bills.vec_col[2].lc.caption, "人员");
  ListCtrlInit field;
  DefaultListCtrlInit(15, "CDlgPopFieldSel::m_ListField", &field);
  EXPECT_EQ(field.vec_col[0].lc.width, 250);
  EXPECT_EQ(field.vec_col[0].lc.width_rate, 100);
  ListCtrlInit tip;
  DefaultListCtrlInit(13, "CDlgPopTip::m_ListPop", &tip);
  // A column may have an empty caption; it still has its name, format and width rate.
  EXPECT_STREQ(tip.vec_col[1].lc.caption, "");
  EXPECT_EQ(tip.vec_col[1].lc.format, 1);
  EXPECT_EQ(tip.vec_col[0].lc.width_rate + tip.vec_col[1].lc.width_rate, 100);
  ListCtrlInit accounts;
  DefaultListCtrlInit(22, "CDlgMgrAccountingAccount::m_ListAcc", &accounts);
  EXPECT_STREQ(accounts.vec_col[7].lc.caption, "转账（入/出");
  ListCtrlInit long_name;
  DefaultListCtrlInit(0, std::string(80, 'n').c_str(), &long_name);
  // A name of 80 characters is cut to 63 and still ends with a terminator, so two long names that
  // differ only after that point become equal.
  EXPECT_EQ(std::strlen(long_name.name), 63u);
}

// Shows which side wins in a merge. The stored columns are kept, in their own order, if they have
// the same names as the defaults; otherwise all the default columns replace them and the result is
// true. Other settings and the visible captions come from the stored side, the callbacks and their
// names from the defaults.
TEST(GuiSrc, StoredDefinitionsMergeWithTheDefaults) {
  ListCtrlInit defaults;
  DefaultListCtrlInit(1, "CDlgRecentlyBillRecord::m_ListBillRecord", &defaults);
  defaults.func_pop_tip = &TipCallback;
  defaults.func_disp_info = &DispCallback;
  defaults.func_colum_click = &ClickCallback;
  const std::vector<std::string> default_names = ColumnNames(defaults);

  // The edits are lambdas without captures, so they convert to a plain function pointer. The
  // member replaced is both the expected return value and the choice of the expected columns.
  struct Case {
    const char* what;
    void (*edit)(ListCtrlInit*);
    bool replaced;
  };
  // The last case keeps the count at eight and uses only known names, so comparing counts or
  // looking up each stored name is not enough to detect it.
  const Case cases[] = {
      {"as stored", [](ListCtrlInit*) {}, false},
      {"reordered", [](ListCtrlInit* s) { std::swap(s->vec_col[0], s->vec_col[7]); }, false},
      {"a column missing", [](ListCtrlInit* s) { s->vec_col.pop_back(); }, true},
      {"an extra column", [](ListCtrlInit* s) { s->vec_col.push_back(s->vec_col[0]); }, true},
      {"a column renamed", [](ListCtrlInit* s) { std::strcpy(s->vec_col[3].lc.name, "prj"); }, true},
      {"a column twice, another missing", [](ListCtrlInit* s) { s->vec_col[7] = s->vec_col[0]; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh copy of the defaults, so no edit carries over to the next one.
    ListCtrlInit stored = defaults;
    stored.func_pop_tip = nullptr;  // as read from a file
    stored.func_disp_info = nullptr;
    stored.func_colum_click = nullptr;
    // An outdated function name must give way to the default one, whereas the next two settings
    // must survive the merge.
    std::strcpy(stored.sz_func_disp_info, "old_name");
    stored.style_remove = 8;
    stored.b_pop_tip = true;
    stored.vec_col[1].lc.width = 123;
    // The second caption belongs to no column. The merge must keep it, as it passes the visible
    // captions on without filtering them.
    stored.vec_visible_col = {"备注", "no such caption"};
    // The edits touch vec_col alone, so the checks below on the other members hold for every case.
    c.edit(&stored);

    ListCtrlInit merged;
    EXPECT_EQ(MergeStoredListCtrlInit(defaults, stored, &merged), c.replaced);
    // For the reordered case this expects the stored order, with "comment" first and "time" last,
    // and not the order of the defaults.
    EXPECT_EQ(ColumnNames(merged), c.replaced ? default_names : ColumnNames(stored));
    EXPECT_EQ(merged.vec_visible_col, stored.vec_visible_col);
    EXPECT_EQ(merged.style_remove, 8);
    EXPECT_TRUE(merged.b_pop_tip);
    EXPECT_EQ(merged.func_pop_tip, &TipCallback);
    EXPECT_EQ(merged.func_disp_info, &DispCallback);
    EXPECT_EQ(merged.func_colum_click, &ClickCallback);
    EXPECT_STREQ(merged.sz_func_disp_info, "list_disp_info_bill_record");

    // Here the input and the output are one object, so the merge must not overwrite a stored value
    // before it has used it. The columns must equal those of the merge into a separate object.
    ListCtrlInit in_place = stored;  // the output may be the stored definition
    EXPECT_EQ(MergeStoredListCtrlInit(defaults, in_place, &in_place), c.replaced);
    EXPECT_EQ(ColumnNames(in_place), ColumnNames(merged));
  }
}

TEST(GuiSrc, ListDefinitionFromXmlHasNullCallbacksAndKeepsItsVisibleColumns) {
  zel_test::EnsureRegistered({&md_package_gui_src});
  zel_test::EnginePtr engine = zel_test::NewEngine();
  ASSERT_NE(engine, nullptr);
  ListCtrlInit list;
  DefaultListCtrlInit(1, "CDlgPopBRList::m_ListBillRecord", &list);
  list.func_pop_tip = &TipCallback;
  list.func_disp_info = &DispCallback;
  list.func_colum_click = &ClickCallback;
  // Two captions in place of the eight default ones, so a load that rebuilt the list from the
  // columns would be noticed.
  list.vec_visible_col = {"备注", "时间"};
  const std::string text = zel_test::SaveText(engine.get(), MdClassOf<ListCtrlInit>(), &list, kVexoXmlAttributeForm);
  EXPECT_NE(text.find("sz_func_colum_click = \"act_col_click_bill_record\""), std::string::npos) << text;
  // The leading space matters: without it the search would also match inside "sz_func_pop_tip",
  // which is written.
  EXPECT_EQ(text.find(" func_pop_tip"), std::string::npos);
  const auto* read = static_cast<const ListCtrlInit*>(zel_test::LoadText(engine.get(), text));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->func_pop_tip, nullptr);
  EXPECT_EQ(read->func_disp_info, nullptr);
  EXPECT_EQ(read->func_colum_click, nullptr);
  EXPECT_EQ(read->vec_visible_col, list.vec_visible_col);
  EXPECT_EQ(ColumnNames(*read), ColumnNames(list));
  EXPECT_STREQ(read->sz_func_pop_tip, "on_br_list_pop_tip");
}

// Goes through the descriptor's create, assign and destroy, which handle the record as an untyped
// pointer.
TEST(GuiSrc, MenusCopyAndFreeEveryEntry) {
  const MdClassDef* type = MdClassOf<VEC_Menu>();
  auto* menus = static_cast<VEC_Menu*>(type->create());
  ASSERT_NE(menus, nullptr);
  EXPECT_TRUE(menus->vec_menu.empty());
  menus->vec_menu.resize(2);
  menus->vec_menu[1].vec_item.resize(3);
  // A text of 100 characters is too long for the usual in-object buffer of a string, so it has
  // memory of its own that the copy must duplicate.
  menus->vec_menu[1].vec_item[2].image = std::string(100, 'i');
  menus->vec_menu[1].vec_item[2].ms_type = MS_CHECK;
  auto* copy = static_cast<VEC_Menu*>(type->create());
  type->assign(copy, menus);
  // The source goes first, so a copy that shared its vectors or texts would now read freed memory
  // in the checks below.
  type->destroy(menus);
  ASSERT_EQ(copy->vec_menu.size(), 2u);
  EXPECT_EQ(copy->vec_menu[1].vec_item[2].image, std::string(100, 'i'));
  EXPECT_EQ(copy->vec_menu[1].vec_item[2].ms_type, MS_CHECK);
  type->destroy(copy);
}

TEST(GuiSrc, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  zel_test::EnsureRegistered({&md_package_gui_src});
  zel_test::ExpectEveryTypeRoundTrips(md_package_gui_src);
}

}  // namespace
