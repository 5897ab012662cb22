// The category table: two trees, the mixed list of older files, names over
// both trees and the sub-tree queries.

#include "tables/master/tb_bill_type.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

TB_BillType Category(int32_t id, const char* name, int32_t type, int32_t parent, int position = 0) {
  TB_BillType category;
  category.id = id;
  std::snprintf(category.name, sizeof(category.name), "%s", name);
  category.type = type;
  category.parent_id = parent;
  category.position = static_cast<int16_t>(position);
  return category;
}

std::vector<std::string> Names(const CTBBillType& table) {
  std::vector<TB_BillType> all;
  table.GetAll(all);
  std::vector<std::string> names;
  for (const TB_BillType& category : all) names.push_back(category.name);
  return names;
}

class BillTypeTable : public testing::Test {
 protected:
  void WriteFile(const rt_TB_BillType& root) {
    ASSERT_TRUE(CTableDocument(TablesRoot(), "temp").Save(path_.c_str(), MdClassOf<rt_TB_BillType>(), &root, 1));
  }
  rt_TB_BillType ReadFile() {
    rt_TB_BillType root;
    CTableDocument(TablesRoot(), "temp").Load(path_.c_str(), MdClassOf<rt_TB_BillType>(), &root);
    return root;
  }

  zel_test::TempDir dir_;
  std::string path_ = dir_ / "bill_type.xml";
  CTBBillType table_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(BillTypeTable, OpenMovesTheMixedListIntoTheTreesSortsAndRenumbers) {
  rt_TB_BillType root;
  root.total = 5;
  root.vec_income = {Category(2, "salary", 64, 0, 40000), Category(1, "wages", 64, 0, 3)};
  root.vec_expense = {Category(3, "food", 65, 0, 100)};
  root.vec_bill_type = {Category(4, "bonus", 64, 0, 1), Category(5, "rent", 65, 0, 7)};
  WriteFile(root);
  ASSERT_TRUE(table_.Open(path_.c_str()));
  // Sorted by unsigned position (stable), the moved records at the ends of
  // their trees.
  EXPECT_EQ(Names(table_), (std::vector<std::string>{"bonus", "wages", "salary", "rent", "food"}));
  EXPECT_EQ(table_.Count(), 5);
  std::vector<TB_BillType> all;
  table_.GetAll(all);
  EXPECT_EQ(static_cast<uint16_t>(all[1].position), 21845);
  EXPECT_EQ(static_cast<uint16_t>(all[4].position), 0xFFFF);

  auto gifts = Category(0, "gifts", 64, 0);
  ASSERT_EQ(table_.Add(&gifts), 0);
  EXPECT_EQ(gifts.id, 6);
  const rt_TB_BillType file = ReadFile();
  EXPECT_TRUE(file.vec_bill_type.empty());
  EXPECT_EQ(file.vec_income.size(), 4u);
  EXPECT_EQ(file.vec_expense.size(), 2u);
  EXPECT_EQ(file.total, 5);  // Add keeps the loaded total
}

// A category whose parent no walk from the top leads to was left out of
// every tree, picker and sum, and so were its bills: a parent deleted under
// its children, a parent of the other kind (交通 under 奖金, which older
// builds made; it showed under the income tree), a loop of parents or the
// category itself. Each loads as a top-level category of its own kind; the
// file keeps what it holds until the next save.
TEST_F(BillTypeTable, OpenMakesACategoryNoWalkFromTheTopReachesATopLevelOne) {
  rt_TB_BillType root;
  root.vec_income = {Category(1, "salary", 64, 0),   Category(3, "overtime", 64, 2, 5), Category(4, "night", 64, 3),
                     Category(8, "first", 64, 9),    Category(9, "second", 64, 8),      Category(10, "below", 64, 8),
                     Category(11, "itself", 64, 11), Category(13, "gift", 64, 5)};
  root.vec_expense = {Category(5, "food", 65, 0), Category(6, "fees", 65, 1), Category(12, "bus", 65, 6)};
  WriteFile(root);
  ASSERT_TRUE(table_.Open(path_.c_str()));
  const struct {
    int32_t id;
    int32_t parent;
    const char* shape;
  } kCases[] = {
      {3, 0, "parent gone"},
      {4, 3, "under a raised one"},
      {6, 0, "parent of the other kind"},
      {12, 6, "under a raised one"},
      {13, 0, "parent of the other kind"},
      {8, 0, "on a loop"},
      {9, 0, "on a loop"},
      {10, 8, "below a loop"},
      {11, 0, "its own parent"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shape);
    ASSERT_NE(table_.FindById(c.id), nullptr);
    EXPECT_EQ(table_.FindById(c.id)->parent_id, c.parent) << c.id;
  }
  EXPECT_EQ(static_cast<uint16_t>(table_.FindById(3)->position), 0xFFFF);  // last of the top-level group
  std::vector<int32_t> ids;
  EXPECT_EQ(table_.GetSubTree(SUBTREE_INCOME | SUBTREE_ALL, 0, ids), 8);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 4, 8, 9, 10, 11, 13}));
  EXPECT_EQ(table_.GetSubTree(SUBTREE_EXPENSE | SUBTREE_ALL, 0, ids), 3);
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 6, 12}));
  EXPECT_EQ(table_.GetSubTree(SUBTREE_INCOME | SUBTREE_EXPENSE | SUBTREE_ALL, 1, ids), 0);  // salary has none
  EXPECT_EQ(ReadFile().vec_expense[1].parent_id, 1);                                        // loading writes nothing
}

