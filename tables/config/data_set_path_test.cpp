// The file paths of a set: one text per getter, each kept until that
// getter's next call.

#include "tables/config/data_set_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DataSetPath, EachGetterKeepsItsOwnTextUntilItsNextCall) {
  CDataSetPath paths;
  EXPECT_STREQ(paths.GetRoot(), "");
  paths.Set("./acc_data", "S");
  const char* user12 = paths.GetUserCfgFile(12);
  EXPECT_STREQ(user12, "./acc_data/S/cfg_user_12.xml");
  EXPECT_STREQ(paths.GetUserFile(), "./acc_data/S/user.xml");
  // GetUserFile fills the text of another kind, so the pointer taken earlier still reads as
  // before.
  EXPECT_STREQ(user12, "./acc_data/S/cfg_user_12.xml");
  paths.GetUserCfgFile(13);
  // Both ids share the one kUserCfg text. The new path is as long as the old, so it is written
  // into the same room and the old pointer shows user 13.
  EXPECT_STREQ(user12, "./acc_data/S/cfg_user_13.xml");

  EXPECT_STREQ(paths.GetAccPersonFile(), "./acc_data/S/acc_person.xml");
  EXPECT_STREQ(paths.GetBillRecordFile(), "./acc_data/S/bill_record.dat");
  EXPECT_STREQ(paths.GetBrTemplateFile(), "./acc_data/S/br_template.xml");
  EXPECT_STREQ(paths.GetFinaceCfgFile(), "./acc_data/S/finace_cfg.xml");
}

TEST(DataSetPath, SetCutsTheRootAndTheFolderName) {
  CDataSetPath paths;
  paths.Set(std::string(300, 'r').c_str(), std::string(200, 's').c_str());
  EXPECT_EQ(std::string(paths.GetRoot()), std::string(255, 'r'));
  EXPECT_EQ(std::string(paths.GetSubDir()), std::string(127, 's'));
  // Root, slash, folder, slash and the 8 characters of "user.xml" make 392, below the 511 at which
  // Path cuts.
  EXPECT_EQ(std::string(paths.GetUserFile()).size(), 255u + 1 + 127 + 1 + 8);
}

}  // namespace
