/*
 * Dumps records to a log file in a temporary directory and compares the text, which fixes the form
 * of a dump line down to its tabs and line end. Each test starts with a fresh log, dumps one or
 * more records and then reads the file. Reading comes last, because it closes the log first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/api/log_vexo.h"
#include "host/api/metadata_manager.h"
#include "host/logs/log_vexo_impl.h"
#include "host/root/halcor_root_impl.h"
#include "host/testing/test_root.h"
#include "md/accounting_db_def.h"
#include "tools/testing/test_support.h"

namespace {

class RecordDump : public testing::Test {
 protected:
  void SetUp() override {
    root_ = zel_test::TestRoot();
    ASSERT_NE(root_, nullptr);
    root_->GetMetaDataManager()->RegisterPackage(&md_package_accounting_db_def);
    LogConfig config{};
    // Times are written in UTC, so the expected texts do not depend on the machine's time zone.
    config.utc = 1;
    std::strncpy(config.path, (dir_ / "dump.log").c_str(), sizeof(config.path) - 1);
    // A log of this case's own: the factory keeps a named log, and its file,
    // for the rest of the process.
    log_ = std::make_unique<CLogVexoImpl>("dump", root_, &config);
  }
  // Closes the file before reading it, so that nothing written is still held back.
  std::string Written() {
    log_->CloseFile();
    return zel_test::ReadTextFile(dir_ / "dump.log");
  }
  zel_test::TempDir dir_;
  CHalcorRoot* root_ = nullptr;
  // Declared after dir_ and so destroyed before it: the log is gone before the directory object
  // is.
  std::unique_ptr<CLogVexoImpl> log_;
};

TEST_F(RecordDump, ScalarsTextsEnumerationsAndTimes) {
  TB_BillType row;
  row.id = 3;
  row.position = -2;
  row.type = 64;
  std::strcpy(row.name, "工资");
  row.color = 255;
  // 5 is 4 + 1, so the dump shows two flag names joined by " | ". The negative time below is shown
  // as the start of 1970.
  row.entity_flag = 5;
  row.t_create = -5;
  row.t_last_modify = 1273129689;
  ASSERT_TRUE(log_->DumpObjectTagged("bt", "TB_BillType", &row));
  // An unknown type name gives false, and the exact comparison below shows that it adds nothing to
  // the file.
  EXPECT_FALSE(log_->DumpObject("NoSuchType", &row));
  EXPECT_EQ(Written(),
            "\tbt\tTB_BillType = { id = 3; parent_id = 0; position = -2; type = BT_TYPE_INCOME; name = 工资; "
            "image = ; color = 255; comment = ; entity_flag = FLAG_DEFAULT_ENTITY | FLAG_FORBID_DELETE; "
            "t_create = 1970-01-01 00:00:00; create_by = 0; t_last_modify = 2010-05-06 07:08:09; "
            "last_modify_by = 0; }; \r\n");
}

TEST_F(RecordDump, VectorsRepeatTheFieldPerElementAndEmptyOnesWriteNothing) {
  DelEntity removed;
  ASSERT_TRUE(log_->DumpObject("DelEntity", &removed));
  removed.vec_id = {7, 9};
  ASSERT_TRUE(log_->DumpObject("DelEntity", &removed));
  std::string text = Written();
  EXPECT_NE(text.find("\t\tDelEntity = { "), std::string::npos) << text;
  EXPECT_NE(text.find("vec_id = 7; vec_id = 9; }; \r\n"), std::string::npos) << text;
  // The first and the last match are the same, so the element is written once only.
  EXPECT_EQ(text.find("vec_id = 7"), text.rfind("vec_id = 7"));
  size_t first_line_end = text.find("\r\n");
  EXPECT_EQ(text.substr(0, first_line_end).find("vec_id"), std::string::npos) << text;
}

}  // namespace
