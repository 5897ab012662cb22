// The users page over a fresh set: adding, changing and deleting users
// through the administration object, with passwords kept only as hashes
// and never shown, the role and profile picks, and an empty page for a
// user who is not an administrator.

#include "gui/admin/dlg_mgr_user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/user/login/user_password_check.h"
#include "gui/admin/testing/admin_page_fixture.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"

namespace admin_test {
namespace {

using Strings = std::vector<std::string>;

// The page keeps its ids in an unnamed namespace, so they are repeated here and must be changed
// together with them.
constexpr int kLogin = 1000, kPassword = 1001, kConfirm = 1003, kName = 1004, kComment = 1017, kRole = 1108,
              kProfile = 1109, kAdd = 1016, kModify = 1012, kDelete = 1011, kUsers = 1015, kTree = 1088,
              kProfiles = 1014;

class DlgMgrUserTest : public AdminPageTest {
 protected:
  // The form has to be in the catalogue before a test calls Open, which creates the page from it.
  void SetUp() override {
    AdminPageTest::SetUp();
    AddDlgMgrUser();
  }
  int Rows(int id) { return static_cast<ui::CUiListView*>(driver_.Find(id))->GetItemCount(); }
  // Looks the row up by the name in column 0, since a refill may move users to other rows. Gives
  // -1 when the name is not listed, so tests that need the row check for that or compare with it.
  int RowOf(const char* name) {
    for (int row = 0; row < Rows(kUsers); ++row) {
      if (driver_.ListCell(kUsers, row, 0) == name) return row;
    }
    return -1;
  }
  void TypeUser(const char* name, const char* login, const char* password) {
    SetText(kName, name);
    SetText(kLogin, login);
    SetText(kPassword, password);
    SetText(kConfirm, password);
  }
  // Tests the password against the stored record of set "S". A missing user also gives false, so a
  // false result alone does not prove that a password was rejected.
  bool PasswordIs(const char* name, const char* password) {
    const TB_User* user = admin_->get_user_ptr()->FindByName(name);
    return user != nullptr && CheckUserPassword(admin_->get_user_ptr(), "S", user->id, password);
  }
};

TEST_F(DlgMgrUserTest, AddStoresOnlyAHashAndListsTheUser) {
  Open<CDlgMgrUser>();
  // The fresh set already holds users such as "admin", so the test compares with this starting
  // count instead of fixed numbers.
  const int users = admin_->get_user_ptr()->Count();
  EXPECT_EQ(Rows(kUsers), users);
  Strings shown;
  static_cast<CDataListCtrl*>(driver_.Find(kUsers))->GetShownColumnNames(&shown);
  EXPECT_EQ(shown, (Strings{"名字", "登录名", "角色", "数据属性"}));
  Strings profile_columns;
  static_cast<CDataListCtrl*>(driver_.Find(kProfiles))->GetShownColumnNames(&profile_columns);
  EXPECT_EQ(profile_columns.size(), 10u);
  TypeUser("李四", "lisi", "Secret99");
  SetText(kComment, "出纳");
  ASSERT_TRUE(driver_.Click(kAdd));
  // An empty list of box texts shows that the addition ended without any message to the user.
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_EQ(admin_->get_user_ptr()->Count(), users + 1);
  EXPECT_EQ(Rows(kUsers), users + 1);
  ASSERT_GE(RowOf("李四"), 0);
  EXPECT_EQ(driver_.ListCell(kUsers, RowOf("李四"), 1), "lisi");
  EXPECT_TRUE(PasswordIs("李四", "Secret99"));
  const std::string file = env_.Read("acc_data/S/user.xml");
  EXPECT_EQ(file.find("Secret99"), std::string::npos);
  // Eight bytes encode to twelve characters of which the last is "=", so the search text leaves
  // the padding off and matches with or without it.
  EXPECT_EQ(file.find("U2VjcmV0OTk"), std::string::npos);  // nor its Base64 scrambling
}

TEST_F(DlgMgrUserTest, ModifyWithoutAPasswordKeepsTheOldOneAndATypedOneReplacesIt) {
  UserInfo user;
  Put(user.name, "李四");
  Put(user.login_name, "lisi");
  Put(user.password, "old-pw");
  Put(user.comment, "旧");
  // Adding before the page opens puts the user in the first fill of the list, and add_user writes
  // the new id into the record, which the checks below rely on.
  ASSERT_EQ(admin_->add_user(&user), 0);
  CDlgMgrUser& page = Open<CDlgMgrUser>();
  // Selecting the row goes through the page's click handling, which loads the user into the form.
  ASSERT_TRUE(driver_.SelectRows(kUsers, {RowOf("李四")}));
  EXPECT_EQ(page.GetCurrentUser().id, user.id);
  EXPECT_EQ(driver_.Text(kLogin), "lisi");
  EXPECT_EQ(driver_.Text(kComment), "旧");
  EXPECT_EQ(driver_.Text(kPassword), "");
  EXPECT_EQ(driver_.Text(kConfirm), "");

  SetText(kComment, "新");
  // The password edits are still empty here, so this click covers a change that must keep the
  // stored password.
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  const TB_User* stored = admin_->get_user_ptr()->FindById(user.id);
  EXPECT_STREQ(stored->comment, "新");
  EXPECT_TRUE(PasswordIs("李四", "old-pw"));

  // A new login name without the password is refused before it is sent.
  SetText(kLogin, "lisi2");
  // The expected box and its answer are set before the click, because the box opens while the
  // click is being handled.
  driver_.ExpectMessageBox("必须重新输入密码", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_STREQ(admin_->get_user_ptr()->FindById(user.id)->login_name, "lisi");

  // The refused login name is still in the edit, so it is put back first; otherwise this step
  // would change the login name as well as the password.
  SetText(kLogin, "lisi");
  SetText(kPassword, "new-pw");
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_TRUE(PasswordIs("李四", "new-pw"));
  // Means something because the line above has shown that the user exists and accepts the new
  // password.
  EXPECT_FALSE(PasswordIs("李四", "old-pw"));
}

// Regression: after 新增 the form stayed on the user shown before, so the
// next 修改 wrote the new user's name and login over that user.
TEST_F(DlgMgrUserTest, ModifyAfterAddChangesTheNewUser) {
  UserInfo li;
  Put(li.name, "李四");
  Put(li.login_name, "lisi");
  Put(li.password, "pw");
  ASSERT_EQ(admin_->add_user(&li), 0);
  CDlgMgrUser& page = Open<CDlgMgrUser>();
  // 李四 is loaded first so that there is an earlier current user whom a wrong target id would
  // overwrite.
  ASSERT_TRUE(driver_.SelectRows(kUsers, {RowOf("李四")}));
  TypeUser("王五", "wangwu", "Secret99");
  ASSERT_TRUE(driver_.Click(kAdd));
  const TB_User* wang = admin_->get_user_ptr()->FindByName("王五");
  ASSERT_NE(wang, nullptr);
  // The current record decides which id 修改 sends, so it is checked apart from the visible
  // selection below.
  EXPECT_EQ(page.GetCurrentUser().id, wang->id);
  EXPECT_EQ(driver_.SelectedRows(kUsers), std::vector<int>{RowOf("王五")});

  SetText(kComment, "新来的");
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  // Both fields typed for 王五 are checked on 李四, found by id, since a misdirected change would have
  // replaced the very name used for a lookup.
  EXPECT_STREQ(admin_->get_user_ptr()->FindById(li.id)->name, "李四");
  EXPECT_STREQ(admin_->get_user_ptr()->FindById(li.id)->login_name, "lisi");
  EXPECT_STREQ(admin_->get_user_ptr()->FindByName("王五")->comment, "新来的");
}

TEST_F(DlgMgrUserTest, DeleteRemovesTheUserNamedInTheNameEdit) {
  // Two users are needed to tell deletion by the typed name from deletion by the selected row.
  for (const char* name : {"甲", "乙"}) {
    UserInfo user;
    Put(user.name, name);
    Put(user.login_name, name);
    Put(user.password, "pw");
    ASSERT_EQ(admin_->add_user(&user), 0);
  }
  CDlgMgrUser& page = Open<CDlgMgrUser>();
  ASSERT_TRUE(driver_.SelectRows(kUsers, {RowOf("甲")}));
  SetText(kName, "乙");
  ASSERT_TRUE(driver_.Click(kDelete));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_EQ(admin_->get_user_ptr()->FindByName("乙"), nullptr);
  EXPECT_NE(admin_->get_user_ptr()->FindByName("甲"), nullptr);
  // The current record is cleared although 甲, who was picked, still exists: after a deletion the
  // form belongs to nobody.
  EXPECT_EQ(page.GetCurrentUser().id, 0);
  EXPECT_EQ(RowOf("乙"), -1);
}

TEST_F(DlgMgrUserTest, RoleTreeAndProfileListSetTheFormsRoleAndProfile) {
  RoleInfo role;
  Put(role.name, "会计");
  // Role and profile are added before Open, because the page reads both when it is initialised.
  ASSERT_EQ(admin_->add_role(&role), 0);
  DataProfile profile;
  Put(profile.name, "只读");
  ASSERT_EQ(admin_->add_data_profile(&profile), 0);
  Open<CDlgMgrUser>();
  auto& tree = *static_cast<ui::CUiTreeView*>(driver_.Find(kTree));
  const ui::HTREEITEM item = ItemOfData(tree, role.id);
  ASSERT_NE(item, 0u);
  ASSERT_TRUE(driver_.ClickTreeItem(kTree, item, ui::TVHT_ONITEMLABEL));
  EXPECT_EQ(driver_.Text(kRole), "会计");
  // One profile comes with the fresh set and one was added above. Their order is not assumed: the
  // next line reads the name in column 1 of row 0 and otherwise takes row 1.
  ASSERT_EQ(Rows(kProfiles), 2);
  const int row = driver_.ListCell(kProfiles, 0, 1) == "只读" ? 0 : 1;
  ASSERT_TRUE(driver_.SelectRows(kProfiles, {row}));
  EXPECT_EQ(driver_.Text(kProfile), "只读");

  TypeUser("王五", "wangwu", "pw5");
  ASSERT_TRUE(driver_.Click(kAdd));
  const TB_User* added = admin_->get_user_ptr()->FindByName("王五");
  ASSERT_NE(added, nullptr);
  // The form holds names while the stored record holds ids, so these checks cover the way from one
  // to the other; the list cells below cover the way back.
  EXPECT_EQ(added->role, role.id);
  EXPECT_EQ(added->data_profile, profile.id);
  EXPECT_EQ(driver_.ListCell(kUsers, RowOf("王五"), 2), "会计");
  EXPECT_EQ(driver_.ListCell(kUsers, RowOf("王五"), 3), "只读");
}

TEST_F(DlgMgrUserTest, ListsFollowTheAnchorsAndTheFormPassesTheLint) {
  Open<CDlgMgrUser>();
  const ui::UiRect users = driver_.Rect(kUsers), profiles = driver_.Rect(kProfiles), add = driver_.Rect(kAdd);
  // With 100 extra pixels each way, the expected differences equal the percentages in the page's
  // layout tables: 50 is half the growth and 100 the whole of it.
  Resize(100, 100);
  const ui::UiRect users2 = driver_.Rect(kUsers), profiles2 = driver_.Rect(kProfiles), add2 = driver_.Rect(kAdd);
  EXPECT_EQ(users2.right - users2.left, users.right - users.left + 50);
  EXPECT_EQ(users2.bottom - users2.top, users.bottom - users.top + 100);
  EXPECT_EQ(profiles2.left, profiles.left + 50);
  EXPECT_EQ(profiles2.top, profiles.top + 50);
  EXPECT_EQ(profiles2.right - profiles2.left, profiles.right - profiles.left + 50);
  EXPECT_EQ(profiles2.bottom - profiles2.top, profiles.bottom - profiles.top + 50);
  EXPECT_EQ(add2.left, add.left + 100);
  const QImage shot = ui::CUiTestDriver::Grab(*page_);
  // Point (4, 4) lies in the 8-pixel margin around the controls, so the colour read is the page's
  // own background.
  EXPECT_EQ(shot.pixelColor(4, 4), QColor(195, 218, 249));
  EXPECT_EQ(ui::UiFormLint::Check(133), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page_, 370, 390), Strings{});
}

using DlgMgrUserNonAdminTest = NonAdminPageTest;

TEST_F(DlgMgrUserNonAdminTest, ShowsNothingAndChangesNothing) {
  // This fixture does not catalogue the form in its SetUp, so the test does it before Open.
  AddDlgMgrUser();
  Open<CDlgMgrUser>();
  for (int id : {kLogin, kPassword, kConfirm, kName, kComment, kRole, kProfile, kAdd, kModify, kDelete, kUsers, kTree,
                 kProfiles}) {
    EXPECT_NE(driver_.Find(id), nullptr) << id;
  }
  EXPECT_EQ(static_cast<ui::CUiListView*>(driver_.Find(kUsers))->GetItemCount(), 0);
  EXPECT_EQ(static_cast<ui::CUiListView*>(driver_.Find(kProfiles))->GetItemCount(), 0);
  EXPECT_EQ(static_cast<ui::CUiTreeView*>(driver_.Find(kTree))->GetCount(), 0);
  for (int id : {kAdd, kModify, kDelete}) EXPECT_FALSE(driver_.Enabled(id)) << id;
  const std::string before = env_.Read("acc_data/S/user.xml");
  // "admin" is an existing user, so a change or deletion that got through would alter the file
  // compared at the end.
  SetText(kName, "admin");
  SetText(kLogin, "x");
  SetText(kPassword, "y");
  // Posting the commands straight to the page passes by the disabled buttons and reaches the
  // handlers' own check for an administrator.
  for (int id : {kAdd, kModify, kDelete}) page_->Post(ui::WM_COMMAND, static_cast<uintptr_t>(id), 0);
  // Posted messages wait in the queue, so they have to be delivered before the checks below can
  // say anything.
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_EQ(env_.Read("acc_data/S/user.xml"), before);
}

}  // namespace
}  // namespace admin_test
