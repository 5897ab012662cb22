// The data-link builder configuration file: what is written, what is read
// back, and what a load keeps or drops.

#include "tables/views/dl_builder_cfg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

std::vector<int32_t> Kinds(std::initializer_list<int32_t> values) { return std::vector<int32_t>(values); }

// Writes two sets, checks the raw text and then reads it back, so the spelling in the file is
// pinned as well as the round trip.
TEST(DLBuilderCfg, KindsRoundTripInOrderAndAnUnknownValueIsDropped) {
  zel_test::TempDir dir;
  const std::string path = dir / "dl_builder_cfg.xml";
  CDLBuilderCfg written;
  written.b_show_window = true;
  written.entries.resize(2);
  // The high bytes are not valid UTF-8; getting them back unchanged shows that texts pass through
  // as raw bytes.
  std::snprintf(written.entries[0].data_dir, sizeof(written.entries[0].data_dir), "%s", "./finace/\xD5\xCA\xB1\xBE");
  std::snprintf(written.entries[0].finace_file, sizeof(written.entries[0].finace_file), "%s", "a.fin");
  written.entries[0].data_link = Kinds({DL_ACC, DL_ACC, DL_YEAR_STATISTIC});
  // 12 and -1 lie outside 0 to 9 and have no name, so only DL_BILL_BOOK reaches the file.
  written.entries[1].data_link = Kinds({12, DL_BILL_BOOK, -1});
  ASSERT_TRUE(written.Save(path.c_str()));

  const std::string text = zel_test::ReadTextFile(path);
  // rfind with position 0 matches only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"GB2312\" standalone=\"yes\"?>", 0), 0u) << text;
  EXPECT_NE(text.find("<dl_builder_cfg>"), std::string::npos) << text;
  // A missing flag gives npos, the largest position, and fails the comparison too.
  EXPECT_LT(text.find("<b_show_window>true</b_show_window>"), text.find("<DLFinace>")) << text;
  EXPECT_NE(text.find("<data_link>DL_YEAR_STATISTIC</data_link>"), std::string::npos) << text;

  CDLBuilderCfg read;
  ASSERT_TRUE(read.Load(path.c_str()));
  EXPECT_TRUE(read.b_show_window);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_STREQ(read.entries[0].data_dir, "./finace/\xD5\xCA\xB1\xBE");
  EXPECT_STREQ(read.entries[0].finace_file, "a.fin");
  EXPECT_EQ(read.entries[0].data_link, Kinds({DL_ACC, DL_ACC, DL_YEAR_STATISTIC}));
  EXPECT_STREQ(read.entries[1].data_dir, "");
  EXPECT_EQ(read.entries[1].data_link, Kinds({DL_BILL_BOOK}));

  // Loading appends: the same file twice doubles the entries.
  ASSERT_TRUE(read.Load(path.c_str()));
  // 2 entries plus 2 read again; index 2 is the first set of the second load.
  ASSERT_EQ(read.entries.size(), 4u);
  EXPECT_EQ(read.entries[2].data_link, Kinds({DL_ACC, DL_ACC, DL_YEAR_STATISTIC}));
}

TEST(DLBuilderCfg, ReadsByExactNamesCutsLongTextsAndKeepsTheFlagWhenNotStated) {
  zel_test::TempDir dir;
  const std::string path = dir / "cfg.xml";
  const std::string folder(300, 'd');
  // The root has a foreign name, and of the four data_link elements one has the wrong case, one is
  // empty and one starts with a space; only DL_PROJECT matches a kind name.
  ASSERT_TRUE(zel_test::WriteTextFile(path, "<any_root><b_show_window>yes</b_show_window><DLFinace><data_dir>" +
                                                folder +
                                                "</data_dir><data_link>dl_acc</data_link><data_link/>"
                                                "<data_link>DL_PROJECT</data_link><data_link> DL_ACC</data_link>"
                                                "</DLFinace></any_root>"));
  CDLBuilderCfg config;
  config.b_show_window = true;
  ASSERT_TRUE(config.Load(path.c_str()));
  EXPECT_TRUE(config.b_show_window);  // "yes" is neither true nor false
  ASSERT_EQ(config.entries.size(), 1u);
  // 300 characters are cut to 255, which leaves the last byte of the 256-byte field for the NUL.
  EXPECT_EQ(std::string(config.entries[0].data_dir), folder.substr(0, 255));
  EXPECT_STREQ(config.entries[0].finace_file, "");
  EXPECT_EQ(config.entries[0].data_link, Kinds({DL_PROJECT}));
}

TEST(DLBuilderCfg, AMissingOrBrokenFileChangesNothingAndAFailedSaveIsReported) {
  zel_test::TempDir dir;
  // Both elements stay open, so parsing fails after a DLFinace was already opened.
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "broken.xml", "<dl_builder_cfg><DLFinace>"));
  CDLBuilderCfg config;
  // One entry beforehand makes both clearing and appending visible in the count.
  config.entries.resize(1);
  for (const char* name : {"missing.xml", "broken.xml"}) {
    EXPECT_FALSE(config.Load((dir / name).c_str())) << name;
    EXPECT_EQ(config.entries.size(), 1u) << name;
    EXPECT_FALSE(config.b_show_window) << name;
  }
  // A target whose folder is a regular file cannot be written, even by root.
  EXPECT_FALSE(config.Save((dir / "broken.xml/cfg.xml").c_str()));
  // The failed save must not touch the file it took for a folder.
  EXPECT_EQ(zel_test::ReadTextFile(dir / "broken.xml"), "<dl_builder_cfg><DLFinace>");
}

}  // namespace
