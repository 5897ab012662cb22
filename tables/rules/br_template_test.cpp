// Bill templates: names per user, the appending GetByUser, deletes that
// announce the removed id, the file's total, failed saves and the lock.

#include "tables/rules/br_template.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/api/lock_factory.h"
#include "tables/testing/blocked_folder.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;
using zel_test::TablesRoot;

// The id is left for Add to assign; snprintf cuts a name that is too long for the field and still
// terminates it.
TB_BRTemplate Template(int32_t user, const char* name) {
  TB_BRTemplate item;
  item.user = user;
  std::snprintf(item.name, sizeof(item.name), "%s", name);
  return item;
}

rt_TB_BRTemplate ReadFile(const std::string& path) {
  rt_TB_BRTemplate root;
  // Preset to a value no list size can have, so a total that was not read from the file cannot
  // pass for a real one.
  root.total = -1;
  // A separate document reads the file, so the checks see what was written and not the table's
  // memory.
  CTableDocument(TablesRoot(), "temp").Load(path.c_str(), MdClassOf<rt_TB_BRTemplate>(), &root);
  return root;
}

class BRTemplate : public testing::Test {
 protected:
  void SetUp() override {
    // The change list is one static shared by the tests of this process, so it has to be emptied
    // before each test.
    TableChanges().clear();
    // The fresh folder holds no file yet, so Open answers false, but the table keeps the path and
    // the first Add can save there.
    ASSERT_FALSE(table_.Open(path_.c_str()));
  }

  // The order matters: path_ is built from dir_, and on destruction the table goes before the
  // folder its file lives in.
  zel_test::TempDir dir_;
  std::string path_ = dir_ / "br_template.xml";
  CBRTemplate table_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(BRTemplate, NamesAreUniquePerUserAndGetByUserAppends) {
  auto lunch1 = Template(1, "lunch");
  auto lunch2 = Template(2, "lunch");
  auto taxi1 = Template(1, "taxi");
  auto again = Template(1, "lunch");
  EXPECT_EQ(table_.Add(&lunch1), 0);
  EXPECT_EQ(table_.Add(&lunch2), 0);
  EXPECT_EQ(table_.Add(&taxi1), 0);
  EXPECT_EQ(table_.Add(&again), 9);
  EXPECT_EQ(taxi1.id, 3);
  EXPECT_EQ(ReadFile(path_).total, 3);

  std::vector<TB_BRTemplate> out;
  EXPECT_EQ(table_.GetByUser(1, out), 2);
  // The second call adds the same two copies again, giving lunch, taxi, lunch, taxi, so index 3 is
  // taxi.
  EXPECT_EQ(table_.GetByUser(1, out), 4);
  EXPECT_STREQ(out[3].name, "taxi");

  TB_BRTemplate got;
  EXPECT_TRUE(table_.Get(2, "lunch", &got));
  EXPECT_EQ(got.id, 2);
  EXPECT_FALSE(table_.Get(2, "taxi", &got));
}

TEST_F(BRTemplate, DeleteAnnouncesTheRemovedIdAndWritesTheTotal) {
  auto a = Template(1, "a");
  auto b = Template(1, "b");
  ASSERT_EQ(table_.Add(&a), 0);
  ASSERT_EQ(table_.Add(&b), 0);
  EXPECT_EQ(table_.Delete(1, "zz"), 10);
  EXPECT_EQ(table_.Delete(2, "a"), 10);
  EXPECT_EQ(table_.Delete(1, "a"), 0);
  // Two adds and one delete: the two deletes that found nothing returned before reaching the
  // callback.
  ASSERT_EQ(TableChanges().size(), 3u);
  // For a DelEntity the log puts et_type, here 19, in `id` and the removed template ids in `ids`.
  EXPECT_EQ(TableChanges().back().id, 19);
  EXPECT_EQ(TableChanges().back().ids, std::vector<int32_t>{1});
  const rt_TB_BRTemplate file = ReadFile(path_);
  EXPECT_EQ(file.total, 1);
  ASSERT_EQ(file.vec_template.size(), 1u);
  EXPECT_STREQ(file.vec_template[0].name, "b");
}

TEST_F(BRTemplate, TheFilesTotalStaysUntilTheNextChange) {
  rt_TB_BRTemplate root;
  // This total disagrees with the single template on purpose: after the Add the file says 2, the
  // size of the list, and not 10.
  root.total = 9;
  root.vec_template = {Template(1, "a")};
  root.vec_template[0].id = 4;
  ASSERT_TRUE(CTableDocument(TablesRoot(), "temp").Save(path_.c_str(), MdClassOf<rt_TB_BRTemplate>(), &root, 1));
  ASSERT_TRUE(table_.Open(path_.c_str()));
  auto b = Template(1, "b");
  ASSERT_EQ(table_.Add(&b), 0);
  EXPECT_EQ(b.id, 5);
  EXPECT_EQ(ReadFile(path_).total, 2);
}

// On a full disk a refused template once stayed in memory: the next save
// wrote it, and adding it again was refused as taken.
TEST_F(BRTemplate, AFailedSaveAnswers15AndLeavesTheTemplatesAsTheyWere) {
  const std::string folder = dir_ / "set";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  CBRTemplate table(TablesRoot(), nullptr);
  EXPECT_FALSE(table.Open((folder + "/br_template.xml").c_str()));
  auto a = Template(1, "a");
  ASSERT_EQ(table.Add(&a), 0);
  auto b = Template(1, "b");
  {
    zel_test::BlockedFolder blocked(folder);
    ASSERT_TRUE(blocked.blocked());
    // No callback was given to this table, so 15 can only come from the save.
    EXPECT_EQ(table.Add(&b), 15);
    EXPECT_EQ(table.FindByUserName(1, "b"), nullptr);
    EXPECT_EQ(table.Delete(1, "a"), 15);
    EXPECT_NE(table.FindByUserName(1, "a"), nullptr);
  }
  // This succeeds only because the failed Add was rolled back; a leftover "b" in memory would
  // answer 9.
  EXPECT_EQ(table.Add(&b), 0);
}

TEST_F(BRTemplate, ItsLockIsRegisteredAsCBRTemplateWithFiveSeconds) {
  zel_test::TempDir dir;
  const std::string report_path = dir / "locks.txt";
  CLockFactory* locks = TablesRoot()->GetLockFactory();
  TB_BRTemplate got;
  // The table is empty, so Get finds nothing; what counts is that it takes the lock once before
  // the report is made.
  table_.Get(1, "a", &got);
  ASSERT_TRUE(locks->ShowReport(report_path.c_str(), 0));
  const std::string report = zel_test::ReadTextFile(report_path);
  EXPECT_NE(report.find("lock: CBRTemplate "), std::string::npos) << report;
  int count = 0;
  LockInfo* infos = locks->GetLocks(&count);
  bool found = false;
  // The factory is shared, so other locks may be listed too; the 5 seconds given in the
  // constructor appear here as 5000.
  for (int i = 0; i < count; ++i)
    found = found || (std::string(infos[i].name) == "CBRTemplate" && infos[i].time_out == 5000);
  // The array came from the factory and goes back to it, after the loop has finished reading it.
  locks->FreeBuffer(infos);
  EXPECT_TRUE(found);
}

}  // namespace
