// The data profiles page over a fresh set: its rows, profiles made from a
// template or from nothing, its own sorting, and an empty page for a user
// who is not an administrator.

#include "gui/admin/dlg_mgr_profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/time/date_time_util.h"
#include "gui/admin/testing/admin_page_fixture.h"
#include "ui/testing/ui_form_lint.h"

namespace admin_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kName = 1004, kUseTemplate = 1067, kTemplate = 1037, kCreate = 1088, kList = 1014;

// Registers the dialog before each test, so that Open can create the page by its class.
class DlgMgrProfileTest : public AdminPageTest {
 protected:
  void SetUp() override {
    AdminPageTest::SetUp();
    AddDlgMgrProfile();
  }
  int Rows() { return static_cast<ui::CUiListView*>(driver_.Find(kList))->GetItemCount(); }
  // Gives the position of the first equal item, or -1 when there is none.
  int IndexOf(const Strings& items, const std::string& text) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == text) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(DlgMgrProfileTest, RowsShowEachProfilesCells) {
  DataProfile added;
  Put(added.name, "网络");
  added.b_is_net_user = true;
  // 0 means success. The call also writes the new id into `added`, which the lookup further down
  // relies on.
  ASSERT_EQ(admin_->add_data_profile(&added), 0);
  // Opened after the profile is added, because the page reads the profiles while it is being
  // initialised.
  Open<CDlgMgrProfile>();
  const TB_DataProfile* first = admin_->get_data_profile_ptr()->FindById(1);
  ASSERT_NE(first, nullptr);
  // The set's own profile with id 1, and the one added above.
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(driver_.ListCell(kList, 0, 0), "1");
  EXPECT_EQ(driver_.ListCell(kList, 0, 1), first->name);
  EXPECT_EQ(driver_.ListCell(kList, 0, 3), first->b_is_admin ? "yes" : "no");
  EXPECT_EQ(driver_.ListCell(kList, 0, 4), first->b_is_net_user ? "yes" : "no");
  EXPECT_EQ(driver_.ListCell(kList, 0, 5), "right list");
  EXPECT_EQ(driver_.ListCell(kList, 1, 1), "网络");
  EXPECT_EQ(driver_.ListCell(kList, 1, 3), "no");
  EXPECT_EQ(driver_.ListCell(kList, 1, 4), "yes");
  // Times in UTC: eight hours before the local time here.
  const TB_DataProfile* stored = admin_->get_data_profile_ptr()->FindById(added.id);
  ASSERT_NE(stored->t_create, 0);
  EXPECT_EQ(driver_.ListCell(kList, 1, 7), CDateTimeUtil().FormatDateTime(stored->t_create, false));
  // Shows that the two formats really differ here; if they gave the same text, the check before it
  // would prove nothing about UTC. It needs a local time zone other than UTC.
  EXPECT_NE(driver_.ListCell(kList, 1, 7), CDateTimeUtil().FormatDateTime(stored->t_create, true));
  EXPECT_EQ(driver_.ListCell(kList, 1, 9), CDateTimeUtil().FormatDateTime(stored->t_last_modify, false));
  EXPECT_EQ(driver_.Items(kTemplate), (Strings{first->name, "网络"}));
}

