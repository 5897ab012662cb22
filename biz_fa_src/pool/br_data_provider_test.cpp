// The data provider over the published tables of the logged-in user: every
// lookup reaches its table, and nothing is found without published tables.

#include "biz_fa_src/pool/br_data_provider.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_project.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"
#include "tables/rules/br_automation.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

// N is deduced from the array itself, so the copy is cut to the field and always ends in a zero
// byte; the "%s" format keeps a percent sign in the text literal.
template <size_t N>
void Set(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// Passes a null record on as a null name, so a failed lookup can be compared like any other answer
// instead of crashing the test.
template <class Record>
const char* NameOf(const Record* record) {
  return record != nullptr ? record->name : nullptr;
}

// One record of each table, the bill made by the rule "房租".
class BRDataProvider : public testing::Test {
 protected:
  // Fills the tables so that records others refer to go in first, because later records copy the
  // ids that Add has given to earlier ones. Each table gets a single record, which the lookup
  // cases then expect under id 1.
  void SetUp() override {
    // No files yet: each Open answers false and keeps its path.
    (void)roles_.Open((dir_ / "role.xml").c_str());
    (void)profiles_.Open((dir_ / "data_profile.xml").c_str());
    (void)users_.Open((dir_ / "user.xml").c_str());
    (void)persons_.Open((dir_ / "acc_person.xml").c_str());
    (void)accounts_.Open((dir_ / "accounting_account.xml").c_str(), (dir_ / "acc_transfer.xml").c_str());
    (void)categories_.Open((dir_ / "bill_type.xml").c_str());
    (void)books_.Open((dir_ / "bill_book.xml").c_str());
    (void)projects_.Open((dir_ / "project.xml").c_str());
    (void)rules_.Open((dir_ / "br_automation.xml").c_str());

    TB_Role role;
    Set(role.name, "admin");
    ASSERT_EQ(roles_.Add(&role), 0);
    TB_DataProfile profile;
    Set(profile.name, "all");
    ASSERT_EQ(profiles_.Add(&profile), 0);
    TB_User user;
    Set(user.name, "alice");
    ASSERT_EQ(users_.Add(&user), 0);
    TB_AccPerson person;
    Set(person.name, "dad");
    ASSERT_EQ(persons_.Add(&person), 0);
    TB_AccountingAccount account;
    Set(account.name, "wallet");
    ASSERT_EQ(accounts_.Add(&account), 0);
    TB_BillType category;
    category.type = BT_TYPE_EXPENSE;
    Set(category.name, "food");
    ASSERT_EQ(categories_.Add(&category), 0);
    // The book must be added before the project and the rule, as both take their bill_book from
    // its id.
    ASSERT_EQ(books_.Add(&book_), 0);
    project_.bill_book = book_.id;
    Set(project_.name, "house");
    ASSERT_EQ(projects_.Add(&project_), 0);
    rule_.bill_book = book_.id;
    Set(rule_.name, "房租");
    ASSERT_EQ(rules_.Add(book_.id, &rule_), 0);

    bill_.project = project_.id;
    bill_.person = person.id;
    bill_.accounting_account = account.id;
    bill_.bill_type = category.id;
    bill_.money = -1500;
    // This flag decides how the two ids below are read. The rule and the user alice both have id
    // 1, so the ids alone could not tell a rule from a user.
    bill_.entity_flag = FLAG_BY_AUTOMATION;
    bill_.create_by = rule_.id;
    bill_.last_modify_by = rule_.id;
    Set(bill_.comment, "rent of march");
    ASSERT_EQ(bills_.Add(&bill_), 0);

    // The initializers follow the field order of BRDataTables. A field added at the end of that
    // struct and forgotten here would stay null, and its lookups would then find nothing.
    tables_ = {&roles_,    &profiles_, &users_,   &accounts_, &categories_, &books_,
               &projects_, &bills_,    &persons_, &rules_,    &book_};
    PublishBRDataTables(&tables_);
  }
  // Runs before the fixture's members are destroyed, so the published pointer never outlives the
  // tables_ block it points to.
  void TearDown() override { PublishBRDataTables(nullptr); }

  // Declared first and therefore destroyed last, after the tables that were given paths inside it.
  zel_test::TempDir dir_;
  CTBRole roles_{TablesRoot(), nullptr};
  CTBDataProfile profiles_{TablesRoot(), nullptr};
  CTBUser users_{TablesRoot(), nullptr};
  CTBAccPerson persons_{TablesRoot(), nullptr};
  CTBAccountingAccount accounts_{TablesRoot(), nullptr};
  CTBBillType categories_{TablesRoot(), nullptr};
  CTBBillBook books_{TablesRoot(), nullptr};
  CTBProject projects_{TablesRoot(), nullptr};
  // Not opened in SetUp, unlike the other tables; its one bill is added straight to the table.
  CTBBillRecord bills_{nullptr};
  CBRAutomation rules_{TablesRoot(), nullptr};
  // The name is a character array that Set has to fill, so a lambda called on the spot builds the
  // record. The published open_bill_book points to this member, whose id is known only after SetUp
  // has added it.
  TB_BillBook book_ = [] {
    TB_BillBook book;
    Set(book.name, "home");
    return book;
  }();
  TB_Project project_;
  TB_BRAutomation rule_;
  TB_BillRecord bill_;
  BRDataTables tables_;
};

// Runs one list of lookups under three publications: the filled block, a block with only null
// tables, and no block. Only the first may find anything, and even there the cases with a null
// name must miss.
TEST_F(BRDataProvider, LookupsReachThePublishedTablesAndNothingElse) {
  using Find = std::function<const char*(const CBRDataProvider&)>;
  // Local copies let the [=] lambdas below capture plain numbers rather than the fixture's this
  // pointer.
  const int32_t book = book_.id;
  const int32_t bill = bill_.id;
  const struct {
    const char* label;
    // Wrapping in std::function gives the generic lambdas one common type, so they can share an
    // array.
    Find find;
    const char* name;  // what the published tables answer
  } cases[] = {
      {"role by name", [](auto& p) { return NameOf(p.FindRoleByName("admin")); }, "admin"},
      {"role by id", [](auto& p) { return NameOf(p.FindRoleById(1)); }, "admin"},
      {"unknown role", [](auto& p) { return NameOf(p.FindRoleByName("clerk")); }, nullptr},
      {"profile by name", [](auto& p) { return NameOf(p.FindDataProfileByName("all")); }, "all"},
      {"profile by id", [](auto& p) { return NameOf(p.FindDataProfileById(1)); }, "all"},
      {"user by name", [](auto& p) { return NameOf(p.FindUserByName("alice")); }, "alice"},
      {"user by id", [](auto& p) { return NameOf(p.FindUserById(1)); }, "alice"},
      {"unknown user id", [](auto& p) { return NameOf(p.FindUserById(2)); }, nullptr},
      {"account by name", [](auto& p) { return NameOf(p.FindAccountByName("wallet")); }, "wallet"},
      {"account by id", [](auto& p) { return NameOf(p.FindAccountById(1)); }, "wallet"},
      {"category by name", [](auto& p) { return NameOf(p.FindBillTypeByName("food")); }, "food"},
      {"category by id", [](auto& p) { return NameOf(p.FindBillTypeById(1)); }, "food"},
      {"book by name", [](auto& p) { return NameOf(p.FindBillBookByName("home")); }, "home"},
      {"book by id", [=](auto& p) { return NameOf(p.FindBillBookById(book)); }, "home"},
      {"project in its book", [=](auto& p) { return NameOf(p.FindProjectByName(book, "house")); }, "house"},
      {"project in another book", [=](auto& p) { return NameOf(p.FindProjectByName(book + 1, "house")); }, nullptr},
      {"project by id", [](auto& p) { return NameOf(p.FindProjectById(1)); }, "house"},
      {"bill by id",
       [=](auto& p) { return p.FindBillRecordById(bill) ? p.FindBillRecordById(bill)->comment : nullptr; },
       "rent of march"},
      {"person by name", [](auto& p) { return NameOf(p.FindPersonByName("dad")); }, "dad"},
      {"person by id", [](auto& p) { return NameOf(p.FindPersonById(1)); }, "dad"},
      {"rule by id", [](auto& p) { return NameOf(p.FindRuleById(1)); }, "房租"},
      {"reserved", [](auto& p) { return static_cast<const char*>(p.FindReservedByName("x")); }, nullptr},
  };
  // Each pointer in it is null, which tests a published block with missing tables separately from
  // having no block at all.
  const BRDataTables none;
  const BRDataTables* mine = &tables_;
  // The list needs a single element type for deduction, hence the typed pointer `mine` and the
  // cast of nullptr.
  for (const BRDataTables* published : {mine, &none, static_cast<const BRDataTables*>(nullptr)}) {
    PublishBRDataTables(published);
    // Built after each publication, so the check holds whether the provider picks up the tables
    // when constructed or at each lookup.
    const CBRDataProvider provider;
    EXPECT_EQ(provider.GetOpenBillBookId(), published == mine ? book : 0);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const char* name = c.find(provider);
      // For example, "project in another book" asks for book + 1 and must answer null even while
      // the full tables are published.
      if (published == mine && c.name != nullptr) {
        EXPECT_STREQ(name, c.name);
      } else {
        EXPECT_EQ(name, nullptr);
      }
    }
  }
}

