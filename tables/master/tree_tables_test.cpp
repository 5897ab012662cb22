// What the category and project tables share: siblings numbered evenly by
// hand-made position, Shift, and failed saves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/testing/blocked_folder.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;
using zel_test::TablesRoot;

// Left without a body, so a table type that lacks its own specialization fails to compile. The
// specializations cover what differs between the tables: how a record is made, listed and deleted.
template <class Table>
struct Tree;

template <>
struct Tree<CTBBillType> {
  using Record = TB_BillType;
  static Record Make(const char* name, int32_t parent) {
    Record record;
    std::snprintf(record.name, sizeof(record.name), "%s", name);
    record.parent_id = parent;
    // All records get the same type, so a child never differs in kind from its parent.
    record.type = BT_TYPE_EXPENSE;
    return record;
  }
  static std::vector<Record> All(const CTBBillType& table) {
    std::vector<Record> all;
    table.GetAll(all);
    return all;
  }
  static int Delete(CTBBillType& table, const Record& record) { return table.Delete(record.name); }
};

// Projects are listed and deleted within a bill book, so the helpers all use book 1.
template <>
struct Tree<CTBProject> {
  using Record = TB_Project;
  static Record Make(const char* name, int32_t parent) {
    Record record;
    std::snprintf(record.name, sizeof(record.name), "%s", name);
    record.parent_id = parent;
    record.bill_book = 1;
    return record;
  }
  static std::vector<Record> All(const CTBProject& table) {
    std::vector<Record> all;
    table.GetByBillBook(1, all);
    return all;
  }
  static int Delete(CTBProject& table, const Record& record) { return table.Delete(1, record.id); }
};

template <class Table>
class TreeTable : public testing::Test {
 protected:
  using Record = typename Tree<Table>::Record;

  void SetUp() override {
    TableChanges().clear();
    // The new temporary folder holds no file, so false is the expected answer; the table starts
    // empty.
    ASSERT_FALSE(table_.Open(path_.c_str()));
  }
  // Adds the named records under `parent`; answers their ids.
  std::vector<int32_t> AddUnder(int32_t parent, const std::vector<const char*>& names) {
    std::vector<int32_t> ids;
    for (const char* name : names) {
      Record record = Tree<Table>::Make(name, parent);
      EXPECT_EQ(table_.Add(&record), 0);
      ids.push_back(record.id);
    }
    return ids;
  }
  // The names and unsigned positions of the children of `parent`, in order.
  std::vector<std::pair<std::string, int>> Children(const Table& table, int32_t parent) {
    std::vector<std::pair<std::string, int>> children;
    for (const Record& record : Tree<Table>::All(table)) {
      // Read as unsigned, as the tree order does; taken as a signed 16-bit number, 0xFFFF would be
      // -1.
      if (record.parent_id == parent) children.emplace_back(record.name, static_cast<uint16_t>(record.position));
    }
    return children;
  }

  // The order of these members matters: path_ is built from dir_, and members are initialized in
  // the order they are declared.
  zel_test::TempDir dir_;
  std::string path_ = dir_ / "tree.xml";
  Table table_{TablesRoot(), &zel_test::RecordTableChange};
};

using Tables = testing::Types<CTBBillType, CTBProject>;
TYPED_TEST_SUITE(TreeTable, Tables);

TYPED_TEST(TreeTable, SiblingsAreNumberedEvenlyWithTheLastAt0xFFFF) {
  const int32_t top = this->AddUnder(0, {"top"})[0];
  auto first = Tree<TypeParam>::Make("a", top);
  ASSERT_EQ(this->table_.Add(&first), 0);
  EXPECT_EQ(static_cast<uint16_t>(first.position), 0xFFFF);  // written into the caller's record
  EXPECT_EQ(this->Children(this->table_, top), (std::vector<std::pair<std::string, int>>{{"a", 0xFFFF}}));
  this->AddUnder(top, {"b"});
  EXPECT_EQ(this->Children(this->table_, top), (std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 0xFFFF}}));
  auto third = Tree<TypeParam>::Make("c", top);
  ASSERT_EQ(this->table_.Add(&third), 0);
  // Three siblings give the step 65535 / 3 = 21845, which is the position of b. The last one is
  // set to 65535 itself, not to 2 * 21845 = 43690.
  const std::vector<std::pair<std::string, int>> three{{"a", 0}, {"b", 21845}, {"c", 65535}};
  EXPECT_EQ(this->Children(this->table_, top), three);
  // The callback saw the caller's record, still at 0xFFFF.
  EXPECT_EQ(TableChanges().back().record, &third);
  EXPECT_EQ(static_cast<uint16_t>(third.position), 0xFFFF);

  // The other b stands under `top` and this one would stand at the top level, so the refusal shows
  // that names are compared across parents.
  auto taken = Tree<TypeParam>::Make("b", 0);
  EXPECT_EQ(this->table_.Add(&taken), 9);
  // A second table reads the file back, which shows that the numbering was saved and not only held
  // in memory.
  TypeParam reloaded(TablesRoot(), nullptr);
  ASSERT_TRUE(reloaded.Open(this->path_.c_str()));
  EXPECT_EQ(this->Children(reloaded, top), three);
}