TEST_F(BillTypeTable, NamesAreUniqueOverBothTreesAndModifyMovesNothing) {
  (void)table_.Open(path_.c_str());  // no file yet: false, the path is kept
  auto food = Category(0, "food", 65, 0);
  auto salary = Category(0, "salary", 64, 0);
  auto also_food = Category(0, "food", 64, 0);
  ASSERT_EQ(table_.Add(&food), 0);
  ASSERT_EQ(table_.Add(&salary), 0);
  EXPECT_EQ(table_.Add(&also_food), 9);
  EXPECT_EQ(table_.FindByName("salary")->id, salary.id);
  EXPECT_EQ(table_.GetIdByName("food"), food.id);

  salary.type = 65;  // stays in the income tree
  std::snprintf(salary.name, sizeof(salary.name), "%s", "food");
  EXPECT_EQ(table_.Modify(salary), 9);
  std::snprintf(salary.name, sizeof(salary.name), "%s", "pay");
  EXPECT_EQ(table_.Modify(salary), 0);
  EXPECT_EQ(Names(table_), (std::vector<std::string>{"pay", "food"}));
  EXPECT_EQ(ReadFile().vec_income[0].type, 65);

  EXPECT_EQ(table_.Delete("nothing"), 10);
  EXPECT_EQ(table_.Delete("food"), 0);  // only in the expense tree
  EXPECT_EQ(Names(table_), (std::vector<std::string>{"pay"}));
  EXPECT_EQ(zel_test::TableChanges().back().ids, std::vector<int32_t>{food.id});
  EXPECT_EQ(ReadFile().total, 1);
}

// income: 1 job > 2 salary > 3 bonus; 4 rent (top)
// expense: 5 house > 6 repair; 7 fees, stored under job (an income
// category), loaded as a top-level one
class SubTree : public BillTypeTable {
 protected:
  void SetUp() override {
    rt_TB_BillType root;
    root.vec_income = {Category(1, "job", 64, 0), Category(2, "salary", 64, 1), Category(3, "bonus", 64, 2),
                       Category(4, "rent", 64, 0)};
    root.vec_expense = {Category(5, "house", 65, 0), Category(6, "repair", 65, 5), Category(7, "fees", 65, 1)};
    WriteFile(root);
    ASSERT_TRUE(table_.Open(path_.c_str()));
  }
};

TEST_F(SubTree, GetSubTreeSelectsByKindSelfAndDepth) {
  using Ids = std::vector<int32_t>;
  struct Case {
    int flags;
    int32_t start;
    int result;
    Ids ids;
  };
  const Case cases[] = {
      {0x17, 0, 7, {1, 2, 3, 4, 5, 6, 7}},  // both kinds, all levels, from above the top
      {0x13, 1, 2, {2, 3}},                 // the descendants of job without it
      {0x0D, 1, 2, {1, 2}},                 // job and its direct income children only
      {0x0E, 1, 1, {1}},                    // job and its direct expense children: none
      {0x12, 0, 3, {5, 6, 7}},              // the expense tree, fees in it
      {0x11, 0, 4, {1, 2, 3, 4}},           // the income tree
      {0x04, 2, 1, {2}},                    // the node alone
      {0x00, 0, 0, {}},                     // 0 never stays
      {0x17, 99, 10, {}},                   // unknown start
  };
  for (const Case& c : cases) {
    Ids out{42};
    EXPECT_EQ(table_.GetSubTree(c.flags, c.start, out), c.result) << c.flags << " " << c.start;
    EXPECT_EQ(out, c.ids) << c.flags << " " << c.start;
  }
}

TEST_F(SubTree, GetSubTreeIdsByNameWalksTheNodesOwnTree) {
  std::vector<int32_t> out;
  EXPECT_EQ(table_.GetSubTreeIdsByName("job", out, true, true), 0);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 2, 3}));  // not fees: it is in the expense tree
  EXPECT_EQ(table_.GetSubTreeIdsByName("job", out, false, false), 0);
  EXPECT_EQ(out, (std::vector<int32_t>{2}));
  EXPECT_EQ(table_.GetSubTreeIdsByName("house", out, true, false), 0);
  EXPECT_EQ(out, (std::vector<int32_t>{6}));
  EXPECT_EQ(table_.GetSubTreeIdsByName("none", out, true, true), 10);
  EXPECT_TRUE(out.empty());
}

}  // namespace