// Checks the names shown for a bill made by a rule: a fixed prefix followed by as much of the
// rule's name as fits in whole characters. Here not even the first character fits, so the prefix
// stands alone.
TEST_F(BRDataProvider, AutomaticBillOfRuleRentShowsTheRuleCutToTheField) {
  const CBRDataProvider provider;
  BillRecord view;
  provider.FillBillRecord(*bills_.FindById(bill_.id), &view);
  const std::string rule_user = "【自动规则】- ";  // "房" does not fit whole in the byte left
  // rule_user is a std::string, so EXPECT_EQ compares the text and not the addresses of two
  // arrays.
  EXPECT_EQ(view.creator, rule_user);
  EXPECT_EQ(view.modifier, rule_user);
  EXPECT_STREQ(view.project, "house");
  EXPECT_STREQ(view.person, "dad");
  EXPECT_STREQ(view.accounting_account, "wallet");
  EXPECT_STREQ(view.bill_type, "food");
  EXPECT_EQ(view.type, 1);

  // Deleting the rule leaves both names empty.
  ASSERT_EQ(rules_.Delete(rule_.id), 0);
  // The same view is filled again while it still holds the prefix, so the empty names below also
  // show that old text is cleared. They show too that names are looked up at each fill.
  provider.FillBillRecord(*bills_.FindById(bill_.id), &view);
  EXPECT_STREQ(view.creator, "");
  EXPECT_STREQ(view.modifier, "");
}

}  // namespace
