// The persons page on a fresh set, opened through its navigation key: the
// form follows the list selection, 新增 and 修改 send the form, a person
// that a bill names is not deleted, a double click opens the person's tab,
// and the page keeps its layout.

#include "gui/master/dlg_mgr_acc_person.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_format.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/kit/dialog_factory.h"
#include "gui/master/testing/master_page_fixture.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_user.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_mouse.h"

namespace master_test {
namespace {

constexpr int kName = 1004, kColor = 1072, kComment = 1005, kAdd = 1016, kModify = 1012, kDelete = 1011;
constexpr int kCreator = 1125, kCreated = 1126, kModified = 1130, kList = 1192;
constexpr int kPersonKey = -85;

// Runs against a real user set behind the page. A test drives the controls, then compares what the
// user's tables hold with what the page shows.
class PersonPageTest : public MasterPageTest {
 protected:
  void SetUp() override {
    MasterPageTest::SetUp();
    AddDlgMgrAccPerson();
    // The page is opened before the two persons are added, so they reach its list through the
    // pool's publications and not through the first fill.
    page_ = OpenByKey<CDlgMgrAccPerson>(kPersonKey);
    ASSERT_NE(page_, nullptr);
    li_ = AddPerson("李四", "同事");
    wang_ = AddPerson("王五", "邻居");
  }

  // Reads the user's table directly, past the page; the answer is null once the person is deleted.
  const TB_AccPerson* Stored(int32_t id) { return user_->get_ptr_acc_person()->FindById(id); }
  int StoredCount() {
    std::vector<TB_AccPerson> all;
    return user_->get_ptr_acc_person()->GetAll(all);
  }
  // The row that shows person `name` (column 0), -1 when none.
  int RowOf(const char* name) { return RowShowing(kList, page_->List().FindColumnByField(0), name); }
  // The column is looked up by field, so the tests do not depend on where the list places the
  // name.
  bool Select(const char* name) { return SelectRowShowing(kList, page_->List().FindColumnByField(0), name); }
  // The person as last published to the pages, with fields such as creator already in text form.
  AccPerson Record(int32_t id) { return PublishedRecord("VEC_AccPerson", &VEC_AccPerson::vec_acc_person, id); }
  CColorPaletteButton& ColorButton() { return ColorButtonOf(kColor); }

