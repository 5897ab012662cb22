// The project table: names per bill book, the selections of one book and
// the sub-tree queries.

#include "tables/master/tb_project.h"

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
using Ids = std::vector<int32_t>;

// book 1: 1 home > 2 kitchen > 3 oven; 4 car (top)
// book 2: 5 home > 6 garden
class ProjectTable : public testing::Test {
 protected:
  void SetUp() override {
    (void)table_.Open(path_.c_str());  // no file yet: false, the path is kept
    Add(1, "home", 0);
    Add(1, "kitchen", 1);
    Add(1, "oven", 2);
    Add(1, "car", 0);
    Add(2, "home", 0);
    Add(2, "garden", 5);
  }
  int32_t Add(int32_t book, const char* name, int32_t parent) {
    TB_Project project;
    project.bill_book = book;
    project.parent_id = parent;
    std::snprintf(project.name, sizeof(project.name), "%s", name);
    EXPECT_EQ(table_.Add(&project), 0) << name;
    return project.id;
  }

  zel_test::TempDir dir_;
  std::string path_ = dir_ / "project.xml";
  CTBProject table_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(ProjectTable, NamesAreUniquePerBillBookAndLookupsFollowTreeOrder) {
  TB_Project again;
  again.bill_book = 2;
  std::snprintf(again.name, sizeof(again.name), "%s", "garden");
  EXPECT_EQ(table_.Add(&again), 9);
  EXPECT_EQ(table_.FindByName(2, "home")->id, 5);
  EXPECT_EQ(table_.FindByName(3, "home"), nullptr);
  EXPECT_EQ(table_.GetIdByName("home"), 1);
  ASSERT_EQ(table_.Shift(5, -5), 0);  // book 2's home now first among the top-level projects
  EXPECT_EQ(table_.GetIdByName("home"), 5);

  TB_Project kitchen = *table_.FindById(2);
  std::snprintf(kitchen.name, sizeof(kitchen.name), "%s", "car");
  EXPECT_EQ(table_.Modify(kitchen), 9);
  std::snprintf(kitchen.name, sizeof(kitchen.name), "%s", "garden");  // taken in another book only
  EXPECT_EQ(table_.Modify(kitchen), 0);
  // Regression: a project moved to another book under its own name was
  // stored beside that book's project of the name.
  TB_Project home = *table_.FindById(1);
  home.bill_book = 2;
  EXPECT_EQ(table_.Modify(home), 9);
  EXPECT_EQ(table_.FindById(1)->bill_book, 1);

  EXPECT_EQ(table_.Delete(2, 1), 10);  // project 1 is in book 1
  EXPECT_EQ(table_.Delete(1, 1), 0);
  EXPECT_EQ(table_.FindById(2)->parent_id, 1);  // children stay
  EXPECT_EQ(table_.Count(), 5);
}

TEST_F(ProjectTable, SelectionsOfOneBillBookInTreeOrder) {
  std::vector<TB_Project> projects;
  EXPECT_EQ(table_.GetByBillBook(1, projects), 4);
  std::vector<std::string> names;
  for (const TB_Project& project : projects) names.push_back(project.name);
  EXPECT_EQ(names, (std::vector<std::string>{"home", "car", "kitchen", "oven"}));
  Ids ids;
  EXPECT_EQ(table_.GetIdsOfBillBook(2, ids), 2);
  EXPECT_EQ(ids, (Ids{5, 6}));
  EXPECT_EQ(table_.GetChildren(2, "home", projects), 1);
  EXPECT_STREQ(projects[0].name, "garden");
  EXPECT_EQ(table_.GetChildren(1, "none", projects), 0);
  EXPECT_TRUE(projects.empty());
}

TEST_F(ProjectTable, GetSubTreeIdsStaysInItsBillBook) {
  struct Case {
    int flags;
    int32_t start;
    int32_t book;
    Ids ids;
  };
  const Case cases[] = {
      {5, 1, 1, {1, 2, 3}},                     // the node and all levels
      {4, 1, 1, {2, 3}},                        // all levels without the node
      {3, 1, 1, {1, 2}},                        // the node and its children
      {1, 1, 1, {1}},                           // the node alone
      {5, 0, 1, {1, 2, 3, 4}},                  // the whole book
      {5, 0, 2, {5, 6}},       {5, 1, 2, {1}},  // a start in another book finds no children there
      {5, 99, 1, {}},                           // unknown start
  };
  for (const Case& c : cases) {
    Ids out{42};
    EXPECT_EQ(table_.GetSubTreeIds(c.flags, c.start, c.book, out), static_cast<int>(c.ids.size()))
        << c.flags << " " << c.start << " " << c.book;
    EXPECT_EQ(out, c.ids) << c.flags << " " << c.start << " " << c.book;
  }

  Ids out;
  EXPECT_EQ(table_.GetSubTreeIdsByName(1, "home", out, true, true), 3);
  EXPECT_EQ(out, (Ids{1, 2, 3}));
  EXPECT_EQ(table_.GetSubTreeIdsByName(1, "home", out, false, false), 1);
  EXPECT_EQ(out, (Ids{2}));
  EXPECT_EQ(table_.GetSubTreeIdsByName(2, "kitchen", out, true, true), 0);
  EXPECT_TRUE(out.empty());
}

// A project whose parent no walk from the top of its book leads to was in
// no tree or picker, nor were its bills: a parent deleted under it, one of
// another bill book, a loop of parents or the project itself. Each loads
// as a top-level project of its own book; the file keeps what it holds
// until the next save.
TEST_F(ProjectTable, OpenMakesAProjectNoWalkFromTheTopReachesATopLevelOne) {
  auto project = [](int32_t id, int32_t book, const char* name, int32_t parent) {
    TB_Project made;
    made.id = id;
    made.bill_book = book;
    made.parent_id = parent;
    std::snprintf(made.name, sizeof(made.name), "%s", name);
    return made;
  };
  rt_TB_Project root;
  root.vec_project = {project(1, 1, "home", 0),   project(2, 1, "shed", 99),  project(3, 1, "first", 4),
                      project(4, 1, "second", 3), project(5, 1, "itself", 5), project(6, 1, "away", 7),
                      project(7, 2, "garden", 0), project(8, 1, "tools", 2)};
  ASSERT_TRUE(CTableDocument(TablesRoot(), "temp").Save(path_.c_str(), MdClassOf<rt_TB_Project>(), &root, 1));
  ASSERT_TRUE(table_.Open(path_.c_str()));
  const struct {
    int32_t id;
    int32_t parent;
    const char* shape;
  } kCases[] = {
      {2, 0, "parent gone"},
      {3, 0, "on a loop"},
      {4, 0, "on a loop"},
      {5, 0, "its own parent"},
      {6, 0, "parent in another book"},
      {8, 2, "under a raised one"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shape);
    ASSERT_NE(table_.FindById(c.id), nullptr);
    EXPECT_EQ(table_.FindById(c.id)->parent_id, c.parent);
  }
  Ids out;
  EXPECT_EQ(table_.GetSubTreeIds(PRJ_SUBTREE_SELF | PRJ_SUBTREE_ALL, 0, 1, out), 7);
  EXPECT_EQ(out, (Ids{1, 2, 3, 4, 5, 6, 8}));
  rt_TB_Project file;
  CTableDocument(TablesRoot(), "temp").Load(path_.c_str(), MdClassOf<rt_TB_Project>(), &file);
  EXPECT_EQ(file.vec_project[1].parent_id, 99);  // loading writes nothing
}

}  // namespace
