// The page groups of accounting_gui: the package, the tabs of the
// navigation codes and entity pages, and opening a tab in a group.

#include "md/accounting_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "md_model/md_walk.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "metadata/testing/package_xml.h"

namespace {

using metadata::EntityPageTab;
using metadata::kNavAccountingGroup;
using metadata::NavCodeTab;
using metadata::NavEntityKind;
using metadata::OpenPanelTab;

// Captions are compared because they are readable in every case, whereas the name of an entity tab
// is a key such as "#35:2".
std::vector<std::string> TabCaptions(const PanelGroup& group) {
  std::vector<std::string> captions;
  for (const PanelTab& tab : group.vec_tab) captions.push_back(tab.caption);
  return captions;
}

TEST(AccountingGui, PackageListsItsThreeTypesWithoutTheWindowMembers) {
  EXPECT_STREQ(md_package_accounting_gui.name, "accounting_gui");
  EXPECT_EQ(md_package_accounting_gui.version, 64);
  ASSERT_EQ(md_package_accounting_gui.class_count, 3);
  EXPECT_STREQ(md_classes_accounting_gui[0]->name, "PanelTab");
  EXPECT_STREQ(md_classes_accounting_gui[1]->name, "PanelGroup");
  EXPECT_STREQ(md_classes_accounting_gui[2]->name, "VEC_PanelGroup");
  EXPECT_EQ(MdClassOf<PanelTab>()->field_count, 13);
  EXPECT_EQ(MdClassOf<PanelGroup>()->field_count, 3);
  // The lookup goes by the exact name stored in the descriptor, so the spelling here has to match
  // it letter for letter.
  EXPECT_NE(MdFindFieldDef(MdClassOf<PanelTab>(), "backgroud_color"), nullptr);
}

TEST(AccountingGui, TabsOfTheNavigationCodesAndEntityPages) {
  struct Case {
    int code;
    const char* title;
    int32_t dlg_type;
    int32_t assign_et_id;
    int32_t priority;
  };
  // Codes -91 and -90 yield identical tabs, name included, so opening one after the other in a
  // group reuses the same tab.
  const Case codes[] = {{-91, "记账", 1, 0, 99},        {-90, "记账", 1, 0, 99},        {-88, "快速统计", 33, 0, 100},
                        {-87, "功能导航", 55, 0, 0},    {-86, "账户管理", 10, 0, 101},  {-85, "人员管理", 11, 0, 102},
                        {-84, "收入类别", 13, 64, 103}, {-83, "支出类别", 13, 65, 104}, {-82, "项目管理", 16, 0, 105},
                        {-77, "自动记账", 3, 0, 106}};
  for (const Case& c : codes) {
    SCOPED_TRACE(c.code);
    PanelTab tab;
    ASSERT_TRUE(NavCodeTab(c.code, &tab));
    EXPECT_STREQ(tab.name, c.title);
    EXPECT_STREQ(tab.caption, c.title);
    EXPECT_EQ(tab.dlg_type, c.dlg_type);
    EXPECT_EQ(tab.assign_et_id, c.assign_et_id);
    EXPECT_EQ(tab.priority, c.priority);
    EXPECT_EQ(tab.b_fixed_pos_front, c.code == -87);
    EXPECT_TRUE(tab.b_show);
  }
  PanelTab untouched;
  // -89 and -81 lie between the lowest and highest codes of the table but have no row in it; 0 and
  // 5 lie outside.
  for (int code : {-89, -81, 0, 5}) EXPECT_FALSE(NavCodeTab(code, &untouched)) << code;

  PanelTab tab;
  EntityPageTab(NavEntityKind::kBillType, "工资", 12, 64, &tab);
  EXPECT_STREQ(tab.caption, "收入-工资");
  EXPECT_STREQ(tab.name, "#36:12");  // known by page kind and id
  EXPECT_EQ(tab.dlg_type, 36);
  EXPECT_EQ(tab.assign_et_id, 12);
  EXPECT_EQ(tab.priority, 1002);
  // Reuses the tab of the previous case, which works because filling a tab starts by resetting it.
  // Kind 65 takes the expense branch, as would any value but 64.
  EntityPageTab(NavEntityKind::kBillType, "房租", 13, 65, &tab);
  EXPECT_STREQ(tab.caption, "支出-房租");
  EntityPageTab(NavEntityKind::kRule, "月租", 4, 0, &tab);
  EXPECT_STREQ(tab.caption, "自动记账-月租");
  EXPECT_EQ(tab.dlg_type, 39);
  // A title is cut to 31 bytes, on a whole character.
  EntityPageTab(NavEntityKind::kAccount, "招商银行信用卡招商银行信用卡", 3, 0, &tab);
  // The expected lengths imply two bytes per Chinese character: the prefix takes 5 bytes and 13
  // characters take 26, which is 31. The 14th would need 33.
  EXPECT_STREQ(tab.caption, "账户-招商银行信用卡招商银行信用");
  EXPECT_EQ(std::string(tab.caption).size(), 31u);
  // The extra letter shifts the boundary: 6 bytes plus 12 characters make 30, and the next
  // character would need bytes 31 and 32, so it is dropped whole.
  EntityPageTab(NavEntityKind::kAccount, "a招商银行信用卡招商银行信用卡", 3, 0, &tab);
  EXPECT_EQ(std::string(tab.caption), "账户-a招商银行信用卡招商银行信");  // 30 bytes
}

TEST(AccountingGui, OpeningTabsReusesThemAndKeepsThemInPriorityOrder) {
  PanelTab nav;
  PanelTab stats;
  PanelTab entry;
  PanelTab account;
  PanelTab back;
  ASSERT_TRUE(NavCodeTab(-87, &nav));
  ASSERT_TRUE(NavCodeTab(-88, &stats));
  ASSERT_TRUE(NavCodeTab(-91, &entry));
  EntityPageTab(NavEntityKind::kAccount, "现金", 2, 0, &account);
  EntityPageTab(NavEntityKind::kPerson, "张三", 5, 0, &back);
  back.b_fixed_pos_back = true;
  // By number alone this tab would come ahead of the statistics tab at 100, so its last place can
  // only be due to the back flag.
  back.priority = -5;
  nav.priority = 5000;  // the front flag wins over any priority

  VEC_PanelGroup groups;
  std::strcpy(groups.hot_pane, "other");
  // The existing groups must be in byte order for the search. "nav_accounting" sorts between these
  // two names, hence index 1 in the checks.
  groups.vec_pane_group.resize(2);
  std::strcpy(groups.vec_pane_group[0].name, "a_first");
  std::strcpy(groups.vec_pane_group[1].name, "z_last");

  struct Step {
    const PanelTab* tab;
    std::vector<std::string> names;
  };
  // The effective order is front-fixed, then 99, 100 and 1000, then back-fixed. The fifth step
  // reopens the account tab and expects an unchanged list.
  const Step steps[] = {
      {&account, {"账户-现金"}},
      {&back, {"账户-现金", "人员-张三"}},
      {&stats, {"快速统计", "账户-现金", "人员-张三"}},
      {&nav, {"功能导航", "快速统计", "账户-现金", "人员-张三"}},
      {&account, {"功能导航", "快速统计", "账户-现金", "人员-张三"}},
      {&entry, {"功能导航", "记账", "快速统计", "账户-现金", "人员-张三"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tab->name);
    OpenPanelTab(&groups, kNavAccountingGroup, *step.tab);
    EXPECT_STREQ(groups.hot_pane, "nav_accounting");
    ASSERT_EQ(groups.vec_pane_group.size(), 3u);
    EXPECT_STREQ(groups.vec_pane_group[0].name, "a_first");
    EXPECT_STREQ(groups.vec_pane_group[2].name, "z_last");
    // Fetched again after each opening, since the first one inserts the group.
    const PanelGroup& group = groups.vec_pane_group[1];
    EXPECT_STREQ(group.name, "nav_accounting");
    EXPECT_EQ(TabCaptions(group), step.names);
    EXPECT_STREQ(group.hot_tab, step.tab->name);
  }
  // Reopening a tab of the group itself.
  OpenPanelTab(&groups, kNavAccountingGroup, groups.vec_pane_group[1].vec_tab[0]);
  // The tab passed in was an element of the very list being changed. It is the front-fixed one,
  // whose name equals its title.
  EXPECT_STREQ(groups.vec_pane_group[1].hot_tab, "功能导航");
  EXPECT_EQ(groups.vec_pane_group[1].vec_tab.size(), 5u);
}

TEST(AccountingGui, EveryRecordTypeWritesReadsAndWritesTheSameText) {
  zel_test::EnsureRegistered({&md_package_accounting_gui});
  zel_test::ExpectEveryTypeRoundTrips(md_package_accounting_gui);
}

}  // namespace
