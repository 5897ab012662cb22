// The project page on a fresh set: the validity period, the page without
// an open bill book, the double click and the layout.

#include "gui/master/dlg_mgr_project.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/time/time_parse.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/kit/dialog_factory.h"
#include "gui/master/dlg_mgr_bill_book.h"
#include "gui/master/testing/tree_page_fixture.h"
#include "ui/testing/ui_form_lint.h"

namespace {

using Strings = std::vector<std::string>;
// The page keeps its ids in an unnamed namespace, so they are repeated here and must be changed
// together with it.
constexpr int kEditName = 1004, kCheckValid = 1067, kTimeFrom = 1026, kTimeTo = 1027, kTree = 1030;
// Add is 1016 and Delete is 1011; the last two move a project up and down.
constexpr int kButtons[] = {1016, 1012, 1011, 1195, 1196};

class ProjectPageTest : public tree_page_test::TreePageTest {
 protected:
  CDlgMgrProject* Open() {
    // Registration has to come first, because the page is created through the factory by its id.
    AddDlgMgrProject();
    return OpenPage<CDlgMgrProject>(16);
  }
  // Stores a project in the open bill book and returns the id that add_project wrote into the
  // record. A book must be open, since its name is read without a check. Tests call this before
  // Open, so the tree is filled with the project already stored.
  int32_t AddProject(const char* name, int32_t from, int32_t to) {
    ProjectInfo project{};
    std::snprintf(project.name, sizeof(project.name), "%s", name);
    std::snprintf(project.bill_book, sizeof(project.bill_book), "%s", user_->get_openned_bill_book()->name);
    project.color = -1;
    project.t_valid_from = from;
    project.t_valid_to = to;
    EXPECT_EQ(user_->add_project(&project), 0);
    return project.id;
  }
  bool ClickItem(CDlgMgrProject* page, const char* text) {
    return driver_.ClickTreeItem(kTree, ItemOf(page->tree(), text), ui::TVHT_ONITEMLABEL);
  }
};

// Two projects, one with a period and one without, show that selecting the second undoes what the
// first left in the check box and pickers.
TEST_F(ProjectPageTest, AValidityPeriodShowsBothDatesInEnabledPickers) {
  const int32_t from = base::ParseDateTime("2026-03-01");
  const int32_t to = base::ParseDateTime("2026-12-31");
  AddProject("有期", from, to);
  AddProject("无期", 0, 0);
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "有期"));
  EXPECT_EQ(driver_.Check(kCheckValid), 1);
  EXPECT_TRUE(driver_.Enabled(kTimeFrom));
  EXPECT_TRUE(driver_.Enabled(kTimeTo));
  EXPECT_EQ(driver_.Text(kTimeFrom), "2026-03-01");
  EXPECT_EQ(driver_.Text(kTimeTo), "2026-12-31");
  View_MgrProject view;
  // Reading the form back must give the very times stored, which shows that the pickers neither
  // add a time of day nor shift the date.
  page->ReadForm(&view);
  EXPECT_EQ(view.project.t_valid_from, from);
  EXPECT_EQ(view.project.t_valid_to, to);

  ASSERT_TRUE(ClickItem(page, "无期"));
  EXPECT_EQ(driver_.Check(kCheckValid), 0);
  EXPECT_FALSE(driver_.Enabled(kTimeFrom));
  EXPECT_FALSE(driver_.Enabled(kTimeTo));
  // A click by hand goes through OnFieldCommand, whereas the states checked above came from
  // ShowFields.
  ASSERT_TRUE(driver_.Click(kCheckValid));
  EXPECT_TRUE(driver_.Enabled(kTimeFrom));
  EXPECT_TRUE(driver_.Enabled(kTimeTo));
}

