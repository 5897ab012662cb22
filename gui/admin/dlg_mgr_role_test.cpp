// The roles page over a fresh set: its buttons follow the current role,
// its tree and parent list follow the changes, deleting a role still given
// to a user is refused, and nobody but an administrator can change a role.

#include "gui/admin/dlg_mgr_role.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/admin/testing/admin_page_fixture.h"
#include "platform/message_box.h"
#include "ui/testing/ui_form_lint.h"

namespace admin_test {
namespace {

using Strings = std::vector<std::string>;

constexpr int kName = 1004, kParent = 1024, kComment = 1005, kAdd = 1016, kModify = 1012, kDelete = 1011, kTree = 1088;

class DlgMgrRoleTest : public AdminPageTest {
 protected:
  void SetUp() override {
    AdminPageTest::SetUp();
    AddDlgMgrRole();
  }
  CStyledTreeCtrl& Tree() { return *static_cast<CStyledTreeCtrl*>(page_->GetDlgItem(kTree)); }
  bool ClickRole(int32_t id) {
    const ui::HTREEITEM item = ItemOfData(Tree(), id);
    return item != 0 && driver_.ClickTreeItem(kTree, item, ui::TVHT_ONITEMLABEL);
  }
};

TEST_F(DlgMgrRoleTest, ButtonsStartDisabledThenFollowTheAddedRole) {
  CDlgMgrRole& page = Open<CDlgMgrRole>();
  std::vector<TB_Role> all;
  const int roles = admin_->get_role_ptr()->GetAll(all);
  EXPECT_EQ(Tree().GetCount(), roles);
  EXPECT_EQ(driver_.Items(kParent).size(), static_cast<size_t>(roles));
  EXPECT_TRUE(driver_.Enabled(kAdd));
  EXPECT_FALSE(driver_.Enabled(kModify));
  EXPECT_FALSE(driver_.Enabled(kDelete));

  SetText(kName, "会计");
  SetText(kComment, "记账的人");
  ASSERT_TRUE(driver_.ChooseItem(kParent, 0));
  ASSERT_TRUE(driver_.Click(kAdd));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  const TB_Role* added = admin_->get_role_ptr()->FindByName("会计");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(page.GetCurrentRole().id, added->id);
  EXPECT_EQ(added->parent_id, admin_->get_role_ptr()->GetIdByName(driver_.Items(kParent)[0].c_str()));
  EXPECT_TRUE(driver_.Enabled(kModify));
  EXPECT_TRUE(driver_.Enabled(kDelete));
  EXPECT_EQ(Tree().GetCount(), roles + 1);
  EXPECT_NE(ItemOfData(Tree(), added->id), 0u);

  // The set's own role forbids deleting: selecting it disables 删除.
  const TB_Role* first = admin_->get_role_ptr()->FindById(1);
  ASSERT_TRUE(ClickRole(first->id));
  EXPECT_EQ(driver_.Text(kName), first->name);
  EXPECT_EQ((first->entity_flag & FLAG_FORBID_DELETE) == 0, driver_.Enabled(kDelete));
}

TEST_F(DlgMgrRoleTest, ModifyChangesTheCurrentRole) {
  const int32_t id = AddRole("出纳", "");
  Open<CDlgMgrRole>();
  ASSERT_TRUE(ClickRole(id));
  EXPECT_EQ(driver_.Text(kName), "出纳");
  SetText(kComment, "管钱");
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_STREQ(admin_->get_role_ptr()->FindById(id)->comment, "管钱");
}

TEST_F(DlgMgrRoleTest, DeleteAsksAndKeepsARoleStillGivenToAUser) {
  const int32_t given = AddRole("会计", "");
  const int32_t unused = AddRole("临时", "");
  UserInfo user;
  Put(user.name, "李四");
  Put(user.login_name, "lisi");
  Put(user.password, "pw2");
  Put(user.role, "会计");
  ASSERT_EQ(admin_->add_user(&user), 0);
  CDlgMgrRole& page = Open<CDlgMgrRole>();

  ASSERT_TRUE(ClickRole(given));
  driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  driver_.ExpectMessageBox("关联数据错误", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kDelete));
  EXPECT_NE(admin_->get_role_ptr()->FindById(given), nullptr);
  EXPECT_EQ(page.GetCurrentRole().id, given);
  // The same box as every other delete: OK and Cancel with the warning icon.
  ASSERT_FALSE(driver_.styles.empty());
  EXPECT_EQ(driver_.captions[0], "删除确认");
  EXPECT_EQ(driver_.styles[0], platform::MB_OKCANCEL | platform::MB_ICONWARNING);