TEST_F(DlgMgrProfileTest, AProfileFromATemplateCopiesItsRightsAndTakesTheTypedName) {
  CTBDataProfile* table = admin_->get_data_profile_ptr();
  // Taken by value: a pointer into the table might not outlast the profile added later, and the
  // comparisons below need the template as it was.
  const TB_DataProfile base = *table->FindById(1);
  Open<CDlgMgrProfile>();
  // The template list opens disabled and follows the check box from the next click on.
  EXPECT_FALSE(driver_.Enabled(kTemplate));
  ASSERT_TRUE(driver_.Click(kUseTemplate));
  EXPECT_TRUE(driver_.Enabled(kTemplate));
  ASSERT_TRUE(driver_.ChooseItem(kTemplate, IndexOf(driver_.Items(kTemplate), base.name)));
  SetText(kName, "出纳权限");
  ASSERT_TRUE(driver_.Click(kCreate));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  const TB_DataProfile* made = table->FindByName("出纳权限");
  ASSERT_NE(made, nullptr);
  // The template's id must not travel along with its rights.
  EXPECT_NE(made->id, base.id);
  EXPECT_EQ(made->b_is_admin, base.b_is_admin);
  EXPECT_EQ(made->b_is_net_user, base.b_is_net_user);
  EXPECT_EQ(made->right_acc, base.right_acc);
  EXPECT_EQ(made->right_bill_record, base.right_bill_record);
  EXPECT_EQ(made->right_report, base.right_report);
  // The callback given to Conclude has read the profiles again, so the list and the template names
  // both show the new one.
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(driver_.Items(kTemplate).size(), 2u);

  // Without a template chosen the profile starts from nothing.
  static_cast<ui::CUiComboBox*>(driver_.Find(kTemplate))->SetCurSel(-1);
  // The check box is still ticked, so creating takes the template branch, now with no item
  // selected.
  SetText(kName, "空白");
  ASSERT_TRUE(driver_.Click(kCreate));
  const TB_DataProfile* blank = table->FindByName("空白");
  ASSERT_NE(blank, nullptr);
  EXPECT_FALSE(blank->b_is_admin);
  EXPECT_EQ(blank->right_acc, 0);
  EXPECT_EQ(blank->right_bill_record, 0);

  // A taken name is refused with its text and the list stays.
  driver_.ExpectMessageBox("重复的数据", ui::IDOK);
  // The name field still holds the name just used, so the same click now asks for a duplicate.
  ASSERT_TRUE(driver_.Click(kCreate));
  // The set's own profile and the two made above; the refused one adds no row.
  EXPECT_EQ(Rows(), 3);
}

TEST_F(DlgMgrProfileTest, SortingKeepsEachRowOnItsOwnProfile) {
  for (const char* name : {"乙", "甲", "丙"}) {
    DataProfile profile;
    Put(profile.name, name);
    ASSERT_EQ(admin_->add_data_profile(&profile), 0);
  }
  CDlgMgrProfile& page = Open<CDlgMgrProfile>();
  ASSERT_EQ(Rows(), 4);
  // The first click on the name column sorts ascending, the second turns the order round.
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(driver_.ClickHeader(kList, 1));
    Strings names;
    for (int row = 0; row < 4; ++row) {
      const DataProfile& shown = page.GetProfiles()[static_cast<size_t>(row)];
      // The id cell is drawn through OnNotify while `shown` comes from the page's copy, so this
      // catches a list and a copy that have drifted apart, which sorted names alone would not.
      EXPECT_EQ(driver_.ListCell(kList, row, 0), std::to_string(shown.id));
      names.push_back(driver_.ListCell(kList, row, 1));
      EXPECT_EQ(names.back(), shown.name);
    }
    // The expected order is built from the names on screen, so the test need not know what the
    // set's own profile is called.
    Strings sorted = names;
    std::sort(sorted.begin(), sorted.end());
    if (click == 1) std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted) << click;
  }
}

TEST_F(DlgMgrProfileTest, ListFillsThePageAndTheFormPassesTheLint) {
  Open<CDlgMgrProfile>();
  const ui::UiRect before = driver_.Rect(kList);
  Resize(100, 100);
  const ui::UiRect after = driver_.Rect(kList);
  // The list takes the whole of the extra width and height, as its layout entries of 100 say.
  EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 100);
  EXPECT_EQ(ui::UiFormLint::Check(144), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page_, 370, 390), Strings{});
}

using DlgMgrProfileNonAdminTest = NonAdminPageTest;

TEST_F(DlgMgrProfileNonAdminTest, ShowsNothingAndCreatesNothing) {
  // This fixture is used as it is, without a SetUp of its own, so the dialog is registered here.
  AddDlgMgrProfile();
  Open<CDlgMgrProfile>();
  for (int id : {kName, kUseTemplate, kTemplate, kCreate, kList}) EXPECT_NE(driver_.Find(id), nullptr) << id;
  EXPECT_EQ(static_cast<ui::CUiListView*>(driver_.Find(kList))->GetItemCount(), 0);
  EXPECT_FALSE(driver_.Enabled(kCreate));
  // The stored file is compared as a whole, so any profile written to it would show up as a
  // difference.
  const std::string before = env_.Read("acc_data/S/data_profile.xml");
  SetText(kName, "新的");
  // The button is disabled, so the command is posted to the page directly; this reaches the null
  // check in OnCreate.
  page_->Post(ui::WM_COMMAND, kCreate, 0);
  // The posted command has to be delivered before the checks, or they would pass without it having
  // run.
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_EQ(env_.Read("acc_data/S/data_profile.xml"), before);
}

}  // namespace
}  // namespace admin_test
