// The names of a set's files: each kind's name as it lies on disk, read back
// into the same kind and number; a person's names are no kind.

#include "tables/config/data_set_file_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "tools/testing/test_support.h"

namespace {

TEST(DataSetFileName, EachKindIsNamedAndReadBack) {
  using T = DataSetFileType;
  const struct {
    T type;
    int64_t number;
    const char* name;
  } kCases[] = {
      {T::kRole, 0, "role.xml"},
      {T::kDataProfile, 0, "data_profile.xml"},
      {T::kCompany, 0, "company.xml"},
      {T::kUser, 0, "user.xml"},
      {T::kAccPerson, 0, "acc_person.xml"},
      {T::kAccountingAccount, 0, "accounting_account.xml"},
      {T::kAccTransfer, 0, "acc_transfer.xml"},
      {T::kBillType, 0, "bill_type.xml"},
      {T::kBillBook, 0, "bill_book.xml"},
      {T::kProject, 0, "project.xml"},
      {T::kBillRecord, 0, "bill_record.dat"},
      {T::kDlBillBook, 0, "dl_bill_book.xml"},
      {T::kDlAcc, 0, "dl_acc.xml"},
      {T::kDlPerson, 0, "dl_person.xml"},
      {T::kDlProject, 0, "dl_project.xml"},
      {T::kDlBillType, 0, "dl_bill_type.xml"},
      {T::kBrTemplate, 0, "br_template.xml"},
      {T::kBrAutomation, 0, "br_automation.xml"},
      {T::kFinaceCfg, 0, "finace_cfg.xml"},
      {T::kUserCfg, 1, "cfg_user_1.xml"},
      {T::kUserCfg, 2147483647, "cfg_user_2147483647.xml"},
      {T::kSetMarker, 0, "__good_finace_don't del this__"},
      {T::kRunMarker, 0, "zel_user.running"},
      {T::kMakingMark, 0, "zel_set.making"},
      {T::kHistoryFolder, 0, "history"},
  };
  // Each kind made in a set folder, to read back as it stands on disk.
  zel_test::TempDir set;
  std::vector<std::string> names;
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string made = DataSetFilePath(set.path(), c.type, c.number);
    ASSERT_TRUE(c.type == T::kHistoryFolder ? std::filesystem::create_directory(made)
                                            : zel_test::WriteTextFile(made, ""));
    names.push_back(c.name);
    EXPECT_EQ(DataSetFileName(c.type, c.number), c.name);
    EXPECT_EQ(DataSetFilePath("./acc_data/S", c.type, c.number), std::string("./acc_data/S/") + c.name);
    EXPECT_TRUE(CFileSysUtil::MatchWildcard(c.name, DataSetFileWildcard(c.type).c_str()));
    DataSetFileType type = T::kJournal;
    int64_t number = -1;
    ASSERT_TRUE(ParseDataSetFileName(c.name, &type, &number));
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(number, c.number);
  }
  // What a reader of a set finds on disk is these names, byte for byte.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(zel_test::FolderNames(set.path()), names);
  EXPECT_EQ(DataSetFolder("./acc_data", "家庭账本"), "./acc_data/家庭账本");
}

// A journal is known by its ending alone: the start data's format names the
// rest, and a journal of an older format still replays.
TEST(DataSetFileName, JournalsAreKnownByTheirEnding) {
  EXPECT_EQ(DataSetFileName(DataSetFileType::kJournal), "");
  for (const char* name : {"0000000012_20240501_093000.act", "12_20240501093000.act", "x.act"}) {
    SCOPED_TRACE(name);
    DataSetFileType type = DataSetFileType::kRole;
    int64_t number = -1;
    ASSERT_TRUE(ParseDataSetFileName(name, &type, &number));
    EXPECT_EQ(type, DataSetFileType::kJournal);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(CFileSysUtil::MatchWildcard(name, DataSetFileWildcard(DataSetFileType::kJournal).c_str()));
  }
}

TEST(DataSetFileName, NamesAPersonMightGiveAreNoKind) {
  for (const char* name :
       {"", "notes.txt", "Role.xml", "role.xml.bak", "role.xml.damaged-20240501-093000", ".role.xml.a1B2c3", "history2",
        "cfg_user_.xml", "cfg_user_x.xml", "cfg_user_-1.xml", "cfg_user_+1.xml", "cfg_user_1.xml.bak",
        "cfg_user_99999999999999999999.xml", ".act", "x.ACT", "x.act.a1B2c3", "history/x.act"}) {
    SCOPED_TRACE(name);
    DataSetFileType type = DataSetFileType::kRole;
    int64_t number = -1;
    EXPECT_FALSE(ParseDataSetFileName(name, &type, &number));
    EXPECT_EQ(type, DataSetFileType::kRole);
    EXPECT_EQ(number, -1);
  }
}

}  // namespace
