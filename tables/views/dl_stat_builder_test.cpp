// The statistics builders: the exact lines each kind builds from its
// record, and the list that loads them from the statistics files of a set
// (the package accounting_dl is registered here, as the client never does).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/api/metadata_manager.h"
#include "md/accounting_dl.h"
#include "md/accounting_dto.h"
#include "tables/config/vexo_config.h"
#include "tables/testing/table_test_root.h"
#include "tables/views/dl_builder_cfg_kinds.h"
#include "tables/views/dl_stat_builder_kinds.h"
#include "tables/views/dl_stat_builder_list.h"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

constexpr int32_t kJan2010 = 1262304000;  // 2010-01-01 00:00:00 as stored
constexpr int32_t kMar2010 = 1267401600;  // 2010-03-01
constexpr int32_t kDec2010 = 1291161600;  // 2010-12-01

// The array reference lets N be deduced from the field, so a text too long for it is cut at N - 1
// bytes and still ends in a null. Passing the text through "%s" keeps a percent sign in it
// literal.
template <size_t N>
void Copy(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

TopPerson Person(const char* name, double money) {
  TopPerson person;
  Copy(person.person, name);
  person.money = money;
  return person;
}

BillRecord Bill(int32_t id, double money, const char* bill_type) {
  BillRecord bill;
  bill.id = id;
  bill.money = money;
  Copy(bill.bill_type, bill_type);
  return bill;
}

// Bills where each group shows the cases of leaving out: no id, the wrong
// sign, and 0 (shown as both income and expense).
template <class Record>
void FillBills(Record* record) {
  // Slot 0 is dropped for its id although its money of 99 would pass as income, and slot 2 for its
  // sign although it has an id. That leaves slot 1 as the one income line, so a builder that stops
  // at the first unusable slot fails.
  record->top_income_br[0] = Bill(0, 99, "奖金");
  record->top_income_br[1] = Bill(7, 30, "工资");
  record->top_income_br[2] = Bill(8, -1, "工资");
  record->top_expense_br[0] = Bill(9, -12.5, "餐饮");
  record->top_expense_br[1] = Bill(10, 0, "零食");
  record->top_expense_br[2] = Bill(0, -3, "餐饮");
  record->t_create = kJan2010;
  record->t_last_active = -5;  // counts as 0
}

// Contributors without a name or with the wrong sign give no line.
template <class Record>
void FillContributorsAndBills(Record* record) {
  // The usable income contributor sits in the last slot, behind one without a name and one with
  // negative money, so the builder has to look through all three slots.
  record->top_person_income[0] = Person("", 100);
  record->top_person_income[1] = Person("张三", -1);
  record->top_person_income[2] = Person("李四", 50.5);
  record->top_person_expense[0] = Person("王五", -20.25);
  record->top_person_expense[1] = Person("赵六", 3);
  record->top_person_expense[2] = Person("", -1);
  FillBills(record);
}

// The numbers in the labels count the lines shown, not the slots: 李四 comes from slot 2 yet is
// 收入者-1, and the bill of slot 1 is 收入单1. Expenses lose their sign, so -20.25 reads 20.25. The dash
// is present in some labels and absent in others, and the comparison is exact, so the labels must
// stay as spelled here.
const Lines kGroups = {{"收入者-1", "李四 - 50.50"},
                       {"消费者-1", "王五 - 20.25"},
                       {"收入单1", "30.00 (工资)"},
                       {"消费单-1", "12.50 (餐饮)"},
                       {"消费单-2", "0.00 (零食)"}};
// Both texts are the stored seconds read without a time zone shift: 1262304000 gives midnight of
// 2010-01-01, and the stored -5 is raised to 0, the start of 1970. A shift to local time would
// change both.
const Lines kTimes = {{"创建时间", "2010-01-01 00:00:00"}, {"最后活跃", "1970-01-01 00:00:00"}};

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Returns the builder's lines as label and text pairs, copied into strings so they can be compared
// after the items are gone. It also checks on the way that no line sets a colour of its own, which
// -1 stands for here. The three items put in beforehand would show up as extra lines if GetItems
// appended.
Lines Built(CDLBuilderBase* builder) {
  Lines lines;
  std::vector<DLItem> items(3);  // replaced, not appended to
  builder->GetItems(&items);
  for (const DLItem& item : items) {
    EXPECT_EQ(item.name_txt_color, -1);
    EXPECT_EQ(item.name_back_color, -1);
    EXPECT_EQ(item.data_txt_color, -1);
    EXPECT_EQ(item.data_back_color, -1);
    lines.emplace_back(item.name, item.data);
  }
  return lines;
}

DL_BillBook BillBook(const char* name) {
  DL_BillBook record;
  Copy(record.name, name);
  record.d_income = 1234.5;
  record.d_expense = -678.9;
  record.cnt_income = 3;
  record.cnt_expense = 4;
  FillContributorsAndBills(&record);
  return record;
}

// 455.625 has an exact binary form, so two decimals are a true tie, and the expected 455.62 pins
// rounding to the even digit. The initial money keeps its minus sign in the output, while the
// expense of -2.5 is shown as 2.50.
DL_Acc Account(const char* name) {
  DL_Acc record;
  Copy(record.name, name);
  record.d_init_money = -100;
  record.d_income = 10;
  record.d_expense = -2.5;
  record.d_balance = 455.625;
  record.cnt_income = 1;
  record.cnt_expense = 2;
  FillContributorsAndBills(&record);
  return record;
}

// The income count is left unset and expected as 0, so the test relies on a new record starting
// with zeroed counts. The contributors are not filled because the expected lines of this kind have
// none.
DL_Person PersonStat(const char* name) {
  DL_Person record;
  Copy(record.name, name);
  record.d_income = 8;
  record.d_expense = 9;  // shown as its absolute value either way
  record.cnt_expense = 5;
  FillBills(&record);
  return record;
}

// The two sums lie on either side of half a cent: 0.004 is shown as 0.00, and -0.006 loses its
// sign and rounds up to 0.01.
DL_Project Project(const char* name) {
  DL_Project record;
  Copy(record.name, name);
  Copy(record.parent_project, "装修");
  record.d_income = 0.004;
  record.d_expense = -0.006;
  record.cnt_income = 6;
  record.cnt_expense = 7;
  FillContributorsAndBills(&record);
  return record;
}

DL_BillType Category(const char* name, int32_t type) {
  DL_BillType record;
  Copy(record.name, name);
  Copy(record.parent_type, "日常");
  record.type = type;
  record.money = -88.8;
  record.count = 2;
  FillContributorsAndBills(&record);
  // The month label comes from the stored date and not from the slot: slot 0 reads 2010-03 and
  // slot 11 reads 2010-12. Using the first and last slots also catches a loop that misses either
  // end.
  record.month_money[0] = MonthMoney{kMar2010, -5};
  record.month_money[5] = MonthMoney{0, 7};  // no month start: no line
  record.month_money[11] = MonthMoney{kDec2010, 1.5};
  return record;
}

TEST(DLStatBuilder, EveryKindBuildsItsLabelsAndNumbersInOrder) {
  CDLBillBookStatBuilder book(BillBook("家庭"));
  CDLAccStatBuilder account(Account("现金"));
  CDLUserStatBuilder person(PersonStat("老王"));
  CDLProjectStatBuilder project(Project("厨房"));
  CDLBillTypeStatBuilder expense(Category("餐饮", 65));
  CDLBillTypeStatBuilder income(Category("工资", 64));
  // The month lines belong between the contributor and bill groups and the two times, and unlike
  // the expense totals they keep their sign: -5 reads -5.00.
  const Lines category_groups = Join({kGroups, {{"2010-03", "-5.00"}, {"2010-12", "1.50"}}, kTimes});
  const struct {
    CDLStatBuilder* builder;
    int32_t kind;
    Lines lines;
  } cases[] = {
      {&book, DL_BILL_BOOK,
       Join({{{"账本", "家庭"}, {"总收入", "1234.50"}, {"总支出", "678.90"}, {"收入单数", "3"}, {"消费单数", "4"}},
             kGroups,
             kTimes})},
      {&account, DL_ACC,
       Join({{{"账户", "现金"},
              {"初始资金", "-100.00"},
              {"总收入", "10.00"},
              {"总支出", "2.50"},
              {"当前资产", "455.62"},
              {"收入单数", "1"},
              {"消费单数", "2"}},
             kGroups,
             kTimes})},
      {&person, DL_PERSON,
       Join({{{"用户", "老王"},
              {"总收入", "8.00"},
              {"总支出", "9.00"},
              {"收入单数", "0"},
              {"消费单数", "5"},
              {"收入单-1", "30.00 (工资)"},
              {"消费单1", "12.50 (餐饮)"},
              {"消费单2", "0.00 (零食)"}},
             kTimes})},
      {&project, DL_PROJECT,
       Join({{{"项目名称", "厨房"},
              {"父项目", "装修"},
              {"总收入", "0.00"},
              {"总支出", "0.01"},
              {"记账单数", "6"},
              {"消费单数", "7"}},
             kGroups,
             kTimes})},
      {&expense, DL_BILL_TYPE,
       Join({{{"收支类别", "餐饮"}, {"父类别", "日常"}, {"类型", "支出"}, {"金额累计", "-88.80"}, {"记账单数", "2"}},
             category_groups})},
      {&income, DL_BILL_TYPE,
       Join({{{"收支类别", "工资"}, {"父类别", "日常"}, {"类型", "收入"}, {"金额累计", "-88.80"}, {"记账单数", "2"}},
             category_groups})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.builder->GetName());
    EXPECT_EQ(c.builder->GetKind(), c.kind);
    // Constructing a builder makes no lines yet, so the count is 0 until Build has run.
    EXPECT_EQ(c.builder->GetItemCount(), 0);
    EXPECT_TRUE(c.builder->Build());
    // Whole lists are compared, so a missing, extra or reordered line fails as well as a wrong
    // text.
    EXPECT_EQ(Built(c.builder), c.lines);
    // The count taken after Build is the index just past the last line, which must answer null.
    EXPECT_EQ(c.builder->GetItem(c.builder->GetItemCount()), nullptr);
    // Two buttons are put in first so that the check proves the vector is emptied, not merely left
    // alone.
    std::vector<DLButton> buttons(2);
    EXPECT_EQ(c.builder->GetButtons(&buttons), 0);
    EXPECT_TRUE(buttons.empty());
  }
}

TEST(DLStatBuilder, ACategoryWithoutMonthsShowsNoMonthLines) {
  DL_BillType record = Category("餐饮", 65);
  // The money of 9 stays in each slot, which shows that a month without a start is left out
  // whatever its amount.
  for (MonthMoney& month : record.month_money) month = MonthMoney{0, 9};
  CDLBillTypeStatBuilder builder(record);
  builder.Build();
  EXPECT_EQ(
      Built(&builder),
      Join({{{"收支类别", "餐饮"}, {"父类别", "日常"}, {"类型", "支出"}, {"金额累计", "-88.80"}, {"记账单数", "2"}},
            kGroups,
            kTimes}));
}

TEST(DLStatBuilder, BuildersOrderAndMatchByKindThenName) {
  CDLBillBookStatBuilder book_b(BillBook("b"));
  CDLAccStatBuilder account_a(Account("a"));
  CDLAccStatBuilder account_b(Account("b"));
  CDLAccStatBuilder account_high(Account("\xC4\xE3"));  // a GBK lead byte sorts above ASCII
  // The names alone would put account "a" before bill book "b"; the kind is compared first and
  // decides the other way.
  EXPECT_TRUE(book_b.IsLess(account_a));
  EXPECT_FALSE(account_a.IsLess(book_b));
  EXPECT_TRUE(account_a.IsLess(account_b));
  // The byte 0xC4 is negative as a signed char and would sort below "b", so names have to be
  // compared as unsigned bytes.
  EXPECT_TRUE(account_b.IsLess(account_high));
  // A builder is not less than itself, as a strict ordering requires.
  EXPECT_FALSE(account_b.IsLess(account_b));
  // The argument is a separate object, so sameness rests on kind and name, not on the address.
  EXPECT_TRUE(account_b.IsSame(CDLAccStatBuilder(Account("b"))));
  EXPECT_FALSE(account_b.IsSame(book_b));
  EXPECT_FALSE(account_b.IsSame(account_a));
}

// The root of the table tests with the statistics records registered.
CHalcorRoot* StatRoot() {
  CHalcorRoot* root = zel_test::TablesRoot();
  CMetaDataManager* manager = root->GetMetaDataManager();
  for (const MdPackageDef* package : {&md_package_accounting_dto, &md_package_accounting_dl}) {
    // This runs for each file written and each list made, so a package already registered with the
    // manager is left as it is.
    if (manager->FindPackage(package->name) == nullptr) manager->RegisterPackage(package);
  }
  return root;
}

// Writes the records as the vec_dl of a file whose root element is Root, so a test can also put
// one kind's root under another kind's file name. ASSERT_TRUE needs a void function and leaves
// just this helper when it fails; the calling test goes on.
template <class Root, class Record>
void WriteStatFile(const std::string& path, std::vector<Record> records) {
  CVexoConfig file(StatRoot(), MdClassOf<Root>());
  file.Record<Root>()->vec_dl = std::move(records);
  file.SetPath(path.c_str());
  ASSERT_TRUE(file.Save(1)) << path;
}

TEST(DLStatBuilderList, LoadsOneBuiltBuilderPerRecordOfEveryFileInKindOrder) {
  zel_test::TempDir dir;
  // Written out of kind order: the list still loads bill books first.
  WriteStatFile<Vec_DL_BillType>(dir / "dl_bill_type.xml", std::vector<DL_BillType>{Category("餐饮", 65)});
  WriteStatFile<Vec_DL_Project>(dir / "dl_project.xml", std::vector<DL_Project>{Project("厨房")});
  WriteStatFile<Vec_DL_Person>(dir / "dl_person.xml", std::vector<DL_Person>{PersonStat("老王")});
  WriteStatFile<Vec_DL_Acc>(dir / "dl_acc.xml", std::vector<DL_Acc>{Account("共享"), Account("现金")});
  WriteStatFile<Vec_DL_BillBook>(dir / "dl_bill_book.xml",
                                 std::vector<DL_BillBook>{BillBook("日常"), BillBook("共享")});

  CDLStatBuilderList list(StatRoot());
  ASSERT_TRUE(list.LoadAll(dir.path().c_str()));
  const int32_t kinds[] = {DL_BILL_BOOK, DL_BILL_BOOK, DL_ACC, DL_ACC, DL_PERSON, DL_PROJECT, DL_BILL_TYPE};
  // Within a kind the order of the file is kept: 日常 stays before 共享, which sorting by name would
  // reverse.
  const char* const names[] = {"日常", "共享", "共享", "现金", "老王", "厨房", "餐饮"};
  // Asserted before the loop, because a shorter list would make At(i) null and the calls on it
  // would crash.
  ASSERT_EQ(list.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(list.At(i)->GetKind(), kinds[i]) << i;
    EXPECT_STREQ(list.At(i)->GetName(), names[i]) << i;
    CDLBuilderBase* builder = list.At(i);
    const bool hooks[] = {builder->Hook4(1), builder->Hook5(1), builder->Hook6(),
                          builder->Hook7(1), builder->Hook8(1), builder->Hook9()};
    for (bool answer : hooks) EXPECT_FALSE(answer) << i;  // the hooks of every kind answer false
  }
  EXPECT_EQ(list.At(7), nullptr);
  // Each was built once, from the record the file held.
  EXPECT_EQ(Built(list.At(3))[0], (std::pair<std::string, std::string>("账户", "现金")));
  // The 14 lines are 5 of the category itself, 5 of the groups, 2 months and 2 times, so index 12
  // is the creation time. The test never calls Build, so the lines come from LoadAll, and a second
  // build that appended would raise the number.
  EXPECT_EQ(Built(list.At(6)).size(), 14u);
  EXPECT_STREQ(list.At(6)->GetItem(12)->data, "2010-01-01 00:00:00");

  // 共享 names both an account and a bill book, so the lookup has to match the kind too, and a part
  // of a name such as 现 finds nothing.
  EXPECT_EQ(list.Find(DL_ACC, "共享"), list.At(2));
  EXPECT_EQ(list.Find(DL_BILL_BOOK, "共享"), list.At(1));
  EXPECT_EQ(list.Find(DL_ACC, "日常"), nullptr);  // a bill book of that name only
  EXPECT_EQ(list.Find(DL_ACC, "现"), nullptr);
  EXPECT_EQ(list.Find(DL_PERSON, "老王"), list.At(4));

  EXPECT_TRUE(list.ReleaseAll());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Find(DL_ACC, "共享"), nullptr);
}

