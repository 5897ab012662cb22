// A record's name is what was typed without the blanks around it, for
// every add and rename of the user object. A name of blanks was once stored
// for accounts, persons, categories, projects, bill books and templates
// (blank rows in every tree and picker), and "银行卡 " beside 银行卡, both
// reading 银行卡.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/xml_table/table_result.h"

namespace {

using zel_test::SetText;

// SetUp opens this book, and the project records name it too, so that they appear in the list read
// for the open book.
constexpr char kBook[] = "日常账本";

// One kind of named record: `add` and `rename` answer the call's code
// (`add` writes the new record's id); `rename` is null where the kind has
// none; `names` lists the stored names, sorted.
struct NamedKind {
  // Shown by SCOPED_TRACE, so a failure in the shared test body tells which kind it belongs to.
  const char* what;
  // The id is written after a refused add as well, so callers must look at the code before they
  // use it.
  std::function<int32_t(const char* name, int32_t* id)> add;
  std::function<int32_t(int32_t id, const char* name)> rename;
  // Reads the tables directly rather than through the calls under test, so a blank or doubled row
  // would show.
  std::function<std::vector<std::string>()> names;
};

// Runs one sequence of adds and renames over each kind of record. Kinds() hides the differing
// calls and record types behind the same three functions, so the test body holds the expectations
// once and a new kind needs only another entry.
class UserNamesTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // The login comes first, as the bill book is opened within it. Both are asserted, because
    // OpenBook() and Rule() rely on an open book.
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book(kBook), 0);
  }

  // Dereferences the open book without a test, so a book must be open, as it is after SetUp.
  int32_t OpenBook() const { return user_->get_openned_bill_book()->id; }

  // A rule named `name` over the set's first records, recording 10 a day.
  BRAutomation Rule(const char* name) {
    // The period runs 30 days, from 2000000000 to 2002592000, which still fits in 32 bits.
    BRAutomation rule = zel_test::DefaultRule(name, 10, 2000000000, 2000000000 + 86400 * 30);
    std::vector<TB_Project> projects;
    user_->get_ptr_project()->GetByBillBook(OpenBook(), projects);
    // The rule must name a project of the open book, so the first one there is looked up instead
    // of being assumed. at(0) throws if the book has none, where an index would read past the end.
    SetText(rule.project, projects.at(0).name);
    return rule;
  }

  std::vector<NamedKind> Kinds();
};

