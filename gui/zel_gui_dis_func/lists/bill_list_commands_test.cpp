// The context menu of the bill lists and two of its commands, on a fresh
// set whose user publishes into the pool the list listens to (the field
// selector's command is tested beside the selector, in gui/bills).

#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"

#include "gui/zel_gui_dis_func/testing/bill_commands_fixture.h"
#include "tables/bill_file/tb_bill_record.h"

namespace {

using dis_func_test::BillCommandsTest;
using dis_func_test::Strings;
using gui_test::kListId;

// Runs the command twice on one selection, first answering Cancel and then OK, so the first half
// also shows that Cancel leaves both the bills and the selection as they were.
TEST_F(BillCommandsTest, DeleteAsksAboutTheSelectedBillsAndDeletesThemOnOK) {
  ASSERT_EQ(list().GetItemCount(), 5);
  ASSERT_TRUE(driver_.SelectRows(kListId, {4, 1, 2}));
  // Rows 4, 1 and 2 are selected, so 0 and 3 remain. Their ids are read before the deletion
  // because the remaining bills move to other rows.
  const std::vector<int32_t> kept = {IdOfRow(0), IdOfRow(3)};

  driver_.ExpectMessageBox("你是否确定要删除选定的 3 条记录?", ui::IDCANCEL);
  OnBillListDeleteSelected(&page_->page, &list());
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 5);
  ASSERT_EQ(driver_.captions, Strings{"删除确认"});
  EXPECT_EQ(driver_.styles[0], platform::MB_OKCANCEL | platform::MB_ICONWARNING);

  driver_.ExpectMessageBox("你是否确定要删除选定的 3 条记录?", ui::IDOK);
  OnBillListDeleteSelected(&page_->page, &list());
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 2);
  EXPECT_EQ(StoredIds(), kept);
  // The two texts are the two questions; a result box would make a third.
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);  // no result box after a success
}

// No answer is prepared for a box here: the command has to return before it asks.
TEST_F(BillCommandsTest, DeleteWithoutASelectionAsksNothing) {
  OnBillListDeleteSelected(&page_->page, &list());
  EXPECT_TRUE(driver_.BoxTexts().empty());
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 5);
}

TEST_F(BillCommandsTest, RightClickGreysDeleteWithoutASelectionAndChecksTheColourOption) {
  struct Case {
    bool select;
    bool colours;
  };
  // The cases vary one state at a time, so a mix-up between the greyed and the checked entry would
  // show.
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(testing::Message() << c.select << c.colours);
    user_->set_br_show_color(c.colours);
    // Row -1 addresses all rows; this clears the selection left by the previous case.
    list().SetItemState(-1, 0, ui::LVIS_SELECTED);
    if (c.select) list().SetItemState(1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    driver_.ExpectMenu(0);
    OnBillListRClick(&page_->page, &list());
    const auto shown = driver_.LastMenu();
    ASSERT_EQ(shown.size(), 3u);  // the pop-up "pop bill record" of menu 151
    EXPECT_EQ((Strings{shown[0].text, shown[1].text, shown[2].text}),
              (Strings{"字段选择器", "删除选中项", "显示颜色"}));
    EXPECT_EQ(shown[1].id, kCmdBillListDelete);
    EXPECT_EQ(shown[1].grayed, !c.select);
    EXPECT_FALSE(shown[0].grayed);
    EXPECT_EQ(shown[2].checked, c.colours);
  }
}

TEST_F(BillCommandsTest, RightClickOnAnEmptyListGreysDelete) {
  // With no rows the search for a selected one finds nothing, the same path as an unselected list.
  list().SetItemCount(0);
  driver_.ExpectMenu(0);
  OnBillListRClick(&page_->page, &list());
  EXPECT_TRUE(driver_.LastMenu().at(1).grayed);
}

TEST_F(BillCommandsTest, ShowColourTwiceRestoresTheOptionAndTheList) {
  const bool before = user_->get_br_show_color();
  const bool shown_before = rows_->b_show_color;
  // The counter is global, so refills from the set-up must not be counted. Each toggle then adds
  // exactly one.
  dis_func_test::g_row_refills = 0;
  // Null arguments will do, since the handler works on the current user alone.
  OnBillListToggleOption(nullptr, nullptr);
  EXPECT_NE(user_->get_br_show_color(), before);
  EXPECT_NE(rows_->b_show_color, shown_before);
  EXPECT_EQ(dis_func_test::g_row_refills, 1);
  OnBillListToggleOption(nullptr, nullptr);
  EXPECT_EQ(user_->get_br_show_color(), before);
  EXPECT_EQ(rows_->b_show_color, shown_before);
  EXPECT_EQ(dis_func_test::g_row_refills, 2);
}

}  // namespace
