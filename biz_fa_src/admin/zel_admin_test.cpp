// The administration object: its tables, and users, roles and data
// profiles managed in a set just created.

#include "biz_fa_src/admin/zel_admin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "biz_fa_src/admin/zel_admin_args.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/biz_fa_table_check.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/login/user_password_check.h"

namespace {

using zel_test::ZelSystemTestEnv;

// Global because the change callback is a plain function and cannot carry a pointer to the test.
int g_changes = 0;

bool CountChange(int, const MdClassDef*, const void*) {
  ++g_changes;
  return true;
}

// N is deduced from the array, so a longer text is cut to fit and still ends in a zero. A plain
// pointer does not compile here.
template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// A set "S" just created (its default user 1 forbids updates and deletes,
// its default role and profile forbid deletes), administered by user 1.
class AdminTest : public testing::Test {
 protected:
  // Each step needs the one before: the fixture files, the system that is started over them, the
  // set made through it, then the administration of that set.
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteStaticFixture());
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    ASSERT_EQ(system_->get_zel_finace()->create_finace("S", "admin", "pw", "张三"), 0);
    // Tests in one process share the counter, so what an earlier test left must go before this
    // administration starts counting.
    g_changes = 0;
    // The 1 is the operator's id; it is what the tests find in create_by.
    admin_.Assign(new CZELAdmin(env_.root(), system_->get_finace_mgr(), nullptr, 1, &CountChange));
    ASSERT_TRUE(admin_->Start());
    ASSERT_EQ(admin_->GetRunner()->GetState(), kAdminReady);
  }
  // GoogleTest runs this even after a failed assertion in SetUp, so admin_ may still be empty. The
  // administration goes before the set it works on is closed.
  void TearDown() override {
    if (admin_) admin_->Stop();
    admin_.Release();
    (void)system_->get_zel_finace()->close_finace();
  }

  // A valid user to vary: the name doubles as login name, and the profile is the set's default
  // one, id 1. Only the name and the role differ between tests.
  UserInfo User(const char* name, const char* role) {
    UserInfo user;
    Put(user.name, name);
    Put(user.login_name, name);
    Put(user.password, "pass1234");
    Put(user.role, role);
    Put(user.data_profile, "全部权限");
    return user;
  }

  // Members are destroyed in reverse order, so the environment outlives the system and the
  // administration that use its folder.
  ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  CRefPtr<CZELAdmin> admin_;
};

// The counts are pinned, so a method, state or transition added to the machine must be added here
// too.
TEST(ZELAdminTables, AreSound) {
  std::string problem;
  EXPECT_TRUE(CheckBizFATables(kZELAdminDef, kZELAdminResults, kZELAdminResultCount, &problem)) << problem;
  EXPECT_EQ(kZELAdminDef.method_count, 18);
  EXPECT_EQ(kZELAdminDef.state_count, 9);
  EXPECT_EQ(kZELAdminDef.transition_count, 16);
}

TEST_F(AdminTest, UsersAreAddedUpdatedAndDeletedWithTheirRules) {
  UserInfo empty = User("", "管理员");
  // 8 is what callers see for kTableBadParam; 6 further down is kTableForbidden.
  EXPECT_EQ(admin_->add_user(&empty), 8);
  UserInfo bob = User("bob", "没有这个角色");
  ASSERT_EQ(admin_->add_user(&bob), 0);
  // The default user has id 1, so the first one added gets 2, written back into the caller's
  // record.
  EXPECT_EQ(bob.id, 2);
  CTBUser* users = admin_->get_user_ptr();
  ASSERT_NE(users, nullptr);
  const TB_User* stored = users->FindById(2);
  ASSERT_NE(stored, nullptr);
  // The unknown role name did not stop the call; it was stored as role 0.
  EXPECT_EQ(stored->role, 0);
  EXPECT_EQ(stored->data_profile, 1);
  EXPECT_EQ(stored->create_by, 1);
  // The typed text starts with 'p', so a leading '$' shows that the hash was stored in its place.
  EXPECT_EQ(stored->password[0], '$');
  // The check needs the set's name because the hash is made from the set, the login name and the
  // password.
  EXPECT_TRUE(CheckUserPassword(users, "S", 2, "pass1234"));
  // The same record once more is a duplicate and is refused with 9.
  EXPECT_EQ(admin_->add_user(&bob), 9);

  UserInfo changed = User("bob", "管理员");
  changed.id = 2;
  Put(changed.password, "other");
  // Kept as a value before the update, to compare with the row afterwards.
  const int32_t created = users->FindById(2)->t_create;
  EXPECT_EQ(admin_->update_user(changed), 0);
  EXPECT_EQ(users->FindById(2)->role, 1);
  EXPECT_EQ(users->FindById(2)->t_create, created);
  EXPECT_TRUE(CheckUserPassword(users, "S", 2, "other"));
  UserInfo first = User("张三", "管理员");
  first.id = 1;
  // The input is valid; the refusal comes from the flag on the stored row, which is checked before
  // a new record is built.
  EXPECT_EQ(admin_->update_user(first), 6);
  changed.id = 99;
  EXPECT_EQ(admin_->update_user(changed), 8);

  EXPECT_EQ(admin_->delete_user("张三"), 6);
  EXPECT_EQ(admin_->delete_user("nobody"), 8);
  EXPECT_EQ(admin_->delete_user("bob"), 0);
  EXPECT_EQ(users->Count(), 1);
  // The refused calls in between do not count: only a change that was made reaches the callback.
  EXPECT_EQ(g_changes, 3);  // add, update, delete
  // Looks at the file on disk, since a password could leak there even if the row in memory holds
  // the hash.
  EXPECT_EQ(env_.Read("acc_data/S/user.xml").find("pass1234"), std::string::npos);
}

