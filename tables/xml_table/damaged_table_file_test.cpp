// A table file that exists but cannot be loaded is the user's data in a
// form the program cannot read: every table leaves it as it is, for the
// user to repair, and answers its changes with 15.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "md/accounting_cfg.h"
#include "tables/config/vexo_config.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_user.h"
#include "tables/rules/br_automation.h"
#include "tables/rules/br_template.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

const char kDamaged[] = "<rt_TB_User total=\"3\"><TB_User id=\"1\" name=\"cut off";

template <size_t N>
void Name(char (&field)[N], const char* name) {
  std::snprintf(field, N, "%s", name);
}

// How one table opens `path` and makes one change, and what the change
// answers (a configuration: 0 when saved, 15 when not).
struct Case {
  const char* table;
  std::function<bool(const std::string& path)> open;
  std::function<int()> change;
  int result = 15;
};

// The next add or automatic-bill delete once rewrote a damaged rule file
// empty, losing every rule of every book; a damaged zel_sys_cfg.xml loaded
// as an empty set list that the next save wrote over the sets.
TEST(DamagedTableFile, IsNeverWrittenOverAndChangesAnswer15) {
  zel_test::TempDir dir;
  CTBUser users(TablesRoot(), nullptr);
  CTBBillType bill_types(TablesRoot(), nullptr);
  CTBProject projects(TablesRoot(), nullptr);
  CTBAccountingAccount accounts(TablesRoot(), nullptr);
  CBRAutomation rules(TablesRoot(), nullptr);
  CBRTemplate templates(TablesRoot(), nullptr);
  CVexoConfig config(TablesRoot(), MdClassOf<ZelSystemCfg>());
  const std::string transfers = dir / "acc_transfer.xml";
  const std::string table = dir / "table.xml";
  const Case cases[] = {
      {"pattern", [&](const std::string& p) { return users.Open(p.c_str()); },
       [&] {
         TB_User user;
         Name(user.name, "u");
         return users.Add(&user);
       }},
      {"bill types", [&](const std::string& p) { return bill_types.Open(p.c_str()); },
       [&] {
         TB_BillType type;
         Name(type.name, "t");
         return bill_types.Add(&type);
       }},
      {"projects", [&](const std::string& p) { return projects.Open(p.c_str()); },
       [&] {
         TB_Project project;
         Name(project.name, "p");
         return projects.Add(&project);
       }},
      {"accounts", [&](const std::string& p) { return accounts.Open(p.c_str(), transfers.c_str()); },
       [&] {
         TB_AccountingAccount account;
         Name(account.name, "a");
         return accounts.Add(&account);
       }},
      {"rules", [&](const std::string& p) { return rules.Open(p.c_str()); },
       [&] {
         TB_BRAutomation rule;
         Name(rule.name, "r");
         return rules.Add(1, &rule);
       }},
      {"rules, automatic bill deleted", [&](const std::string& p) { return rules.Open(p.c_str()); },
       [&] {
         // A rule read before its file was damaged stays in memory.
         const std::string sound = dir / "sound.xml";
         CBRAutomation writer(TablesRoot(), nullptr);
         (void)writer.Open(sound.c_str());  // missing: made by the add
         TB_BRAutomation rule;
         Name(rule.name, "r2");
         rule.vec_history_br.push_back(BRABill{});
         EXPECT_EQ(writer.Add(1, &rule), 0);
         EXPECT_TRUE(rules.Open(sound.c_str()));
         EXPECT_FALSE(rules.Open(table.c_str()));
         TB_BillRecord bill{};
         bill.entity_flag = FLAG_BY_AUTOMATION;
         bill.create_by = rule.id;
         return CBRAutomation::OnBillRecordChanged(kTableChangeDelete, &rules, &bill, &bill + 1) ? 1 : 0;
       },
       1},
      {"templates", [&](const std::string& p) { return templates.Open(p.c_str()); },
       [&] {
         TB_BRTemplate item;
         Name(item.name, "m");
         return templates.Add(&item);
       }},
      {"configuration", [&](const std::string& p) { return config.Load(p.c_str()); },
       [&] { return config.Save(kVexoXmlAttributeForm) ? 0 : 15; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    ASSERT_TRUE(zel_test::WriteTextFile(table, kDamaged));
    EXPECT_FALSE(c.open(table));
    EXPECT_EQ(c.change(), c.result);
    EXPECT_EQ(zel_test::ReadTextFile(table), kDamaged);
  }
}

// Once the user has repaired the file, it loads and saves again.
TEST(DamagedTableFile, ARepairedFileOpensAndSavesAgain) {
  zel_test::TempDir dir;
  const std::string path = dir / "user.xml";
  CTBUser users(TablesRoot(), nullptr);
  ASSERT_TRUE(zel_test::WriteTextFile(path, kDamaged));
  EXPECT_FALSE(users.Open(path.c_str()));
  ASSERT_TRUE(zel_test::WriteTextFile(path, "<rt_TB_User total=\"0\"/>"));
  ASSERT_TRUE(users.Open(path.c_str()));
  TB_User user;
  Name(user.name, "u");
  EXPECT_EQ(users.Add(&user), 0);
  CTBUser reread(TablesRoot(), nullptr);
  ASSERT_TRUE(reread.Open(path.c_str()));
  EXPECT_EQ(reread.Count(), 1);
}

}  // namespace
