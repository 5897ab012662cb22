// The rules every member of the table pattern shares, run over each member:
// ids, names, file order and total, the change callback, and failed saves.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_data_profile.h"
#include "tables/master/tb_role.h"
#include "tables/master/tb_user.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;
using zel_test::TablesRoot;

// What the tests need to know of each member.
template <class Table>
struct Member;

template <>
struct Member<CTBAccPerson> {
  using Record = TB_AccPerson;
  using Root = rt_TB_AccPerson;
  static constexpr int kEntity = 4;
  static std::vector<Record>& Records(Root& root) { return root.vec_person; }
  static int Delete(CTBAccPerson& table, const Record& record) { return table.Delete(record.id); }
};

template <>
struct Member<CTBBillBook> {
  using Record = TB_BillBook;
  using Root = rt_TB_BillBook;
  static constexpr int kEntity = 8;
  static std::vector<Record>& Records(Root& root) { return root.vec_bill_book; }
  static int Delete(CTBBillBook& table, const Record& record) { return table.Delete(record.name); }
};

template <>
struct Member<CTBUser> {
  using Record = TB_User;
  using Root = rt_TB_User;
  static constexpr int kEntity = 3;
  static std::vector<Record>& Records(Root& root) { return root.vec_user; }
  static int Delete(CTBUser& table, const Record& record) { return table.Delete(record.name); }
};

template <>
struct Member<CTBRole> {
  using Record = TB_Role;
  using Root = rt_TB_Role;
  static constexpr int kEntity = 1;
  static std::vector<Record>& Records(Root& root) { return root.vec_role; }
  static int Delete(CTBRole& table, const Record& record) {
    CTBUser no_users(TablesRoot(), nullptr);
    return table.Delete(record.name, no_users);
  }
};

template <>
struct Member<CTBDataProfile> {
  using Record = TB_DataProfile;
  using Root = rt_TB_DataProfile;
  static constexpr int kEntity = 2;
  static std::vector<Record>& Records(Root& root) { return root.vec_data_profile; }
  static int Delete(CTBDataProfile& table, const Record& record) {
    CTBUser no_users(TablesRoot(), nullptr);
    return table.Delete(record.name, no_users);
  }
};

template <class Table>
class TablePattern : public testing::Test {
 protected:
  using Record = typename Member<Table>::Record;
  using Root = typename Member<Table>::Root;

  // Every test starts from an opened table, its file missing.
  void SetUp() override {
    TableChanges().clear();
    ASSERT_FALSE(table_.Open(path_.c_str()));
  }

  static Record Named(const char* name, int32_t flags = 0) {
    Record record;
    std::snprintf(record.name, sizeof(record.name), "%s", name);
    record.entity_flag = flags;
    return record;
  }
  // Writes a table file holding `records` with `total`.
  void WriteFile(const std::vector<Record>& records, int32_t total) {
    Root root;
    root.total = total;
    Member<Table>::Records(root) = records;
    ASSERT_TRUE(CTableDocument(TablesRoot(), "temp").Save(path_.c_str(), MdClassOf<Root>(), &root, 1));
  }
  // The root record the file holds now (empty when it cannot be read).
  Root ReadFile() {
    Root root;
    root.total = -1;
    CTableDocument(TablesRoot(), "temp").Load(path_.c_str(), MdClassOf<Root>(), &root);
    return root;
  }
  std::vector<Record> All() {
    std::vector<Record> all;
    table_.GetAll(all);
    return all;
  }

  zel_test::TempDir dir_;
  std::string path_ = dir_ / "table.xml";
  Table table_{TablesRoot(), &zel_test::RecordTableChange};
};

using Members = testing::Types<CTBAccPerson, CTBBillBook, CTBUser, CTBRole, CTBDataProfile>;
TYPED_TEST_SUITE(TablePattern, Members);

