// The conversions between table records and views, over lookups the test
// fills by hand.

#include "biz_fa_src/pool/br_data_provider_base.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/time/local_now.h"
#include "biz_fa_src/testing/br_data_lookup_fake.h"

namespace {

using zel_test::FakeBRDataLookup;

template <size_t N>
void Set(char (&field)[N], const char* text) {
  // The field's width is deduced from the array, so a long text is cut to N - 1 bytes and still
  // ends with a zero. The "%s" format keeps a percent sign in the text from being read as a
  // format.
  std::snprintf(field, N, "%s", text);
}

// What an automatic bill shows as creator: the 14 bytes of the prefix; the
// rule's name "房租" starts with a double-byte character that does not fit
// whole in the one byte left, so none of it is shown.
const std::string kRentRuleUser = "【自动规则】- ";

// users 1 alice, 2 bob; person 3 dad; account 4 wallet (of dad); categories
// 5 food > 6 snacks; books 7 home, 8 work; projects 9 house (home) > 10 roof,
// 11 house (work); rule 12 房租; role 13 admin > 14 clerk; profile 15 all.
class BRDataProviderBase : public testing::Test {
 protected:
  // Ids run from 1 to 15 with none shared between kinds, so a lookup in the wrong table finds
  // nothing instead of a plausible record. Book 7 is open at the start.
  void SetUp() override {
    data_.open_bill_book = 7;
    // The colours differ from record to record, so a colour check also shows which record was
    // found.
    data_.users = {User(1, "alice", 0x11), User(2, "bob", 0x22)};
    data_.persons.resize(1);
    data_.persons[0].id = 3;
    data_.persons[0].color = 0x33;
    Set(data_.persons[0].name, "dad");
    data_.accounts.resize(1);
    data_.accounts[0].id = 4;
    data_.accounts[0].person = 3;
    data_.accounts[0].color = 0x44;
    Set(data_.accounts[0].name, "wallet");
    // Snacks has food as its parent, which gives the parent-name check a real record to find;
    // parent 0 marks a top category here.
    data_.categories = {Category(5, 0, "food", 0x55), Category(6, 5, "snacks", 0x66)};
    data_.books.resize(2);
    data_.books[0].id = 7;
    Set(data_.books[0].name, "home");
    data_.books[1].id = 8;
    Set(data_.books[1].name, "work");
    // The name house appears in books 7 and 8 on purpose: a search by name that ignored the book
    // could return the wrong colour.
    data_.projects = {Project(9, 0, 7, "house", 0x99), Project(10, 9, 7, "roof", 0x10),
                      Project(11, 0, 8, "house", 0xAA)};
    data_.rules.resize(1);
    TB_BRAutomation& rule = data_.rules[0];
    rule.id = 12;
    // The rule's name is made of double-byte characters, so the cut after the prefix falls inside
    // a character.
    Set(rule.name, "房租");
    rule.bill_book = 7;
    rule.person = 3;
    rule.accounting_acc = 4;
    rule.project = 9;
    rule.bill_type = 6;
    // Creator and modifier are different users, so swapping the two fields would be noticed.
    rule.create_by = 1;
    rule.last_modify_by = 2;
    rule.money = -1500;
    rule.color = 0x77;
    // The text is 30 bytes long: it fits whole in the rule view, but not behind the 11-byte prefix
    // of a planned bill, so one fixture covers both outcomes.
    Set(rule.comment, "electricity and water of march");
    data_.roles.resize(2);
    data_.roles[0].id = 13;
    Set(data_.roles[0].name, "admin");
    data_.roles[1].id = 14;
    data_.roles[1].parent_id = 13;
    Set(data_.roles[1].name, "clerk");
    data_.profiles.resize(1);
    data_.profiles[0].id = 15;
    Set(data_.profiles[0].name, "all");
  }