TEST(DLStatBuilderList, SkipsMissingBrokenAndForeignFilesAndKeepsWhatItHolds) {
  zel_test::TempDir dir;
  WriteStatFile<Vec_DL_Acc>(dir / "dl_acc.xml", std::vector<DL_Acc>{Account("现金")});
  zel_test::TempDir other;
  // A person file where the accounts belong, a broken bill-book file, a
  // project file with no records; the rest missing.
  WriteStatFile<Vec_DL_Person>(other / "dl_acc.xml", std::vector<DL_Person>{PersonStat("老王")});
  ASSERT_TRUE(zel_test::WriteTextFile(other / "dl_bill_book.xml", "<Vec_DL_BillBook><vec_dl"));
  WriteStatFile<Vec_DL_Project>(other / "dl_project.xml", std::vector<DL_Project>{});

  CDLStatBuilderList list(StatRoot());
  ASSERT_TRUE(list.LoadAll(dir.path().c_str()));
  ASSERT_EQ(list.Count(), 1);
  // The first load left one account in the list. Neither folder adds to it or clears it, and
  // LoadAll still answers true, even for a folder that does not exist.
  for (const std::string& folder : {other.path(), dir / "no_such_folder"}) {
    EXPECT_TRUE(list.LoadAll(folder.c_str())) << folder;
    ASSERT_EQ(list.Count(), 1) << folder;
  }
  EXPECT_EQ(list.Find(DL_ACC, "现金"), list.At(0));
  list.ReleaseAll();
}

}  // namespace