TYPED_TEST(TablePattern, MissingFileThenAddCreatesItAndIdsReuseTheLargestAfterItsDelete) {
  EXPECT_TRUE(this->All().empty());
  auto a = this->Named("a");
  auto b = this->Named("b");
  EXPECT_EQ(this->table_.Add(&a), 0);
  EXPECT_EQ(a.id, 1);
  auto file = this->ReadFile();
  EXPECT_EQ(Member<TypeParam>::Records(file).size(), 1u);
  EXPECT_EQ(this->table_.Add(&b), 0);
  EXPECT_EQ(b.id, 2);
  EXPECT_EQ(Member<TypeParam>::Delete(this->table_, b), 0);
  auto c = this->Named("c");
  EXPECT_EQ(this->table_.Add(&c), 0);
  EXPECT_EQ(c.id, 2);

  const auto& changes = TableChanges();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].operation, 0);
  EXPECT_EQ(changes[0].record, &a);  // the caller's record, with its new id
  EXPECT_EQ(changes[2].operation, 2);
  EXPECT_EQ(changes[2].type, "DelEntity");
  EXPECT_EQ(changes[2].id, Member<TypeParam>::kEntity);
  EXPECT_EQ(changes[2].ids, std::vector<int32_t>{2});
  std::vector<std::string> names;
  for (const auto& record : this->All()) names.push_back(record.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));
}

TYPED_TEST(TablePattern, ModifyChecksTheNameOnlyWhenItChangesAndTheStoredFlag) {
  auto x1 = this->Named("x");
  x1.id = 1;
  auto x2 = this->Named("x");
  x2.id = 2;
  auto y = this->Named("y", FLAG_FORBID_UPDATE);
  y.id = 3;
  this->WriteFile({x1, x2, y}, 3);
  ASSERT_TRUE(this->table_.Open(this->path_.c_str()));

  x2.color = 5;  // keeps the name another record carries
  EXPECT_EQ(this->table_.Modify(x2), 0);
  EXPECT_EQ(this->table_.FindById(2)->color, 5);
  EXPECT_EQ(TableChanges().back().operation, 1);
  EXPECT_EQ(TableChanges().back().id, 2);  // journalled before it is stored

  struct Case {
    int32_t id;
    const char* name;
    int32_t flags;
    int result;
  };
  const Case cases[] = {
      {2, "y", 0, 9},                           // a name another record carries
      {9, "new", 0, 10},                        // unknown id
      {3, "y", 0, 6},                           // the stored flag counts, not the new one
      {3, "z", 0, 6},    {1, "renamed", 0, 0},  // a new name
  };
  for (const Case& c : cases) {
    auto record = this->Named(c.name, c.flags);
    record.id = c.id;
    EXPECT_EQ(this->table_.Modify(record), c.result) << c.id << " " << c.name;
  }
  EXPECT_STREQ(this->table_.FindById(1)->name, "renamed");
  EXPECT_STREQ(this->table_.FindById(3)->name, "y");
  EXPECT_EQ(TableChanges().size(), 2u);  // refused changes call nothing
}

TYPED_TEST(TablePattern, NamesAreComparedCaseSensitivelyAndTakenNamesRefused) {
  auto upper = this->Named("Ab");
  auto lower = this->Named("ab");
  auto again = this->Named("Ab");
  EXPECT_EQ(this->table_.Add(&upper), 0);
  EXPECT_EQ(this->table_.Add(&lower), 0);
  EXPECT_EQ(this->table_.Add(&again), 9);
  EXPECT_EQ(this->table_.FindByName("AB"), nullptr);
  EXPECT_EQ(this->table_.GetIdByName("ab"), 2);
  EXPECT_EQ(this->table_.GetIdByName("none"), 0);
  EXPECT_EQ(this->All().size(), 2u);
}