  static TB_User User(int32_t id, const char* name, int32_t color) {
    TB_User user;
    user.id = id;
    user.color = color;
    Set(user.name, name);
    return user;
  }
  static TB_BillType Category(int32_t id, int32_t parent, const char* name, int32_t color) {
    TB_BillType category;
    category.id = id;
    category.parent_id = parent;
    category.color = color;
    Set(category.name, name);
    return category;
  }
  static TB_Project Project(int32_t id, int32_t parent, int32_t book, const char* name, int32_t color) {
    TB_Project project;
    project.id = id;
    project.parent_id = parent;
    project.bill_book = book;
    project.color = color;
    Set(project.name, name);
    return project;
  }
  // Person, account and category are fixed to dad, wallet and snacks; the parameters are the
  // values that the cases vary. The three times differ by one second, so a mixed-up time field
  // shows.
  static TB_BillRecord Bill(int32_t project, int32_t flag, int32_t create_by, int32_t modify_by) {
    TB_BillRecord bill;
    bill.id = 40;
    bill.project = project;
    bill.person = 3;
    bill.accounting_account = 4;
    bill.bill_type = 6;
    bill.money = -25.5;
    bill.color = 0x123456;
    bill.t_time = 1420070400;
    Set(bill.comment, "lunch");
    bill.entity_flag = flag;
    bill.t_create = 1420070401;
    bill.create_by = create_by;
    bill.t_last_modify = 1420070402;
    bill.last_modify_by = modify_by;
    return bill;
  }