TYPED_TEST(TreeTable, ShiftExchangesWithTheSiblingOffsetPlacesAwayClampedToTheGroup) {
  using Order = std::vector<std::string>;
  struct Case {
    const char* moved;
    int16_t offset;
    Order order;
  };
  // Each case starts from the siblings a, b, c, d. For the first one, c at place 2 with offset -5
  // wants place -3, is clamped to 0 and changes places with a, while b and d stay put.
  const Case cases[] = {
      {"c", -5, {"c", "b", "a", "d"}},  // clamped to the first: an exchange, not a rotation
      {"b", 5, {"a", "d", "c", "b"}},   // clamped to the last
      {"b", 1, {"a", "c", "b", "d"}},  {"c", -1, {"a", "c", "b", "d"}},
      {"b", 0, {"a", "b", "c", "d"}},  {"d", 1, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    // Each case has a new table and a file name made of the record name and the offset, such as
    // c-5, so no shift builds on an earlier one.
    TypeParam table(TablesRoot(), nullptr);
    // No file yet: Open answers false and keeps the path.
    (void)table.Open((this->dir_ / (std::string(c.moved) + std::to_string(c.offset))).c_str());
    std::vector<int32_t> ids;
    for (const char* name : {"other", "a", "b", "c", "d"}) {
      // This relies on the first id of an empty table being 1: `other` goes to the top, and the
      // four records after it name 1 as their parent.
      auto record = Tree<TypeParam>::Make(name, ids.empty() ? 0 : 1);
      ASSERT_EQ(table.Add(&record), 0);
      ids.push_back(record.id);
    }
    auto moved = Tree<TypeParam>::All(table);
    int32_t id = 0;
    for (const auto& record : moved) id = std::string(record.name) == c.moved ? record.id : id;
    ASSERT_EQ(table.Shift(id, c.offset), 0) << c.moved << " " << c.offset;
    Order order;
    std::vector<int> positions;
    for (const auto& [name, position] : this->Children(table, 1)) {
      order.push_back(name);
      positions.push_back(position);
    }
    EXPECT_EQ(order, c.order) << c.moved << " " << c.offset;
    // Four siblings give the step 65535 / 4 = 16383, and the last is set to 65535 instead of 3 *
    // 16383 = 49149. The numbers are the same in every case, since a shift changes which record
    // stands at a place and then renumbers the group.
    EXPECT_EQ(positions, (std::vector<int>{0, 16383, 32766, 65535}));
    EXPECT_EQ(this->Children(table, 0), (std::vector<std::pair<std::string, int>>{{"other", 0xFFFF}}));
  }
}

TYPED_TEST(TreeTable, ShiftRefusesAnUnknownIdAndASharedPositionWithoutAnnouncing) {
  const auto ids = this->AddUnder(0, {"a", "b", "c"});
  TableChanges().clear();
  EXPECT_EQ(this->table_.Shift(99, 1), 10);
  // Modify keeps a record where it stands, so two siblings can share a
  // position until the next renumbering.
  auto b = Tree<TypeParam>::All(this->table_)[1];
  // Position 0 already belongs to a, so a and b now have the same parent and position.
  b.position = 0;
  ASSERT_EQ(this->table_.Modify(b), 0);
  // The search by parent and position ends at the first record with that key, which is a; its id
  // is not the one asked for, so the shift is refused.
  EXPECT_EQ(this->table_.Shift(ids[1], 1), 8);
  // The key of c is still its own, so it is found and changes places with b. The renumbering that
  // follows gives a and b different positions again.
  EXPECT_EQ(this->table_.Shift(ids[2], -1), 0);  // the others still move
  EXPECT_EQ(TableChanges().size(), 1u);          // only the Modify
  EXPECT_EQ(this->Children(this->table_, 0),
            (std::vector<std::pair<std::string, int>>{{"a", 0}, {"c", 21845}, {"b", 65535}}));
}

// A change whose file was not written once stayed in memory, for the next
// save to write all the same.
TYPED_TEST(TreeTable, AFailedSaveAnswers15AndLeavesTheTreeAsItWas) {
  const std::string folder = this->dir_ / "set";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  TypeParam table(TablesRoot(), nullptr);
  EXPECT_FALSE(table.Open((folder + "/tree.xml").c_str()));
  auto a = Tree<TypeParam>::Make("a", 0);
  auto b = Tree<TypeParam>::Make("b", 0);
  ASSERT_EQ(table.Add(&a), 0);
  ASSERT_EQ(table.Add(&b), 0);
  // Taken while saves still work, as the state that the three failed changes must leave behind.
  const auto before = this->Children(table, 0);
  zel_test::BlockedFolder blocked(folder);
  // If the folder were still writable, the saves below would succeed, so the test stops here
  // instead of reporting misleading failures.
  ASSERT_TRUE(blocked.blocked());
  auto c = Tree<TypeParam>::Make("c", 0);
  EXPECT_EQ(table.Add(&c), 15);
  EXPECT_EQ(table.Shift(b.id, -1), 15);
  EXPECT_EQ(Tree<TypeParam>::Delete(table, a), 15);
  // Each of the three changes would show in this list: one more name, another order or one name
  // less. Equality means that all of them were undone.
  EXPECT_EQ(this->Children(table, 0), before);
  EXPECT_NE(table.FindById(a.id), nullptr);
}

}  // namespace
