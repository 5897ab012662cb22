// The category and project pickers and the management tree on a page whose
// controls listen to the pool of a fresh set: what each tree shows, the
// button text across refills, and the re-selection in the management tree.

#include "gui/zel_gui_dis_func/trees/check_tree_display.h"

#include <gtest/gtest.h>

#include <QImage>

#include "biz_fa_src/pool/br_data_provider.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/testing/picker_fixture.h"
#include "gui/zel_gui_dis_func/trees/mgr_tree_display.h"
#include "tables/master/tb_bill_type.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using dis_func_test::Category;
using dis_func_test::Node;
using dis_func_test::PickerTest;

constexpr int32_t kIncome = BT_TYPE_INCOME, kExpense = BT_TYPE_EXPENSE;

// Publishing straight into the pool lets a test show the pickers lists of its own making, such as
// a cycle of parents or a category of neither kind, without going through the set.
class CheckTreeTest : public PickerTest {
 protected:
  // Replaces the item's whole list, so records of an earlier call that are not passed again
  // disappear from the trees.
  void PublishCategories(std::vector<BillType> categories) {
    Publish<VEC_BillType>("VEC_BillType", [&](VEC_BillType* item) { item->vec_bill_type = categories; });
  }
  void PublishProjects(std::vector<ProjectInfo> projects) {
    Publish<VEC_ProjectInfo>("VEC_ProjectInfo", [&](VEC_ProjectInfo* item) { item->vec_project = projects; });
  }
  ui::CUiTreeView& tree(CCheckComboBox& combo) { return *combo.GetTreeCtrl(); }
  // Searches by name from the root, so a test has to keep the names within one tree distinct.
  ui::HTREEITEM Find(const ui::CUiTreeView& tree, const char* text) {
    return CCtrlHelper::FindTreeItemByText(tree, text, ui::TVI_ROOT);
  }
};

TEST_F(CheckTreeTest, ACategoryPickerDefaultsToTheFirstTopCategoryAndLosesADeletedPick) {
  CCheckComboBox& picker = page().check_combo;
  // The entry dialog's category list copies the pool's category list.
  Subscribe<VEC_BillType>(&page().parent_picker, &FillBillTypeTree, "VEC_BillType");
  Subscribe<ComboBillType>(&picker, &FillBillTypeCheckTree, "CDlgAddBillRecordSingle::ComboBillType");
  EXPECT_EQ(picker.GetWindowText(), "");  // the fetch found no categories yet
  Reopen();
  EXPECT_EQ(Shape(tree(picker)), "餐饮");  // expense only
  // The first fill had no root item to offer. This later one still takes the default, because tree
  // and button text were both empty when it began.
  EXPECT_EQ(picker.GetWindowText(), "餐饮");

  AddCategory("交通", "", kExpense);
  const int32_t taxi = AddCategory("打车", "交通", kExpense);
  EXPECT_EQ(Shape(tree(picker)), "餐饮,交通(打车)");
  EXPECT_EQ(picker.GetWindowText(), "餐饮");
  picker.SelectText("打车");
  // An unrelated category is enough to rebuild the tree; the pick has to survive although its item
  // was deleted and inserted anew.
  AddCategory("住房", "", kExpense);
  EXPECT_EQ(picker.GetWindowText(), "打车");
  EXPECT_TRUE(tree(picker).GetItemState(Find(tree(picker), "交通"), ui::TVIS_EXPANDED) != 0);

  // After the deletion no record has the saved id or the name "打车", so matched_ stays false and
  // the text is emptied. The tree had items before, and the picker must not fall back to "餐饮".
  ASSERT_EQ(user_->delete_bill_type(taxi), 0);
  EXPECT_EQ(Shape(tree(picker)), "餐饮,交通,住房");
  EXPECT_EQ(picker.GetWindowText(), "");
}

