// The company table: one record, refused a second, modified only under its
// own id.

#include "tables/master/tb_company.h"

#include <gtest/gtest.h>

#include <string>

#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;

TEST(TBCompany, HoldsOneRecordAndModifiesItOnlyUnderItsId) {
  TableChanges().clear();
  zel_test::TempDir dir;
  CTBCompany table(zel_test::TablesRoot(), &zel_test::RecordTableChange);
  const std::string path = dir / "company.xml";
  // There is no file yet, so Open answers false, but the path is kept for the saves that Add and
  // Modify make below.
  EXPECT_FALSE(table.Open(path.c_str()));
  TB_Company company;
  company.id = 1;
  EXPECT_EQ(table.Modify(company), 8);  // none stored
  EXPECT_EQ(table.Get(), nullptr);

  EXPECT_EQ(table.Add(&company), 0);
  EXPECT_EQ(company.id, 1);
  TB_Company second;
  EXPECT_EQ(table.Add(&second), 9);

  TB_Company other = company;
  other.id = 2;
  EXPECT_EQ(table.Modify(other), 8);
  company.entity_flag = FLAG_FORBID_UPDATE;
  // Setting the flag succeeds because the stored record still has it clear; only the next Modify
  // meets it.
  EXPECT_EQ(table.Modify(company), 0);
  // One Add and one Modify went through; the refused calls returned before announcing anything.
  ASSERT_EQ(TableChanges().size(), 2u);
  EXPECT_EQ(TableChanges().back().record, &company);  // the caller's record
  company.entity_flag = 0;
  EXPECT_EQ(table.Modify(company), 6);  // the stored flag refuses

  // A second table reads the file, which shows what was saved and not just what is in memory.
  CTBCompany reread(zel_test::TablesRoot(), nullptr);
  ASSERT_TRUE(reread.Open(path.c_str()));
  ASSERT_NE(reread.Get(), nullptr);
  EXPECT_EQ(reread.Get()->entity_flag, FLAG_FORBID_UPDATE);
}

}  // namespace