// An update with no password typed once stored the hash of the empty text
// and locked the user out.
TEST_F(AdminTest, UpdateWithoutPasswordKeepsTheStoredOne) {
  UserInfo bob = User("bob", "管理员");
  ASSERT_EQ(admin_->add_user(&bob), 0);
  CTBUser* users = admin_->get_user_ptr();
  // The copy carries the id add_user wrote into bob; without it the update would find no row.
  UserInfo changed = bob;
  Put(changed.password, "");
  Put(changed.comment, "new comment");
  EXPECT_EQ(admin_->update_user(changed), 0);
  EXPECT_STREQ(users->FindById(bob.id)->comment, "new comment");
  EXPECT_TRUE(CheckUserPassword(users, "S", bob.id, "pass1234"));
  // The empty text must not open the account either, which rules out that its hash was stored.
  EXPECT_FALSE(CheckUserPassword(users, "S", bob.id, ""));

  // The stored hash is salted with the login name: a new one needs the password.
  Put(changed.login_name, "bobby");
  EXPECT_EQ(admin_->update_user(changed), 8);
  // The refused update worked on a copy of the row, so the stored login name is untouched.
  EXPECT_STREQ(users->FindById(bob.id)->login_name, "bob");
  // With a password typed, the same change goes through, and the new hash is salted with "bobby".
  Put(changed.password, "fresh");
  EXPECT_EQ(admin_->update_user(changed), 0);
  EXPECT_STREQ(users->FindById(bob.id)->login_name, "bobby");
  EXPECT_TRUE(CheckUserPassword(users, "S", bob.id, "fresh"));
}

// Codes seen here: 8 for a bad or unknown role, 6 for a protected one, 7 for one a user still has.
TEST_F(AdminTest, RolesKeepTheirProtectionAndStayWhileGiven) {
  RoleInfo clerk;
  Put(clerk.name, "会计");
  Put(clerk.parent_role, "管理员");
  ASSERT_EQ(admin_->add_role(&clerk), 0);
  CTBRole* roles = admin_->get_role_ptr();
  EXPECT_EQ(roles->FindById(clerk.id)->parent_id, 1);

  // The default role: updated, but still not deletable.
  RoleInfo first;
  first.id = 1;
  Put(first.name, "超级管理员");
  EXPECT_EQ(admin_->update_role(first), 0);
  const TB_Role* stored = roles->FindById(1);
  EXPECT_STREQ(stored->name, "超级管理员");
  EXPECT_EQ(stored->position, 0);
  // The flag survives because the update starts from the stored row, and RoleInfo has no say in
  // it.
  EXPECT_NE(stored->entity_flag & FLAG_FORBID_DELETE, 0);
  EXPECT_EQ(admin_->delete_role("超级管理员"), 6);
  RoleInfo unknown;
  Put(unknown.name, "x");
  EXPECT_EQ(admin_->update_role(unknown), 8);  // id 0
  unknown.id = 42;
  // Same code by another path: id 0 is refused before the lookup, 42 by the lookup finding
  // nothing.
  EXPECT_EQ(admin_->update_role(unknown), 8);

  UserInfo bob = User("bob", "会计");
  ASSERT_EQ(admin_->add_user(&bob), 0);
  // bob still has the role. Once he is deleted the same call succeeds, and a repeat finds no such
  // name.
  EXPECT_EQ(admin_->delete_role("会计"), 7);
  ASSERT_EQ(admin_->delete_user("bob"), 0);
  EXPECT_EQ(admin_->delete_role("会计"), 0);
  EXPECT_EQ(admin_->delete_role("会计"), 8);
}

TEST_F(AdminTest, DataProfilesKeepTheirPersonRightsAndProtection) {
  DataProfile reader;
  Put(reader.name, "只读");
  reader.right_acc = 1;
  ASSERT_EQ(admin_->add_data_profile(&reader), 0);
  CTBDataProfile* profiles = admin_->get_data_profile_ptr();
  EXPECT_EQ(profiles->FindById(reader.id)->right_acc, 1);

  // A copy, not a pointer: the update changes the stored row, and a pointer would compare that row
  // with itself.
  TB_DataProfile first = *profiles->FindById(1);
  DataProfile change;
  change.id = 1;
  Put(change.name, "全部权限");
  change.right_report = 15;
  EXPECT_EQ(admin_->update_data_profile(change), 0);
  const TB_DataProfile* stored = profiles->FindById(1);
  EXPECT_EQ(stored->right_report, 15);
  EXPECT_EQ(stored->right_person, first.right_person);
  EXPECT_EQ(stored->entity_flag, first.entity_flag);
  EXPECT_EQ(admin_->delete_data_profile("全部权限"), 6);
  EXPECT_EQ(admin_->delete_data_profile("只读"), 0);
  DataProfile nameless;
  EXPECT_EQ(admin_->add_data_profile(&nameless), 8);
}

// The file is removed only after the first administration is gone, so the second has to load its
// tables without it.
TEST_F(AdminTest, WithoutItsTablesEveryCallIsRefused) {
  admin_->Stop();
  admin_.Release();
  std::remove("./acc_data/S/role.xml");
  admin_.Assign(new CZELAdmin(env_.root(), system_->get_finace_mgr(), nullptr, 1, nullptr));
  admin_->Start();
  EXPECT_EQ(admin_->GetRunner()->GetState(), kAdminNoTables);
  UserInfo bob = User("bob", "管理员");
  // This 6 comes from the state without tables, not from a protected row: bob himself is valid.
  EXPECT_EQ(admin_->add_user(&bob), 6);
  EXPECT_EQ(admin_->get_user_ptr(), nullptr);
}

}  // namespace