// Regression: a renamed category or project emptied the pickers that
// showed it. The picker shows the record it showed under its new name.
TEST_F(CheckTreeTest, APickerFollowsTheRenameOfTheRecordItShows) {
  CCheckComboBox& picker = page().check_combo;
  Subscribe<ComboBillType>(&picker, &FillBillTypeCheckTree, "CDlgAddBillRecordSingle::ComboBillType");
  Reopen();
  AddCategory("交通", "", kExpense);
  const int32_t taxi = AddCategory("打车", "交通", kExpense);
  picker.SelectText("打车");
  BillType renamed{};
  // Starting from the stored record keeps its other fields, parent included, so the update is a
  // pure rename.
  CBRDataProvider().FillBillType(*user_->get_ptr_bill_type()->FindById(taxi), &renamed);
  std::snprintf(renamed.name, sizeof renamed.name, "%s", "的士");
  ASSERT_EQ(user_->update_bill_type(&renamed), 0);
  EXPECT_EQ(Shape(tree(picker)), "餐饮,交通(的士)");
  // The old tree still shows "打车" when the refill begins, which yields the id in `taxi`; the
  // record with that id now reads "的士", and Follow takes that over.
  EXPECT_EQ(picker.GetWindowText(), "的士");
  // A name no record has since keeps no pick.
  picker.SelectText("没有");
  // No item shows "没有", so there is no id to follow, and no record matches it by name either.
  AddCategory("住房", "", kExpense);
  EXPECT_EQ(picker.GetWindowText(), "");
}

TEST_F(CheckTreeTest, TheAllCategoriesPickerKeepsItsFixedNodes) {
  CCheckComboBox& picker = page().check_combo;
  Subscribe<VEC_BillType>(&picker, &FillBillTypeCheckTreeAll, "VEC_BillType");
  // The fixed nodes do not depend on records: they are there before the set has any category to
  // show.
  EXPECT_EQ(Shape(tree(picker)), "所有(收入类别,支出类别)");
  EXPECT_EQ(picker.GetWindowText(), "所有");
  Reopen();
  EXPECT_EQ(Shape(tree(picker)), "所有(收入类别(工资),支出类别(餐饮))");
  EXPECT_EQ(picker.GetWindowText(), "所有");

  // A fixed node stands for no record, so this pick is kept by the text comparison in AddFixed,
  // not by an id.
  picker.SelectText("收入类别");
  AddCategory("奖金", "工资", kIncome);
  AddCategory("年终奖", "", kIncome);
  // "奖金" finds the item of its parent "工资", while "年终奖" has no parent and goes to the fixed node
  // of its type.
  EXPECT_EQ(Shape(tree(picker)), "所有(收入类别(工资(奖金),年终奖),支出类别(餐饮))");
  EXPECT_EQ(picker.GetWindowText(), "收入类别");

  // A record of neither kind is left out, even below a category.
  PublishCategories({Category(1, 0, "工资", kIncome), Category(2, 1, "其他", 0)});
  // Parent 1 is in the tree, yet type 0 gives record 2 a default parent of 0, which is tested
  // before the parent is looked up. "餐饮" is gone because the published list replaced the old one.
  EXPECT_EQ(Shape(tree(picker)), "所有(收入类别(工资),支出类别)");
}

TEST_F(CheckTreeTest, AParentPickerOmitsCategoriesThatTakeNoChildYetKeepsThemAsItsText) {
  CCheckComboBox& picker = page().parent_picker;
  // Has to be set before the categories arrive, since the fill function reads the kind from the
  // combo.
  picker.SetUserValue(kExpense);
  Subscribe<VEC_BillType>(&picker, &FillBillTypeTree, "VEC_BillType");
  const std::vector<BillType> categories = {Category(1, 0, "餐饮", kExpense),
                                            Category(2, 0, "交通", kExpense, FLAG_NONE_CHILD),
                                            Category(3, 0, "工资", kIncome), Category(4, 1, "早餐", kExpense)};
  PublishCategories(categories);
  // Of the four, 2 is flagged, 3 is of the other kind, and 4 goes below its parent 1.
  EXPECT_EQ(Shape(tree(picker)), "餐饮(早餐)");
  EXPECT_EQ(picker.GetWindowText(), "");  // no default for a parent picker
  // Set as plain text because the tree has no such item to select. The name is compared before the
  // flag is tested, so record 2 keeps it.
  picker.SetWindowText("交通");
  PublishCategories(categories);
  EXPECT_EQ(picker.GetWindowText(), "交通");

  picker.SetUserValue(kIncome);
  PublishCategories(categories);
  EXPECT_EQ(Shape(tree(picker)), "工资");
  // For the income kind "交通" is filtered out before the refill sees it, so nothing matches the
  // text any more.
  EXPECT_EQ(picker.GetWindowText(), "");
}

