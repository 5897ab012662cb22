// Users, roles and data profiles: the log-in lookup, selections by role and
// profile, the sub-role collection, and deletes refused while a user still
// has the role or profile.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

// The id is not set here; Add writes it into the record. A text too long for its field is cut by
// snprintf, which still ends it with a zero.
TB_User User(const char* name, const char* password, int32_t role, int32_t profile) {
  TB_User user;
  std::snprintf(user.name, sizeof(user.name), "%s", name);
  std::snprintf(user.password, sizeof(user.password), "%s", password);
  user.role = role;
  user.data_profile = profile;
  return user;
}

TB_Role Role(const char* name, int32_t parent_id) {
  TB_Role role;
  std::snprintf(role.name, sizeof(role.name), "%s", name);
  role.parent_id = parent_id;
  return role;
}

// Keeps the order of the roles, so comparing the names also checks the order in which they were
// found.
std::vector<std::string> Names(const std::vector<TB_Role>& roles) {
  std::vector<std::string> names;
  for (const TB_Role& role : roles) names.push_back(role.name);
  return names;
}

// The three tables report to one change log, so its length shows whether any of them announced
// something.
class UsersRoles : public testing::Test {
 protected:
  void SetUp() override {
    zel_test::TableChanges().clear();
    ASSERT_FALSE(users_.Open((dir_ / "user.xml").c_str()));
    ASSERT_FALSE(roles_.Open((dir_ / "role.xml").c_str()));
    ASSERT_FALSE(profiles_.Open((dir_ / "data_profile.xml").c_str()));
  }

  zel_test::TempDir dir_;
  CTBUser users_{TablesRoot(), &zel_test::RecordTableChange};
  CTBRole roles_{TablesRoot(), &zel_test::RecordTableChange};
  CTBDataProfile profiles_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(UsersRoles, LoginNeedsTheExactNameAndScrambledPassword) {
  auto admin = User("Admin", "pw==", 1, 1);
  ASSERT_EQ(users_.Add(&admin), 0);
  // Compares addresses: both lookups must point to the same stored record.
  EXPECT_EQ(users_.FindByLogin("Admin", "pw=="), users_.FindById(admin.id));
  EXPECT_EQ(users_.FindByLogin("Admin", "pw=+"), nullptr);
  EXPECT_EQ(users_.FindByLogin("admin", "pw=="), nullptr);
  EXPECT_EQ(users_.FindByLogin("Nobody", "pw=="), nullptr);
}

TEST_F(UsersRoles, SelectionsByRoleAndProfileKeepTableOrder) {
  auto a = User("a", "", 1, 2);
  auto b = User("b", "", 2, 2);
  auto c = User("c", "", 1, 3);
  for (TB_User* user : {&a, &b, &c}) ASSERT_EQ(users_.Add(user), 0);
  // Starts with five blank entries, so the counts below also show that a selection drops what the
  // vector held before.
  std::vector<TB_User> out(5);
  EXPECT_EQ(users_.SelectByRole(1, out), 2);
  EXPECT_STREQ(out[1].name, "c");
  EXPECT_EQ(users_.SelectByDataProfile(2, out), 2);
  EXPECT_STREQ(out[0].name, "a");
  EXPECT_EQ(users_.SelectByRole(7, out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(UsersRoles, SubRolesOfOneLevelOrAllLevels) {
  auto a = Role("A", 0);
  ASSERT_EQ(roles_.Add(&a), 0);
  auto c = Role("C", 0);  // added before its parent: found by a later pass
  ASSERT_EQ(roles_.Add(&c), 0);
  auto b = Role("B", a.id);
  ASSERT_EQ(roles_.Add(&b), 0);
  // C moves under B but keeps its place ahead of B, so the table reads A, C, B. The first pass
  // finds B, the second finds C, and a third adds nothing and ends the search.
  c.parent_id = b.id;
  ASSERT_EQ(roles_.Modify(c), 0);

  std::vector<TB_Role> out(3);
  EXPECT_EQ(roles_.GetSubRoles("A", out, true), 2);
  EXPECT_EQ(Names(out), (std::vector<std::string>{"B", "C"}));
  // C is two levels below A, so the one-level answer holds B alone.
  EXPECT_EQ(roles_.GetSubRoles("A", out, false), 1);
  EXPECT_EQ(Names(out), std::vector<std::string>{"B"});
  EXPECT_EQ(roles_.GetSubRoles("C", out, true), 0);
  EXPECT_EQ(roles_.GetSubRoles("none", out, true), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(UsersRoles, ARoleOrProfileAUserHasIsNotDeletedUntilTheUserIsGone) {
  auto role = Role("clerk", 0);
  ASSERT_EQ(roles_.Add(&role), 0);
  TB_DataProfile profile;
  std::snprintf(profile.name, sizeof(profile.name), "%s", "read");
  ASSERT_EQ(profiles_.Add(&profile), 0);
  auto user = User("u", "", role.id, profile.id);
  ASSERT_EQ(users_.Add(&user), 0);
  // The file text and the log length are taken before the refused deletes, so that a write or an
  // announcement would show up as a difference.
  const std::string role_file = zel_test::ReadTextFile(dir_ / "role.xml");
  const size_t changes = zel_test::TableChanges().size();

  EXPECT_EQ(roles_.Delete("clerk", users_), 7);
  EXPECT_EQ(profiles_.Delete("read", users_), 7);
  EXPECT_NE(roles_.FindByName("clerk"), nullptr);
  EXPECT_NE(profiles_.FindByName("read"), nullptr);
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "role.xml"), role_file);
  EXPECT_EQ(zel_test::TableChanges().size(), changes);
  // An unknown name is answered as not found, whatever roles the users have.
  EXPECT_EQ(roles_.Delete("nobody", users_), 10);

  // With its only holder gone, the role and the profile can be deleted by the same calls that were
  // refused above.
  ASSERT_EQ(users_.Delete("u"), 0);
  EXPECT_EQ(roles_.Delete("clerk", users_), 0);
  EXPECT_EQ(profiles_.Delete("read", users_), 0);
}

TEST_F(UsersRoles, AForbiddenRoleIsRefusedWithSixEvenWhileInUse) {
  auto role = Role("admin", 0);
  role.entity_flag = FLAG_FORBID_DELETE;
  ASSERT_EQ(roles_.Add(&role), 0);
  auto user = User("u", "", role.id, 0);
  ASSERT_EQ(users_.Add(&user), 0);
  const std::string before = zel_test::ReadTextFile(dir_ / "role.xml");
  // The user has the role, yet the answer is 6 and not 7, because the flag is looked at before the
  // holders.
  EXPECT_EQ(roles_.Delete("admin", users_), 6);
  ASSERT_EQ(users_.Delete("u"), 0);
  // The flag refuses the delete by itself, also when no user has the role any more.
  EXPECT_EQ(roles_.Delete("admin", users_), 6);
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "role.xml"), before);
}

}  // namespace