  ASSERT_TRUE(ClickRole(unused));
  driver_.ExpectMessageBox("删除", ui::IDCANCEL);
  ASSERT_TRUE(driver_.Click(kDelete));
  EXPECT_NE(admin_->get_role_ptr()->FindById(unused), nullptr);
  driver_.ExpectMessageBox("删除", ui::IDOK);
  ASSERT_TRUE(driver_.Click(kDelete));
  EXPECT_EQ(admin_->get_role_ptr()->FindById(unused), nullptr);
  EXPECT_EQ(page.GetCurrentRole().id, 0);
  EXPECT_EQ(ItemOfData(Tree(), unused), 0u);
  EXPECT_FALSE(driver_.Enabled(kModify));
  EXPECT_FALSE(driver_.Enabled(kDelete));
}

TEST_F(DlgMgrRoleTest, ShowRoleSelectsTheParentItselfBeforeALongerName) {
  // The set's own role is "管理员"; "管理" comes after it in the list.
  ASSERT_NE(admin_->get_role_ptr()->FindByName("管理员"), nullptr);
  AddRole("管理", "");
  const int32_t child = AddRole("子角色", "管理");
  CDlgMgrRole& page = Open<CDlgMgrRole>();
  page.ShowRole(child);
  ASSERT_GE(driver_.CurSel(kParent), 0);
  EXPECT_EQ(driver_.Items(kParent)[static_cast<size_t>(driver_.CurSel(kParent))], "管理");

  // A role that is gone leaves the form.
  page.ShowRole(9999);
  EXPECT_EQ(driver_.Text(kName), "子角色");
  EXPECT_EQ(page.GetCurrentRole().id, child);
}

// Regression: the parent picker found a role by its name without the case
// of its letters, so with roles "Boss" and "boss" a role under "boss" was
// shown under "Boss" (listed first), after its own 新增 and when shown
// again, and 修改 then moved it there. The picker shows the role named.
TEST_F(DlgMgrRoleTest, TheParentPickerShowsTheRoleOfTheSameNameByteForByte) {
  AddRole("Boss", "");
  const int32_t boss = AddRole("boss", "");
  CDlgMgrRole& page = Open<CDlgMgrRole>();
  const Strings parents = driver_.Items(kParent);
  const auto at = std::find(parents.begin(), parents.end(), "boss");
  ASSERT_NE(at, parents.end());
  ASSERT_LT(std::find(parents.begin(), parents.end(), "Boss"), at);
  const auto picked = [&] {
    const int index = driver_.CurSel(kParent);
    return index < 0 ? std::string() : driver_.Items(kParent)[static_cast<size_t>(index)];
  };
  SetText(kName, "助理");
  ASSERT_TRUE(driver_.ChooseItem(kParent, static_cast<int>(at - parents.begin())));
  ASSERT_TRUE(driver_.Click(kAdd));
  EXPECT_EQ(picked(), "boss");  // after its own 新增
  const int32_t added = page.GetCurrentRole().id;
  page.ShowRole(added);
  EXPECT_EQ(picked(), "boss");  // shown again
  ASSERT_TRUE(driver_.Click(kModify));
  EXPECT_EQ(admin_->get_role_ptr()->FindById(added)->parent_id, boss);
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

TEST_F(DlgMgrRoleTest, TreeGrowsWithThePageAndTheFormPassesTheLint) {
  Open<CDlgMgrRole>();
  const ui::UiRect before = driver_.Rect(kTree);
  Resize(100, 100);
  const ui::UiRect after = driver_.Rect(kTree);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 100);
  const QImage shot = ui::CUiTestDriver::Grab(*page_);
  EXPECT_EQ(shot.pixelColor(4, 4), QColor(195, 218, 249));
  EXPECT_EQ(ui::UiFormLint::Check(143), Strings{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page_, 370, 390), Strings{});
}

using DlgMgrRoleNonAdminTest = NonAdminPageTest;

TEST_F(DlgMgrRoleNonAdminTest, ShowsNothingAndChangesNothing) {
  AddDlgMgrRole();
  Open<CDlgMgrRole>();
  for (int id : {kName, kParent, kComment, kAdd, kModify, kDelete, kTree}) EXPECT_NE(driver_.Find(id), nullptr) << id;
  EXPECT_EQ(static_cast<ui::CUiTreeView*>(driver_.Find(kTree))->GetCount(), 0);
  EXPECT_TRUE(driver_.Items(kParent).empty());
  for (int id : {kAdd, kModify, kDelete}) EXPECT_FALSE(driver_.Enabled(id)) << id;
  const std::string before = env_.Read("acc_data/S/role.xml");
  SetText(kName, "会计");
  for (int id : {kAdd, kModify, kDelete}) page_->Post(ui::WM_COMMAND, static_cast<uintptr_t>(id), 0);
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
  EXPECT_EQ(env_.Read("acc_data/S/role.xml"), before);
}

}  // namespace
}  // namespace admin_test