// Regression: keys typed past the day changed it ("2026-03-01 10:00" in a
// field of dates), and a day that does not exist became the month's last.
// The validity dates read back as typed; the fields say what they did not
// take.
TEST_F(ProjectPageTest, TheValidityDatesAreTheDaysTyped) {
  AddProject("有期", base::ParseDateTime("2026-03-01"), base::ParseDateTime("2026-12-31"));
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "有期"));
  // The cases run in order on the same page, and the third depends on the second. "2026-11-307"
  // yields 2026-11-30 and leaves the 7 over; February 2026 ends on the 28th, so "2026-02-30" is
  // refused and the field still shows 2026-11-30.
  const struct {
    int field;
    const char8_t* typed;
    const char* shown;
    const char* note;
  } kCases[] = {
      {kTimeFrom, u8"2026-04-02 10:00", "2026-04-02", "本栏只记到日, 多输入的“ 10:00”未取"},
      {kTimeTo, u8"2026-11-307", "2026-11-30", "本栏只记到日, 多输入的“7”未取"},
      {kTimeTo, u8"2026-02-30", "2026-11-30", "2026年2月没有30日, 本栏未改"},
  };
  for (const auto& c : kCases) {
    // A char8_t string can't be streamed as text, hence the cast.
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    ASSERT_TRUE(driver_.TypeIntoPicker(c.field, c.typed));
    EXPECT_EQ(driver_.Text(c.field), c.shown);
    EXPECT_EQ(driver_.ToolTip(c.field), c.note);
  }
  View_MgrProject view;
  page->ReadForm(&view);
  // What is read is the last accepted day of each picker, so the refused one does not reach the
  // record.
  EXPECT_EQ(view.project.t_valid_from, base::ParseDateTime("2026-04-02"));
  EXPECT_EQ(view.project.t_valid_to, base::ParseDateTime("2026-11-30"));
}

TEST_F(ProjectPageTest, WithNoBookOpenThePageShowsNothingAndCallsNothing) {
  // The book is closed before the page opens, so this covers the initial state and not a book
  // closed under an open page.
  ASSERT_EQ(user_->close_bill_book(), 0);
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->tree().GetCount(), 0);
  EXPECT_EQ(driver_.Text(kEditName), "");
  for (const int id : kButtons) EXPECT_FALSE(driver_.Enabled(id)) << id;
  // The name field still takes text without a book. With a name typed, it is the disabled button
  // alone that stops the add, and Click reports that by returning false.
  ASSERT_TRUE(driver_.TypeText(kEditName, u8"新项目"));
  EXPECT_FALSE(driver_.Click(1016));
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(ProjectPageTest, DeleteEmptiesTheForm) {
  AddProject("甲", 0, 0);
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "甲"));
  // The answer is queued before the click, because the box comes up while the click is still being
  // handled.
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  ASSERT_TRUE(driver_.Click(1011));
  // ItemOf gives 0 when no item has the text.
  EXPECT_EQ(ItemOf(page->tree(), "甲"), 0u);
  EXPECT_EQ(driver_.Text(kEditName), "");
  EXPECT_FALSE(driver_.Enabled(1011));
}

// Regression: deleting a project its bills use answered "关联数据错误", and
// 增加 under a name the book has "重复的数据，禁止接受": neither said which
// project or name, nor what to do. Nothing is stored either way.
TEST_F(ProjectPageTest, RefusalsNameTheProjectAndTheWayOn) {
  AddProject("装修", 0, 0);
  BillRecord bill = zel_test::DefaultBill(-5);
  // The bill refers to its project by name, and this one use is what the refusal counts as 1.
  zel_test::SetText(bill.project, "装修");
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* what;
    int button;
    const char* box;
  } kCases[] = {
      {"delete", 1011, "项目“装修”被 1 条账单使用，不能删除。请先把这些账单改用别的项目，或删除它们。"},
      {"add", 1016, "已经有名为“装修”的项目，两个项目不能同名：请换一个名字。"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Selecting the item fills the form with its name, so pressing Add with nothing changed
    // submits a duplicate. Each pass selects anew and so does not rely on the state the previous
    // one left.
    ASSERT_TRUE(ClickItem(page, "装修"));
    // Delete asks for confirmation first, so its box is queued ahead of the refusal.
    if (c.button == 1011) driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
    driver_.ExpectMessageBox(c.box, ui::IDOK);
    ASSERT_TRUE(driver_.Click(c.button));
    ASSERT_FALSE(driver_.BoxTexts().empty());
    EXPECT_EQ(driver_.BoxTexts().back(), c.box);
    std::vector<TB_Project> projects;
    // The store is queried directly, since the tree alone would not prove that nothing was
    // written. The 2 is the project added above and one that the book had already.
    user_->get_ptr_project()->GetByBillBook(user_->get_openned_bill_book()->id, projects);
    EXPECT_EQ(projects.size(), 2u);
    EXPECT_NE(ItemOf(page->tree(), "装修"), 0u);
  }
}

