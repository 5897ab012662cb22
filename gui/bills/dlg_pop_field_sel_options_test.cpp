// The bill lists' 字段选择器 command with the real field selector: the
// list shows the chosen columns and the user keeps the layout.

#include <gtest/gtest.h>

#include "gui/bills/dlg_pop_field_sel.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/testing/bill_commands_fixture.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_test_mouse.h"

namespace {

using dis_func_test::Strings;

constexpr int kFieldList = 1070;
constexpr int kCommentRow = 7;  // 备注, last in the default order

// Runs the command on the page's bill list and looks at two results: the columns the list shows
// and the layout kept in the user object.
class FieldSelOptionsTest : public dis_func_test::BillCommandsTest {
 protected:
  void SetUp() override {
    BillCommandsTest::SetUp();
    AddDlgPopFieldSel();
  }
  // Runs the command; `drive` acts inside the selector.
  void RunCommand(const std::function<void()>& drive) {
    // The expectation is set before the command because the selector is modal: the command returns
    // only once `drive` has closed it. During `drive` the driver looks up controls in the
    // selector; afterwards it is pointed back at the page, since that dialog is gone.
    driver_.ExpectDialog(504, [&](ui::CUiDialog& dialog) {
      driver_.SetTarget(&dialog);
      drive();
    });
    OnBillListOptionsDialog(&page_->page, &list());
    driver_.SetTarget(&page_->page);
  }
  // Valid only inside `drive`, while the driver's target is the selector.
  ui::CUiListView& Fields() { return *static_cast<ui::CUiListView*>(driver_.Find(kFieldList)); }
};

TEST_F(FieldSelOptionsTest, UntickingACommentHidesItAndTheNextLoginKeepsIt) {
  // The eight default captions without 备注, the one unticked below.
  const Strings chosen = {"时间", "账户", "人员", "项目", "科目", "收入", "支出"};
  RunCommand([&] {
    ASSERT_EQ(Fields().GetItemCount(), 8);
    EXPECT_EQ(Fields().GetItemText(kCommentRow, 0), "备注");
    Fields().SetCheck(kCommentRow, false);
    driver_.Click(ui::IDOK);
  });
  Strings shown;
  list().GetShownColumnNames(&shown);
  EXPECT_EQ(shown, chosen);
  ASSERT_NE(user_->find_list_ctrl_ui(page_->Key()), nullptr);
  EXPECT_EQ(user_->find_list_ctrl_ui(page_->Key())->list_ctr.vec_visible_col, chosen);

  // The layout has to outlast closing the book, logging out and a new login, so it is looked up
  // afresh afterwards instead of through a pointer from the old session.
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NE(user_->find_list_ctrl_ui(page_->Key()), nullptr);
  EXPECT_EQ(user_->find_list_ctrl_ui(page_->Key())->list_ctr.vec_visible_col, chosen);
}

// Fault guarded: the selector's rows showed no check boxes and a click on
// a row ticked nothing, so no column could be hidden.
TEST_F(FieldSelOptionsTest, ClickingTheCommentsBoxHidesItAndTheNextLoginKeepsIt) {
  const Strings chosen = {"时间", "账户", "人员", "项目", "科目", "收入", "支出"};
  RunCommand([&] {
    ui::CUiListView& fields = Fields();
    ASSERT_TRUE(fields.GetCheck(kCommentRow));
    ui::UiRect cell;
    ASSERT_TRUE(fields.GetSubItemRect(kCommentRow, 0, ui::LVIR_LABEL, &cell));
    // A point 8 to the right of the cell's left edge and halfway down it: a cell from y 20 to 40
    // gives y 30. The hit test then proves that the point lies on the check box of row 7 and not
    // on its caption, so the click tests the box itself.
    const ui::UiPoint box{cell.left + 8, (cell.top + cell.bottom) / 2};
    uint32_t hit = 0;
    ASSERT_EQ(fields.HitTest(box, &hit), kCommentRow);
    ASSERT_EQ(hit, ui::LVHT_ONITEMSTATEICON);
    ASSERT_TRUE(ui::TestClick(fields, ui::MK_LBUTTON, box));
    EXPECT_FALSE(fields.GetCheck(kCommentRow));
    driver_.Click(ui::IDOK);
  });
  Strings shown;
  list().GetShownColumnNames(&shown);
  EXPECT_EQ(shown, chosen);

  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NE(user_->find_list_ctrl_ui(page_->Key()), nullptr);
  EXPECT_EQ(user_->find_list_ctrl_ui(page_->Key())->list_ctr.vec_visible_col, chosen);
}

// The stored layout is the whole pool record, the direction flags too.
TEST_F(FieldSelOptionsTest, TheStoredLayoutKeepsTheSortFlags) {
  // Sorts by the first column before the selector runs, so that a direction flag exists which the
  // new column order could lose.
  ASSERT_TRUE(driver_.ClickHeader(gui_test::kListId, 0));
  RunCommand([&] {
    // Row 1 is 账户; moving it up swaps it with 时间 in row 0. No tick changes, so the eight columns
    // stay shown and only their order differs.
    ASSERT_TRUE(driver_.SelectRows(kFieldList, {1}));
    ASSERT_TRUE(driver_.Click(1195));  // 上移: 账户 first
    driver_.Click(ui::IDOK);
  });
  Strings shown;
  list().GetShownColumnNames(&shown);
  EXPECT_EQ(shown, (Strings{"账户", "时间", "人员", "项目", "科目", "收入", "支出", "备注"}));
  const ListCtrlUI* stored = user_->find_list_ctrl_ui(page_->Key());
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->list_ctr.vec_col[0].lc.b_sort_up);
  EXPECT_STREQ(stored->list_ctr.sz_func_disp_info, "list_disp_info_bill_record");
}

TEST_F(FieldSelOptionsTest, CancelChangesNeitherTheListNorTheStoredLayout) {
  // There may be no stored layout yet. Null counts as an empty column list both before and after,
  // and the columns are copied so that the comparison does not rest on the old pointer.
  const ListCtrlUI* before = user_->find_list_ctrl_ui(page_->Key());
  const Strings stored_before = before != nullptr ? before->list_ctr.vec_visible_col : Strings{};
  // Reset so that the count covers this run of the command alone.
  dis_func_test::g_layout_applies = 0;
  RunCommand([&] {
    // A real edit is made first; otherwise cancelling would have nothing to discard.
    Fields().SetCheck(kCommentRow, false);
    driver_.CloseBox();
  });
  Strings shown;
  EXPECT_EQ(list().GetShownColumnNames(&shown), 8);
  EXPECT_EQ(dis_func_test::g_layout_applies, 0);
  const ListCtrlUI* after = user_->find_list_ctrl_ui(page_->Key());
  EXPECT_EQ(after != nullptr ? after->list_ctr.vec_visible_col : Strings{}, stored_before);
}

}  // namespace