  // The tests call the conversions on the fake itself, so changing its vectors or open_bill_book
  // changes the next answer.
  FakeBRDataLookup data_;
};

TEST_F(BRDataProviderBase, BillViewNamesItsRecordsAndTheRuleOfAnAutomaticBill) {
  struct Case {
    const char* label;
    int32_t project, flag, create_by, modify_by;
    const char* project_name;
    std::string creator, modifier;
  };
  // The rule cases use id 12, the one rule in the fixture. Id 99 stands for a deleted rule and
  // gives an empty creator, while ids 1 and 2 exist as users but not as rules, so they must give
  // empty names when the automatic flag is set.
  const Case cases[] = {
      {"by hand", 9, 0, 1, 2, "house", "alice", "bob"},
      {"by rule 房租", 9, FLAG_BY_AUTOMATION, 12, 12, "house", kRentRuleUser, kRentRuleUser},
      {"rule deleted", 9, FLAG_BY_AUTOMATION, 99, 12, "house", "", kRentRuleUser},
      {"user ids are not rule ids", 9, FLAG_BY_AUTOMATION, 1, 2, "house", "", ""},
      {"project deleted, users unknown", 77, 0, 98, 99, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    BillRecord view;
    // The old texts and the -1 below would survive a conversion that forgot to clear the view; the
    // cases that expect empty names depend on this.
    Set(view.project, "stale");
    Set(view.creator, "stale");
    view.t_create = -1;
    data_.FillBillRecord(Bill(c.project, c.flag, c.create_by, c.modify_by), &view);
    EXPECT_STREQ(view.project, c.project_name);
    // Comparing with a std::string compares the text, not the addresses of the arrays.
    EXPECT_EQ(view.creator, c.creator);
    EXPECT_EQ(view.modifier, c.modifier);
    EXPECT_STREQ(view.person, "dad");
    EXPECT_STREQ(view.accounting_account, "wallet");
    EXPECT_STREQ(view.bill_type, "snacks");
    EXPECT_STREQ(view.comment, "lunch");
    EXPECT_EQ(view.id, 40);
    EXPECT_EQ(view.money, -25.5);
    EXPECT_EQ(view.color, 0x123456);
    EXPECT_EQ(view.t_time, 1420070400);
    EXPECT_EQ(view.entity_flag, c.flag);
    EXPECT_EQ(view.t_create, 1420070401);
    EXPECT_EQ(view.t_last_modify, 1420070402);
    EXPECT_EQ(view.type, 1);
  }
  // Six double-byte characters and two ASCII bytes make 6 * 2 + 2 = 14. With the source literals
  // encoded as UTF-8 the size would be 6 * 3 + 2 = 20, and the expected creator texts would no
  // longer match the 15 bytes that fit.
  EXPECT_EQ(kRentRuleUser.size(), 14u);
}

TEST_F(BRDataProviderBase, EveryHelperTakesTheBillKindFromTheAmount) {
  const struct {
    double money;
    // The limit itself counts as expense because the comparison is strict: 0.001 gives 1, while
    // 0.0011 gives 0.
    int32_t type;
  } cases[] = {{0.001, 1}, {0.0011, 0}, {0, 1}, {-12.5, 1}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    // The four conversions that set a kind run on the same amount, so one that stopped sharing the
    // rule would fail here.
    TB_BillRecord bill = Bill(9, 0, 1, 2);
    bill.money = c.money;
    BillRecord view;
    data_.FillBillRecord(bill, &view);
    EXPECT_EQ(view.type, c.type);

    TB_BRAutomation rule = data_.rules[0];
    rule.money = c.money;
    rule.type = 7;  // the rule's own kind is not used
    BillRecord planned;
    // The time is not checked in this test, so 0 will do.
    data_.FillPlannedBill(rule, 0, &planned);
    EXPECT_EQ(planned.type, c.type);
    BRAutomation rule_view;
    data_.FillRuleView(rule, &rule_view);
    EXPECT_EQ(rule_view.type, c.type);

    TB_BRTemplate item;
    item.money = c.money;
    BillRecord form;
    data_.FillBillFromTemplate(item, &form);
    EXPECT_EQ(form.type, c.type);
  }
}

TEST_F(BRDataProviderBase, DisplayColoursComeFromTheNamedRecordsOfTheOpenBook) {
  BillRecord view;
  data_.FillBillRecord(Bill(9, 0, 1, 2), &view);
  DisBillRecord colours;
  // A leftover value that must be replaced, since the colour row is cleared before it is filled.
  colours.cor_project = -5;
  data_.FillDisBillRecord(view, &colours);
  EXPECT_EQ(colours.id, 40);
  EXPECT_EQ(colours.cor_br, 0x123456);
  EXPECT_EQ(colours.cor_user, 0x33);
  EXPECT_EQ(colours.cor_acc, 0x44);
  // The bill refers to category 6, so the colour is that of snacks and not of its parent food,
  // 0x55.
  EXPECT_EQ(colours.cor_bill_type, 0x66);
  EXPECT_EQ(colours.cor_project, 0x99);  // not the work book's "house"
  EXPECT_EQ(colours.cor_creator, 0x11);
  EXPECT_EQ(colours.cor_modifier, 0x22);

  // The view stays the same and just the open book changes, so house now resolves to project 11
  // and its colour 0xAA.
  data_.open_bill_book = 8;
  data_.FillDisBillRecord(view, &colours);
  EXPECT_EQ(colours.cor_project, 0xAA);

  // A deleted project leaves no colour; an automatic bill's creator and
  // modifier are rule texts even when they match a user's name.
  data_.FillBillRecord(Bill(77, 0, 1, 2), &view);
  // The flag is set after the view was filled as a manual bill, so creator and modifier still read
  // alice and bob. Both are real users, which shows that the flag alone stops the lookup.
  view.entity_flag = FLAG_BY_AUTOMATION;
  data_.FillDisBillRecord(view, &colours);
  // Project 77 does not exist, so the view's project name is empty and finds nothing; the 0xAA
  // from the previous call must be gone too.
  EXPECT_EQ(colours.cor_project, 0);
  EXPECT_EQ(colours.cor_creator, 0);
  EXPECT_EQ(colours.cor_modifier, 0);
  // The person's colour is still looked up, because the flag affects just the creator and
  // modifier.
  EXPECT_EQ(colours.cor_user, 0x33);
}

TEST_F(BRDataProviderBase, PlannedBillAndRuleViewFillOverWhatTheCallerHad) {
  BillRecord planned;
  // The two presets show both sides of filling without clearing: the id is reset to 0, while
  // t_create is not written and keeps 555.
  planned.id = 5;
  planned.t_create = 555;
  data_.FillPlannedBill(data_.rules[0], 1430000000, &planned);
  EXPECT_EQ(planned.id, 0);
  EXPECT_EQ(planned.t_create, 555);
  EXPECT_EQ(planned.t_time, 1430000000);
  EXPECT_EQ(planned.entity_flag, FLAG_BY_AUTOMATION);
  EXPECT_EQ(planned.money, -1500);
  EXPECT_EQ(planned.color, 0x77);
  EXPECT_EQ(planned.creator, kRentRuleUser);
  EXPECT_EQ(planned.modifier, kRentRuleUser);
  EXPECT_STREQ(planned.project, "house");
  EXPECT_STREQ(planned.bill_type, "snacks");
  EXPECT_EQ(std::string(planned.comment), std::string("【自动】 - ") + "electricity and wate");  // 11 + 20 bytes

  TB_BRAutomation rule = data_.rules[0];
  // User 99 is unknown, so the modifier lookup finds nothing and the text set below must survive.
  rule.last_modify_by = 99;
  // Two schedules against one exclusion, so the size checks tell the two lists apart. The period
  // is set on the second entry to show that contents are copied and not just the count.
  rule.vec_time_work.resize(2);
  rule.vec_time_work[1].period = BRA_PERIOD_MONTH;
  rule.vec_time_exclude.resize(1);
  rule.vec_history_br.resize(3);
  BRAutomation view;
  Set(view.modifier, "kept");
  data_.FillRuleView(rule, &view);
  EXPECT_STREQ(view.name, "房租");
  EXPECT_STREQ(view.bill_book, "home");
  EXPECT_STREQ(view.person, "dad");
  EXPECT_STREQ(view.accounting_acc, "wallet");
  EXPECT_STREQ(view.project, "house");
  EXPECT_STREQ(view.bill_type, "snacks");
  EXPECT_STREQ(view.creator, "alice");
  EXPECT_STREQ(view.modifier, "kept");
  EXPECT_STREQ(view.comment, "electricity and water of march");
  ASSERT_EQ(view.vec_time_work.size(), 2u);
  EXPECT_EQ(view.vec_time_work[1].period, BRA_PERIOD_MONTH);
  EXPECT_EQ(view.vec_time_exclude.size(), 1u);
}

TEST_F(BRDataProviderBase, TemplatesAndEntryFormsCarryTextsCutToTheirFields) {
  TB_BRTemplate item;
  // The template's id differs from the form's id 9, so a conversion that copied it would be
  // caught.
  item.id = 3;
  Set(item.name, "rent");
  Set(item.person, "a person named long");  // 19 bytes, the form keeps 15
  Set(item.project, "house");
  Set(item.accounting_account, "wallet");
  Set(item.bill_type, "snacks");
  Set(item.comment, "monthly");
  item.money = 8.5;
  item.color = 0x42;
  BillRecord form;
  form.id = 9;
  // The clock is read before and after the call, so the bill's time is checked against a range and
  // the test does not depend on how long the call takes.
  const int32_t before = base::LocalNow();
  data_.FillBillFromTemplate(item, &form);
  EXPECT_GE(form.t_time, before);
  EXPECT_LE(form.t_time, base::LocalNow());
  EXPECT_STREQ(form.person, "a person named ");
  EXPECT_STREQ(form.project, "house");
  EXPECT_STREQ(form.comment, "monthly");
  EXPECT_EQ(form.money, 8.5);
  EXPECT_EQ(form.color, 0x42);
  // The entry form keeps its own id; a template's id names a template and not a bill.
  EXPECT_EQ(form.id, 9);

  TB_BRTemplate back;
  // Id, user and name are set beforehand because the caller owns them; the conversion must bring
  // back just the contents.
  back.id = 4;
  back.user = 2;
  Set(back.name, "mine");
  data_.FillTemplateFromBill(form, &back);
  EXPECT_EQ(back.id, 4);
  EXPECT_EQ(back.user, 2);
  EXPECT_STREQ(back.name, "mine");
  // The name was already cut to 15 bytes in the form, so the trip back does not restore the lost
  // "long".
  EXPECT_STREQ(back.person, "a person named ");
  EXPECT_STREQ(back.bill_type, "snacks");
  EXPECT_STREQ(back.accounting_account, "wallet");
  EXPECT_EQ(back.money, 8.5);
}

TEST_F(BRDataProviderBase, MasterDataViewsAreClearedAndNameTheirParents) {
  RoleInfo role;
  // A depth of 4 is not something the conversion fills, so finding 0 afterwards proves that the
  // view was cleared.
  role.depth = 4;
  data_.FillRoleInfo(data_.roles[1], &role);
  EXPECT_STREQ(role.parent_role, "admin");
  EXPECT_EQ(role.depth, 0);

  ProjectInfo project;
  Set(project.bill_book, "stale");
  // A copy is changed here, so the fixture's own project stays as SetUp made it.
  TB_Project roof = data_.projects[1];
  roof.create_by = 2;
  data_.FillProjectInfo(roof, &project);
  EXPECT_STREQ(project.name, "roof");
  EXPECT_STREQ(project.parent_project, "house");
  // The conversion does not look up the project's book, so the old text must be replaced by an
  // empty one, not by home.
  EXPECT_STREQ(project.bill_book, "");
  EXPECT_STREQ(project.creator, "bob");

  BillType category;
  data_.FillBillType(data_.categories[1], &category);
  EXPECT_STREQ(category.parent_bill_type, "food");

  TB_AccountingAccount account = data_.accounts[0];
  account.balance = 12.25;
  AccountingAccount account_view;
  data_.FillAccountingAccount(account, &account_view);
  EXPECT_STREQ(account_view.person, "dad");
  EXPECT_EQ(account_view.balance, 12.25);

  // A name that fills its whole field without a zero is cut, not over-read.
  TB_AccPerson person = data_.persons[0];
  // The whole field is filled, including the byte that normally holds the closing zero.
  std::memset(person.name, 'x', sizeof(person.name));
  // None of this number's four bytes is zero, so a read that ran on into the colour would not stop
  // there and would make the name longer than 15.
  person.color = 0x01010101;
  AccPerson person_view;
  person_view.t_last_access = 7;
  data_.FillAccPerson(person, &person_view);
  EXPECT_EQ(std::string(person_view.name), std::string(15, 'x'));
  EXPECT_EQ(person_view.t_last_access, 0);
}

TEST_F(BRDataProviderBase, UserViewKeepsWhatItsLookupsDoNotFind) {
  TB_User user = User(2, "bob", 0x22);
  // A non-empty password is needed, or the check for an empty one in the view would prove nothing.
  std::strcpy(user.password, "$hash");
  user.role = 13;
  user.data_profile = 15;
  user.create_by = 1;
  user.last_modify_by = 2;
  UserInfo view;
  // The view's times are not filled by this conversion, so the caller's 321 has to be there
  // afterwards.
  view.t_create = 321;
  data_.FillUserInfo(user, &view);
  EXPECT_STREQ(view.role, "admin");
  EXPECT_STREQ(view.data_profile, "all");
  EXPECT_STREQ(view.creator, "alice");
  EXPECT_STREQ(view.modifier, "bob");
  EXPECT_EQ(view.t_create, 321);
  EXPECT_STREQ(view.password, "");  // no form of the password reaches a view

  data_.roles.clear();  // the user's role was deleted
  // The same view is filled a second time: the role lookup now finds nothing, so the name from the
  // first call stays.
  data_.FillUserInfo(user, &view);
  EXPECT_STREQ(view.role, "admin");
}

}  // namespace
