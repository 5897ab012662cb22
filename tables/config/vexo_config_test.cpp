// Configuration files over one record type: a missing file leaves the
// cleared record and no path, a file of another type is refused, and saves
// write the record under its type name to the path loaded or set.

#include "tables/config/vexo_config.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "md/accounting_cfg.h"
#include "platform/sys_calls.h"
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

// The file layer with every replacing rename failing: a copy, which
// never replaces, is still made.
platform::SysCalls g_no_replacing;

const platform::SysCalls* NoReplacingRenames() {
  g_no_replacing = platform::RealSysCalls();
  g_no_replacing.rename = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  return &g_no_replacing;
}

// Regression: a damaged settings file whose copy was kept but which could
// not be written anew was logged as "started anew" all the same.
TEST(VexoConfig, TheLogSaysWhetherADamagedFileWasWrittenAnew) {
  const struct {
    const char* what;
    bool rename_fails;
    const char* logged;
  } cases[] = {
      {"written anew", false, " and started anew: "},
      {"not written anew", true, ", but not written anew: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    zel_test::TempDir dir;
    const std::string path = dir / "finace_cfg.xml";
    const std::string damage = "<ZelFinaceCfg n_last_action_id=";
    ASSERT_TRUE(zel_test::WriteTextFile(path, damage));
    CVexoConfig config(TablesRoot(), MdClassOf<ZelFinaceCfg>());
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    if (c.rename_fails) platform::SetSysCalls(NoReplacingRenames());
    EXPECT_FALSE(config.LoadKeepingDamaged(path.c_str()));
    platform::SetSysCalls(nullptr);
    const std::string logged = ::testing::internal::GetCapturedStdout();
    std::vector<std::string> names = zel_test::FolderNames(dir.path());
    ASSERT_EQ(names.size(), 2u);  // the file and its copy
    EXPECT_EQ(zel_test::ReadTextFile(dir / names[1]), damage);
    EXPECT_NE(logged.find("kept as " + (dir / names[1]) + c.logged + path), std::string::npos) << logged;
    EXPECT_EQ(zel_test::ReadTextFile(path) == damage, c.rename_fails);
  }
}

}  // namespace