// The lambdas capture this, so the list must not outlive the fixture. The records start zeroed
// with only the needed fields set, and the id is read after the add call has filled it in.
std::vector<NamedKind> UserNamesTest::Kinds() {
  return {
      {"person",
       [this](const char* name, int32_t* id) {
         AccPerson person{};
         SetText(person.name, name);
         const int32_t code = user_->add_acc_person(&person);
         *id = person.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         AccPerson person{};
         person.id = id;
         SetText(person.name, name);
         return user_->update_acc_person(&person);
       },
       [this] {
         std::vector<TB_AccPerson> all;
         user_->get_ptr_acc_person()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"account",
       [this](const char* name, int32_t* id) {
         AccountingAccount account{};
         SetText(account.name, name);
         const int32_t code = user_->add_accounting_ac(&account);
         *id = account.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         AccountingAccount account{};
         account.id = id;
         SetText(account.name, name);
         return user_->update_accounting_ac(&account);
       },
       [this] {
         std::vector<TB_AccountingAccount> all;
         user_->get_ptr_accounting_ac()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"category",
       [this](const char* name, int32_t* id) {
         BillType category{};
         SetText(category.name, name);
         // Add and rename use the same type. Otherwise the rename would also ask for a change of
         // kind, which has refusals of its own.
         category.type = BT_TYPE_INCOME;
         const int32_t code = user_->add_bill_type(&category);
         *id = category.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         BillType category{};
         category.id = id;
         SetText(category.name, name);
         category.type = BT_TYPE_INCOME;
         return user_->update_bill_type(&category);
       },
       [this] {
         std::vector<TB_BillType> all;
         user_->get_ptr_bill_type()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"project",
       [this](const char* name, int32_t* id) {
         ProjectInfo project{};
         SetText(project.name, name);
         // A project belongs to a book, so both add and rename name it; the list below holds the
         // projects of that book alone.
         SetText(project.bill_book, kBook);
         const int32_t code = user_->add_project(&project);
         *id = project.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         ProjectInfo project{};
         project.id = id;
         SetText(project.name, name);
         SetText(project.bill_book, kBook);
         return user_->update_project(&project);
       },
       [this] {
         std::vector<TB_Project> all;
         user_->get_ptr_project()->GetByBillBook(OpenBook(), all);
         return zel_test::SortedNamesOf(all);
       }},
      {"bill book",
       [this](const char* name, int32_t* id) {
         BillBook book{};
         SetText(book.name, name);
         const int32_t code = user_->create_bill_book(&book);
         *id = book.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         BillBook book{};
         book.id = id;
         SetText(book.name, name);
         return user_->update_bill_book(&book);
       },
       [this] {
         std::vector<TB_BillBook> all;
         // Books are listed for the whole set, not for the open book as projects and rules are.
         user_->get_ptr_bill_book()->GetAll(all);
         return zel_test::SortedNamesOf(all);
       }},
      {"template",
       [this](const char* name, int32_t* id) {
         TB_BRTemplate item{};
         SetText(item.name, name);
         item.money = -20;
         const int32_t code = user_->add_br_template(&item);
         *id = item.id;
         return code;
       },
       nullptr,  // a template is replaced, never renamed
       [this] {
         std::vector<TB_BRTemplate> all;
         // Templates are kept per user, so the list is asked for by the id of the user logged in.
         user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, all);
         return zel_test::SortedNamesOf(all);
       }},
      {"rule",
       [this](const char* name, int32_t* id) {
         BRAutomation rule = Rule(name);
         const int32_t code = user_->add_br_automation(&rule);
         *id = rule.id;
         return code;
       },
       [this](int32_t id, const char* name) {
         // Built afresh with the same period and project, so the id and the name are all that an
         // update changes.
         BRAutomation rule = Rule(name);
         rule.id = id;
         return user_->update_br_automation(&rule);
       },
       [this] {
         std::vector<TB_BRAutomation> all;
         user_->get_ptr_br_automation()->GetByBillBook(OpenBook(), &all);
         return zel_test::SortedNamesOf(all);
       }},
  };
}

TEST_F(UserNamesTest, EveryAddAndRenameTakesTheNameWithoutTheBlanksAroundIt) {
  for (const NamedKind& kind : Kinds()) {
    SCOPED_TRACE(kind.what);
    // The set already holds records of some kinds, so the expected list starts from what is there
    // instead of from nothing.
    std::vector<std::string> expected = kind.names();
    int32_t first = 0, second = 0, none = 0;
    ASSERT_EQ(kind.add("银行卡", &first), 0);
    EXPECT_EQ(kind.add("  ", &none), kTableBadParam);
    EXPECT_EQ(kind.add("\xA1\xA1\t", &none), kTableBadParam);  // a full-width space and a tab
    // Trimmed, this is the name just added, so the answer must be a taken name and not a second
    // row that reads the same.
    EXPECT_EQ(kind.add("银行卡 ", &none), kTableNameTaken);
    ASSERT_EQ(kind.add(" 支付宝\xA1\xA1", &second), 0);
    // An empty std::function tests false, which skips the renames for templates.
    if (kind.rename) {
      EXPECT_EQ(kind.rename(second, "  "), kTableBadParam);
      EXPECT_EQ(kind.rename(second, "银行卡 "), kTableNameTaken);
      EXPECT_EQ(kind.rename(second, "支付宝钱包 "), 0);
      // Trimmed, this is the record's present name. The lookup finds the record itself, which must
      // not count as a clash.
      EXPECT_EQ(kind.rename(first, " 银行卡"), 0);  // its own name
    }
    // Two rows are added and no more, so the five refused calls, or three without rename, must
    // have left nothing. The second row carries its last name: 支付宝钱包 after the rename, 支付宝 where
    // there is none.
    expected.push_back("银行卡");
    expected.push_back(kind.rename ? "支付宝钱包" : "支付宝");
    // names() answers in sorted order, so the expected list is sorted before the two are compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kind.names(), expected);
  }
}

}  // namespace