TEST_F(CheckTreeTest, ProjectPickersLeaveOutCyclesAndFollowPositions) {
  CCheckComboBox& picker = page().check_combo;
  Subscribe<VEC_ProjectInfo>(&picker, &FillProjectCheckTreeAll, "VEC_ProjectInfo");
  EXPECT_EQ(picker.GetWindowText(), "所有");
  // Positions 0, 21845 and 65535 put 丙, 乙, 甲 in the reverse order of their ids. Records 4 and 5
  // are each other's parent, 6 hangs below 4, and 8 names a parent, 99, that does not exist; these
  // four get no level and are not shown.
  std::vector<ProjectInfo> projects = {Node<ProjectInfo>(1, 0, "甲", 65535), Node<ProjectInfo>(2, 0, "乙", 21845),
                                       Node<ProjectInfo>(3, 0, "丙", 0),     Node<ProjectInfo>(4, 5, "环一"),
                                       Node<ProjectInfo>(5, 4, "环二"),      Node<ProjectInfo>(6, 4, "环下"),
                                       Node<ProjectInfo>(7, 1, "甲下"),      Node<ProjectInfo>(8, 99, "无父")};
  PublishProjects(projects);
  EXPECT_EQ(Shape(tree(picker)), "所有,丙,乙,甲(甲下)");
  // A record that is not shown still keeps the text.
  picker.SetWindowText("环下");
  PublishProjects(projects);
  EXPECT_EQ(picker.GetWindowText(), "环下");
  // The pool's list is read, never re-sorted.
  const auto* item = static_cast<VEC_ProjectInfo*>(pool().GetData(MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo"));
  ASSERT_EQ(item->vec_project.size(), projects.size());
  for (size_t i = 0; i < projects.size(); ++i) {
    EXPECT_EQ(item->vec_project[i].id, projects[i].id);
    // A depth still at 0 shows that the levels were worked out on the TreeRecord copies.
    EXPECT_EQ(item->vec_project[i].depth, 0);
  }

  // Drops the earlier subscription so that FillProjectTree alone fills this tree from here on.
  pool().UnsubscribeAll(&picker);
  Subscribe<VEC_ProjectInfo>(&picker, &FillProjectTree, "VEC_ProjectInfo");
  // Index 2 is 丙, which therefore drops out of the expected shape.
  projects[2].entity_flag = FLAG_NONE_CHILD;
  PublishProjects(projects);
  EXPECT_EQ(Shape(tree(picker)), "乙,甲(甲下)");
  EXPECT_EQ(picker.GetWindowText(), "");
}

class MgrTreeTest : public CheckTreeTest {
 protected:
  CTreeItemAttrTable& attrs() { return CTreeItemAttrTable::Instance(); }
  // Entries go by control and item handle. A refill makes new items, so look the entry up again
  // after each one instead of keeping the pointer.
  const TreeItemAttr* EntryOf(const char* text) {
    return attrs().Find(&page().mgr_tree, static_cast<int32_t>(Find(page().mgr_tree, text)));
  }
};

TEST_F(MgrTreeTest, TheExpensePageReselectsTheOldCategoryMarked) {
  CStyledTreeCtrl& tree = page().mgr_tree;
  Subscribe<VEC_BillType>(&tree, &FillExpenseTypeTree, "VEC_BillType");
  Reopen();
  const int32_t travel = AddCategory("交通", "", kExpense);
  AddCategory("奖金", "工资", kIncome);
  EXPECT_EQ(Shape(tree), "餐饮,交通");  // never an income category

  tree.SelectItem(Find(tree, "交通"));  // the user's pick, seen by the page
  ASSERT_EQ(page().picked_ids, std::vector<intptr_t>{travel});
  const int32_t taxi = AddCategory("打车", "交通", kExpense);
  EXPECT_EQ(Shape(tree), "餐饮,交通(打车)");
  EXPECT_GE(page().ignored_tree_changes, 1);  // the selected item deleted
  // The second id is the re-selection after the refill, which reaches the page like a user's pick.
  // Deleting the old item in between must add no id of its own.
  EXPECT_EQ(page().picked_ids, (std::vector<intptr_t>{travel, travel}));
  EXPECT_EQ(flags_[0], 0);
  // Fetched after the refill, since the handle selected before belonged to a deleted item.
  const ui::HTREEITEM selected = tree.GetSelectedItem();
  EXPECT_EQ(tree.GetItemText(selected), "交通");
  EXPECT_EQ(tree.GetItemData(Find(tree, "打车")), taxi);
  EXPECT_NE(tree.GetItemState(selected, ui::TVIS_EXPANDED), 0u);
  // The set's categories carry colour 0, which wins over the marked text.
  const TreeItemAttr* marked = EntryOf("交通");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->text_color, ui::RGB(0, 0, 0));
  EXPECT_EQ(marked->bk_color, ui::RGB(128, 0, 128));

  tree.Invalidate();
  ui::CUiTestDriver driver;
  // Lets the pending repaint happen before the picture is taken.
  driver.Flush();
  const QImage image = ui::CUiTestDriver::Grab(tree);
  ui::UiRect label;
  ASSERT_TRUE(tree.GetItemRect(selected, &label, true));
  // A point just inside the label's corner, where the marked background should show rather than a
  // letter.
  EXPECT_EQ(image.pixel(label.left + 3, label.top + 2), qRgb(128, 0, 128));
}

TEST_F(MgrTreeTest, ARecordsOwnColourReplacesOnlyTheMarkedText) {
  CStyledTreeCtrl& tree = page().mgr_tree;
  Subscribe<VEC_BillType>(&tree, &FillExpenseTypeTree, "VEC_BillType");
  std::vector<BillType> categories = {Category(1, 0, "餐饮", kExpense), Category(2, 0, "交通", kExpense),
                                      Category(3, 0, "工资", kIncome)};
  categories[1].color = static_cast<int32_t>(ui::RGB(0, 128, 255));
  PublishCategories(categories);
  EXPECT_EQ(attrs().Entries().size(), 1u);  // colour -1 keeps the tree's own
  // The selection is made before publishing because the refill marks the item that was selected
  // when it began.
  tree.SelectItem(Find(tree, "交通"));
  PublishCategories(categories);
  const TreeItemAttr* marked = EntryOf("交通");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->text_color, ui::RGB(0, 128, 255));
  EXPECT_EQ(marked->bk_color, ui::RGB(128, 0, 128));
  // Neither coloured nor selected, so it gets no entry at all.
  EXPECT_EQ(EntryOf("餐饮"), nullptr);
  tree.SelectItem(Find(tree, "餐饮"));  // colour -1: the marked text stays
  PublishCategories(categories);
  marked = EntryOf("餐饮");
  ASSERT_NE(marked, nullptr);
  EXPECT_EQ(marked->text_color, ui::RGB(127, 255, 127));
  EXPECT_EQ(marked->bk_color, ui::RGB(128, 0, 128));

  // Nothing selected: nothing marked, nothing re-selected.
  tree.SelectItem(0);
  // Forgets the picks made so far, so that an id found below could come from the refill alone.
  page().picked_ids.clear();
  PublishCategories(categories);
  EXPECT_EQ(tree.GetSelectedItem(), 0u);
  EXPECT_TRUE(page().picked_ids.empty());
}

TEST_F(MgrTreeTest, TheProjectTreeUsesItsOwnRefillByte) {
  CStyledTreeCtrl& tree = page().mgr_tree;
  Subscribe<VEC_ProjectInfo>(&tree, &FillProjectTreeStyled, "VEC_ProjectInfo");
  PublishProjects({Node<ProjectInfo>(2, 0, "乙"), Node<ProjectInfo>(1, 2, "甲")});
  tree.SelectItem(Find(tree, "甲"));
  page().picked_ids.clear();
  // With this byte set the page records no picks, so the check below looks at the tree's own
  // selection instead.
  flags_[0] = 1;  // the category page's byte: the page handler ignores all
  PublishProjects({Node<ProjectInfo>(2, 0, "乙"), Node<ProjectInfo>(1, 2, "甲"), Node<ProjectInfo>(3, 0, "丙")});
  flags_[0] = 0;
  EXPECT_EQ(Shape(tree), "乙(甲),丙");
  EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "甲");
  // The project tree's byte must be back at 0 after the refill, or the page would go on ignoring
  // picks.
  EXPECT_EQ(flags_[1], 0);
}

}  // namespace