  CDlgMgrAccPerson* page_ = nullptr;
  int32_t li_ = 0;
  int32_t wang_ = 0;
};

TEST_F(PersonPageTest, ASelectionFillsTheFormAndAClearedOneEmptiesIt) {
  ASSERT_TRUE(Select("李四"));
  EXPECT_EQ(driver_.Text(kName), "李四");
  EXPECT_EQ(driver_.Text(kComment), "同事");
  const AccPerson li = Record(li_);
  // The expected texts come from the published record, because the test does not choose the
  // creator or the creation time itself.
  EXPECT_EQ(driver_.Text(kCreator), li.creator);
  EXPECT_EQ(driver_.Text(kCreated), base::FormatDateTime(static_cast<int32_t>(li.t_create), false));
  EXPECT_TRUE(driver_.Enabled(kModify));
  EXPECT_TRUE(driver_.Enabled(kDelete));
  CDataListCtrl& list = page_->List();
  // A click 8 above the bottom edge lands below the few rows, which clears the selection.
  ASSERT_TRUE(ui::TestClick(list, ui::MK_LBUTTON, ui::UiPoint{20, list.GetClientRect().bottom - 8}));
  EXPECT_EQ(driver_.Text(kName), "");
  EXPECT_FALSE(driver_.Enabled(kModify));
}

TEST_F(PersonPageTest, AFreshPageIsEmptyWithTheLocalClock) {
  ExpectAFreshEmptyPage<CDlgMgrAccPerson>(11, {kName, kColor, kModify, kDelete, {kCreated, kModified}});
}

// Regression: the start data's records of a new set were stored with the
// time 0 and shown as 1970-01-01 00:00:00.
TEST_F(PersonPageTest, TheSetsOwnRecordsCarryTheSetsCreationTime) {
  // The set already exists when the clock is read, so its creation time cannot be later than this
  // value; 600 seconds leave room for a slow run.
  const int32_t now = base::LocalNow();
  ASSERT_TRUE(Select("张三"));
  // Comparing texts works here because the format runs from year to second with fixed widths, so
  // text order is time order.
  EXPECT_GE(driver_.Text(kCreated), base::FormatDateTime(now - 600, false));
  EXPECT_LE(driver_.Text(kCreated), base::FormatDateTime(now, false));
  EXPECT_EQ(driver_.Text(kModified), driver_.Text(kCreated));

  // The person's stored time is the reference for all the other tables: the start data must carry
  // one common time, not merely recent ones.
  const int32_t created = Stored(user_->get_ptr_acc_person()->GetIdByName("张三"))->t_create;
  EXPECT_GE(created, now - 600);
  std::vector<std::pair<const char*, int32_t>> stamps;
  std::vector<TB_AccountingAccount> accounts;
  user_->get_ptr_accounting_ac()->GetAll(accounts);
  // at(0) throws on an empty table, so missing start data fails the test instead of reading past
  // the end.
  stamps.emplace_back("account", accounts.at(0).t_create);
  std::vector<TB_BillType> categories;
  user_->get_ptr_bill_type()->GetAll(categories);
  for (const TB_BillType& category : categories) stamps.emplace_back(category.name, category.t_create);
  stamps.emplace_back("project", user_->get_ptr_project()->FindById(1)->t_create);
  std::vector<TB_BillBook> books;
  user_->get_ptr_bill_book()->GetAll(books);
  stamps.emplace_back("bill book", books.at(0).t_create);
  std::vector<TB_User> users;
  user_->get_ptr_user()->GetAll(users);
  stamps.emplace_back("user", users.at(0).t_create);
  // The streamed name tells which record differs, as the loop mixes several tables.
  for (const auto& [what, t_create] : stamps) EXPECT_EQ(t_create, created) << what;
}

// Both buttons send the same form, so the test checks which record each one touches: 新增 must leave
// the selected person alone, and 修改 must change only that one.
TEST_F(PersonPageTest, AddMakesANewPersonAndModifyChangesTheShownOne) {
  ASSERT_TRUE(Select("李四"));
  SetText(kName, "赵六");
  // White stands for "no colour": it goes in as RGB(255, 255, 255) and is expected in the table as
  // -1.
  ColorButton().SetColor(ui::RGB(255, 255, 255));
  const int before = StoredCount();
  driver_.Click(kAdd);
  ASSERT_EQ(StoredCount(), before + 1);
  const int32_t added = user_->get_ptr_acc_person()->GetIdByName("赵六");
  // A new id together with the unchanged name of 李四 shows that a record was added and the selected
  // one was not renamed.
  EXPECT_NE(added, li_);
  EXPECT_EQ(Stored(added)->color, -1);
  EXPECT_STREQ(Stored(li_)->name, "李四");

  ASSERT_TRUE(Select("王五"));
  SetText(kName, "王小五");
  SetText(kComment, "老邻居");
  driver_.Click(kModify);
  EXPECT_STREQ(Stored(wang_)->name, "王小五");
  EXPECT_STREQ(Stored(wang_)->comment, "老邻居");
  // 李四 was selected earlier in this test, so an edit sent to a stale selection would show up here.
  EXPECT_STREQ(Stored(li_)->comment, "同事");

  // The form still shows the person just renamed. Taking a name that another person holds must
  // bring up the box and leave the stored name as it was.
  SetText(kName, "李四");
  driver_.ExpectMessageBox("已经有名为“李四”的人员，两个人员不能同名：请换一个名字。", ui::IDOK);
  driver_.Click(kModify);
  EXPECT_STREQ(Stored(wang_)->name, "王小五");
}

TEST_F(PersonPageTest, DeleteRemovesAnUnusedPersonAndKeepsOneABillNames) {
  // One bill is enough to put 李四 in use; 王五 stays without any and serves as the deletable case.
  BillRecord bill = zel_test::DefaultBill(-3);
  Put(bill.person, "李四");
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  ASSERT_TRUE(Select("李四"));
  // Two boxes are expected in this order: the question comes first, and the refusal appears only
  // after it is answered with OK.
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.ExpectMessageBox("人员“李四”被 1 条账单使用，不能删除。请先把这些账单改用别的人员，或删除它们。", ui::IDOK);
  driver_.Click(kDelete);
  EXPECT_NE(Stored(li_), nullptr);
  // Only the question has a caption. The check stands before the second delete, which would add
  // another entry.
  EXPECT_EQ(driver_.captions, (Strings{"删除确认", ""}));

  ASSERT_TRUE(Select("王五"));
  const int before = StoredCount();
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.Click(kDelete);
  EXPECT_EQ(Stored(wang_), nullptr);
  // The row count is compared with the stored count taken before the delete, so the list must have
  // dropped exactly one row and must show no leftovers.
  EXPECT_EQ(page_->List().GetItemCount(), before - 1);
  EXPECT_EQ(RowOf("王五"), -1);
}

TEST_F(PersonPageTest, ADoubleClickOpensThePersonsTab) {
  // The row is looked up by name, since the set brings persons of its own and the position of 王五
  // is not fixed by this test.
  ExpectADoubleClickOpensTab(kList, RowOf("王五"), "人员-王五");
}

TEST_F(PersonPageTest, EnterAndEscapeKeepThePageAndAResizeMovesItsRows) {
  // The three numbers after each id are the shares of extra width to move by, extra width to grow
  // by and extra height to grow by. They mirror the page's layout tables, so a change there has to
  // be repeated here.
  ExpectThePageKeepsItsLayout(
      *page_, kName,
      {{kName, 0, 50, 0}, {kColor, 50, 50, 0}, {kAdd, 100, 0, 0}, {kDelete, 100, 0, 0}, {kList, 0, 100, 100}},
      {QPoint(4, 4), QPoint(476, 150)}, 170);
}

}  // namespace
}  // namespace master_test
