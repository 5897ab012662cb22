// Configuration files over one record type: a missing file leaves the
// cleared record and no path, a file of another type is refused, and saves
// write the record under its type name to the path loaded or set.

#include "tables/config/vexo_config.h"

#include <gtest/gtest.h>

#include <string>

#include "md/accounting_cfg.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TablesRoot;

TEST(VexoConfig, AMissingFileLeavesTheClearedRecordAndNoPath) {
  zel_test::TempDir dir;
  CVexoConfig config(TablesRoot(), MdClassOf<ZelSystemCfg>());
  EXPECT_FALSE(config.Load((dir / "zel_sys_cfg.xml").c_str()));
  EXPECT_TRUE(config.GetPath().empty());
  ZelSystemCfg* record = config.Record<ZelSystemCfg>();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->last_finace.empty());
  EXPECT_TRUE(record->vec_finace.empty());
  EXPECT_FALSE(config.Save(1));  // no path known: nothing written
  EXPECT_TRUE(zel_test::FolderNames(dir.path()).empty());
  EXPECT_EQ(config.Record<ZelFinaceCfg>(), nullptr);
  EXPECT_STREQ(config.GetTypeName(), "ZelSystemCfg");
}

TEST(VexoConfig, SavesUnderItsTypeNameAndLoadsItBack) {
  zel_test::TempDir dir;
  const std::string path = dir / "zel_sys_cfg.xml";
  CVexoConfig written(TablesRoot(), MdClassOf<ZelSystemCfg>());
  ZelSystemCfg* record = written.Record<ZelSystemCfg>();
  record->last_finace = "\xD5\xCA\xB1\xBE";  // GBK bytes stay as they are
  record->vec_finace.resize(2);
  std::snprintf(record->vec_finace[1].name, sizeof(record->vec_finace[1].name), "%s", "b");
  written.SetPath(path.c_str());
  ASSERT_TRUE(written.Save(1));
  const std::string text = zel_test::ReadTextFile(path);
  EXPECT_NE(text.find("<ZelSystemCfg last_finace = \"\xD5\xCA\xB1\xBE\""), std::string::npos) << text;

  CVexoConfig read(TablesRoot(), MdClassOf<ZelSystemCfg>());
  read.Record<ZelSystemCfg>()->vec_finace.resize(5);
  ASSERT_TRUE(read.Load(path.c_str()));
  EXPECT_EQ(read.GetPath(), path);
  EXPECT_EQ(read.Record<ZelSystemCfg>()->last_finace, record->last_finace);
  ASSERT_EQ(read.Record<ZelSystemCfg>()->vec_finace.size(), 2u);
  EXPECT_STREQ(read.Record<ZelSystemCfg>()->vec_finace[1].name, "b");

  ASSERT_TRUE(read.Save(0));  // the element form: every field a child element
  EXPECT_NE(zel_test::ReadTextFile(path).find("<last_finace>"), std::string::npos);
  CVexoConfig again(TablesRoot(), MdClassOf<ZelSystemCfg>());
  ASSERT_TRUE(again.Load(path.c_str()));
  EXPECT_EQ(again.Record<ZelSystemCfg>()->vec_finace.size(), 2u);
}

TEST(VexoConfig, AFileOfAnotherTypeOrNotParsingIsRefusedKeepingTheRecord) {
  zel_test::TempDir dir;
  const std::string other = dir / "finace_cfg.xml";
  CVexoConfig finace(TablesRoot(), MdClassOf<ZelFinaceCfg>());
  finace.Record<ZelFinaceCfg>()->n_last_action_id = 12;
  finace.SetPath(other.c_str());
  ASSERT_TRUE(finace.Save(1));
  const std::string broken = dir / "broken.xml";
  ASSERT_TRUE(zel_test::WriteTextFile(broken, "<ZelSystemCfg last_finace="));

  for (const std::string& path : {other, broken}) {
    CVexoConfig config(TablesRoot(), MdClassOf<ZelSystemCfg>());
    config.Record<ZelSystemCfg>()->last_finace = "kept";
    EXPECT_FALSE(config.Load(path.c_str())) << path;
    EXPECT_EQ(config.Record<ZelSystemCfg>()->last_finace, "kept");
    EXPECT_EQ(config.GetPath(), path);  // the file existed
  }
}

}  // namespace