TEST_F(ProjectPageTest, DoubleClickAsksForTheProjectsBillPage) {
  const int32_t id = AddProject("甲", 0, 0);
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(ClickItem(page, "甲"));
  // The notification carries no item, so the click before it decides which project is meant. For a
  // project with id 4 the posted text would be "9 4".
  page->tree().SendNotify(ui::NM_DBLCLK);
  EXPECT_EQ(nav_.posted, Strings{"9 " + std::to_string(id)});
}

TEST_F(ProjectPageTest, LayoutFollowsTheAnchorRatesAndPassesTheLint) {
  CDlgMgrProject* page = Open();
  ASSERT_NE(page, nullptr);
  // The form's time fields are narrower than their dates: the page shows
  // them whole from a little wider than its form on, so the rates are
  // measured from there.
  const ui::UiRect client = page->GetClientRect();
  page->MoveWindow(ui::UiRect{0, 0, client.Width() + 100, client.Height() + 100});
  const ui::UiRect from = driver_.Rect(kTimeFrom), to = driver_.Rect(kTimeTo);
  // The second size is 100 wider than the first. A share of 50 therefore means 50: the first
  // picker only widens, while the second both moves and widens.
  page->MoveWindow(ui::UiRect{0, 0, client.Width() + 200, client.Height() + 200});
  EXPECT_EQ(driver_.Rect(kTimeFrom).left, from.left);
  EXPECT_EQ(driver_.Rect(kTimeFrom).Width() - from.Width(), 50);
  EXPECT_EQ(driver_.Rect(kTimeTo).left - to.left, 50);
  EXPECT_EQ(driver_.Rect(kTimeTo).Width() - to.Width(), 50);
  const QImage image = ui::CUiTestDriver::Grab(*page);
  // The mask drops the alpha byte and leaves red, green and blue to compare.
  EXPECT_EQ(image.pixelColor(4, 300).rgb() & 0xFFFFFF, 0xC3DAF9u);
  // The first lint looks at the catalogued form by its id, the second at the live window at a
  // given size.
  EXPECT_EQ(ui::UiFormLint::Check(137), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page, 370, 390), Strings{});
}

// Unlike the project page without a book, this page has enabled buttons: each click is accepted,
// yet no box follows.
TEST_F(ProjectPageTest, TheBillBookPageOpensInertAndPassesTheLint) {
  AddDlgMgrBillBook();
  std::unique_ptr<CDlgBase> page(CreateDialogById(12, &parent_));
  // The cast proves that id 12 leads to the expected class and also fails on a null page, before
  // the pointer is used.
  ASSERT_NE(dynamic_cast<CDlgMgrBillBook*>(page.get()), nullptr);
  // The page is not opened through OpenPage, so the driver is pointed at it by hand.
  driver_.SetTarget(page.get());
  for (const int id : {1016, 1012, 1011}) EXPECT_TRUE(driver_.Click(id)) << id;
  EXPECT_TRUE(driver_.BoxTexts().empty());
  EXPECT_EQ(ui::UiFormLint::Check(135), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*static_cast<ui::CUiDialog*>(page.get()), 370, 390), Strings{});
}

}  // namespace