TYPED_TEST(TablePattern, AddKeepsTheLoadedTotalAndDeleteWritesTheCount) {
  auto a = this->Named("a");
  a.id = 4;
  auto keep = this->Named("keep", FLAG_FORBID_DELETE);
  keep.id = 6;
  this->WriteFile({a, keep}, 7);
  ASSERT_TRUE(this->table_.Open(this->path_.c_str()));
  auto b = this->Named("b");
  ASSERT_EQ(this->table_.Add(&b), 0);
  EXPECT_EQ(b.id, 7);
  EXPECT_EQ(this->ReadFile().total, 7);

  const std::string before = zel_test::ReadTextFile(this->path_);
  auto unknown = this->Named("unknown");
  unknown.id = 99;
  EXPECT_EQ(Member<TypeParam>::Delete(this->table_, unknown), 10);
  EXPECT_EQ(Member<TypeParam>::Delete(this->table_, keep), 6);
  EXPECT_EQ(zel_test::ReadTextFile(this->path_), before);  // nothing saved
  EXPECT_EQ(TableChanges().size(), 1u);

  EXPECT_EQ(Member<TypeParam>::Delete(this->table_, a), 0);
  auto file = this->ReadFile();
  EXPECT_EQ(file.total, 2);
  ASSERT_EQ(Member<TypeParam>::Records(file).size(), 2u);
  EXPECT_STREQ(Member<TypeParam>::Records(file)[0].name, "keep");  // order kept
  EXPECT_STREQ(Member<TypeParam>::Records(file)[1].name, "b");
}

TYPED_TEST(TablePattern, OpenRefusesAnotherRootTypeAndKeepsTheRecords) {
  auto a = this->Named("a");
  ASSERT_EQ(this->table_.Add(&a), 0);
  rt_TB_Project other;
  other.vec_project.resize(2);
  ASSERT_TRUE(CTableDocument(TablesRoot(), "temp").Save(this->path_.c_str(), MdClassOf<rt_TB_Project>(), &other, 1));
  EXPECT_FALSE(this->table_.Open(this->path_.c_str()));
  EXPECT_EQ(this->All().size(), 1u);
}

// A table whose largest id was INT32_MAX once gave the next record
// -2147483648, and then the one after that the same id again.
TYPED_TEST(TablePattern, NoNewIdPastTheLargest32BitIdIsRefusedWith8) {
  auto last = this->Named("last");
  last.id = 2147483647;
  this->WriteFile({last}, 1);
  ASSERT_TRUE(this->table_.Open(this->path_.c_str()));
  const std::string before = zel_test::ReadTextFile(this->path_);
  auto next = this->Named("next");
  EXPECT_EQ(this->table_.Add(&next), 8);
  EXPECT_EQ(this->All().size(), 1u);
  EXPECT_TRUE(TableChanges().empty());
  EXPECT_EQ(zel_test::ReadTextFile(this->path_), before);
}

// A change whose file was not written once stayed in memory: a retry of
// the name was refused as taken, and the next save wrote it all the same.
TYPED_TEST(TablePattern, AFailedSaveAnswers15AndKeepsNothing) {
  // A regular file where the table's folder should be: no save can succeed.
  ASSERT_TRUE(zel_test::WriteTextFile(this->dir_ / "blocker", "x"));
  const std::string path = this->dir_ / "blocker/table.xml";
  EXPECT_FALSE(this->table_.Open(path.c_str()));
  auto a = this->Named("a");
  EXPECT_EQ(this->table_.Add(&a), 15);
  EXPECT_EQ(this->table_.FindById(1), nullptr);
  EXPECT_EQ(this->table_.Add(&a), 15);  // not 9: the name is free
  EXPECT_TRUE(this->All().empty());
  EXPECT_EQ(TableChanges().size(), 2u);  // the journal still hears of every change
}

// A change the journal could not record must not stay in memory or reach
// the file: the next login would not know it.
TYPED_TEST(TablePattern, AChangeTheJournalRefusesAnswers15AndChangesNothing) {
  auto a = this->Named("a");
  ASSERT_EQ(this->table_.Add(&a), 0);
  const std::string before = zel_test::ReadTextFile(this->path_);
  TypeParam refusing(TablesRoot(), &zel_test::RefuseTableChange);
  ASSERT_TRUE(refusing.Open(this->path_.c_str()));
  auto b = this->Named("b");
  EXPECT_EQ(refusing.Add(&b), 15);
  auto changed = a;
  changed.color = 3;
  EXPECT_EQ(refusing.Modify(changed), 15);
  EXPECT_EQ(Member<TypeParam>::Delete(refusing, a), 15);
  std::vector<typename TestFixture::Record> left;
  refusing.GetAll(left);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(refusing.FindById(1)->color, a.color);
  EXPECT_EQ(zel_test::ReadTextFile(this->path_), before);
}

}  // namespace
