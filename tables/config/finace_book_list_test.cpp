// The finance-set list: kept sorted, its folders and marker, the current
// set, and names that must not become folders outside the data root.

#include "tables/config/finace_book_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "md/accounting_cfg.h"
#include "tables/config/vexo_config.h"
#include "tables/testing/table_test_root.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::FolderNames;

// Drives the list against real folders in a scratch working directory, with a configuration record
// made in memory instead of read from a file.
class FinaceBookList : public testing::Test {
 protected:
  void SetUp() override {
    // Only names the file that saves go to. Nothing is loaded, so the record starts cleared and
    // the list starts empty.
    config_.SetPath("zel_sys_cfg.xml");
    list_.SetRoot("./acc_data");
  }
  // Copies the names in list order, so one comparison checks order, duplicates and count together.
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    for (const FinaceFile& book : list_.GetList()) names.push_back(book.name);
    return names;
  }

  // Declared first, so it is made before the configuration and the list and destroyed after them;
  // their paths are relative to the working directory.
  zel_test::ScopedWorkDir work_;
  CVexoConfig config_{zel_test::TablesRoot(), MdClassOf<ZelSystemCfg>()};
  // Holds a pointer to config_, which must therefore be declared above it.
  CFinaceBookList list_{&config_};
};

TEST_F(FinaceBookList, CreatedSetsStaySortedWithFoldersMarkerAndTheNewestCurrent) {
  // The names come out of order on purpose, so that appending alone would leave the list unsorted.
  for (const char* name : {"b", "a", "c"}) EXPECT_EQ(list_.CreateBook(name), 0) << name;
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_NE(list_.GetCurrent(), nullptr);
  EXPECT_STREQ(list_.GetCurrent()->name, "c");
  EXPECT_STREQ(list_.Find("b")->dir, "./acc_data/b");
  for (const char* name : {"a", "b", "c"}) {
    EXPECT_EQ(FolderNames(std::string("acc_data/") + name), (std::vector<std::string>{kFinaceBookMarker, "history"}))
        << name;
    EXPECT_TRUE(list_.HasMarker(name));
  }
  // Every creation saved the configuration.
  CVexoConfig saved(zel_test::TablesRoot(), MdClassOf<ZelSystemCfg>());
  // Read through a second object, so the count comes from the disk and not from the record in
  // memory.
  ASSERT_TRUE(saved.Load("zel_sys_cfg.xml"));
  EXPECT_EQ(saved.Record<ZelSystemCfg>()->vec_finace.size(), 3u);
}

TEST_F(FinaceBookList, ASecondSetOfOneNameGoesAfterTheFirstWhichFindAnswers) {
  ASSERT_EQ(list_.CreateBook("a"), 0);
  ASSERT_EQ(list_.CreateBook("b"), 0);
  ASSERT_EQ(list_.CreateBook("a"), 0);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"a", "a", "b"}));
  // Both entries are named "a", so only their addresses tell them apart. The newer one stands at
  // index 1 and is current.
  EXPECT_EQ(list_.GetCurrent(), &list_.GetList()[1]);
  EXPECT_EQ(list_.Find("a"), &list_.GetList()[0]);
  // Lookup tells upper case from lower case.
  EXPECT_EQ(list_.Find("A"), nullptr);
}

TEST_F(FinaceBookList, NamesThatCouldLeaveTheDataRootAreRefused) {
  ASSERT_TRUE(zel_test::WriteTextFile("keep", ""));
  // Taken before the refusals, so that a folder made by one of them would show in the second
  // listing.
  const std::vector<std::string> before = FolderNames(".");
  // Each name breaks a rule of IsSafeFinaceBookName: a leading dot, ".." further in, a separator,
  // a control byte (0x7F included) or no characters at all.
  const char* const refused[] = {"../x",    "..",   "a/b",   "/tmp/x", "a\\b", "..\\x",
                                 ".hidden", "a..b", "tab\t", "\x7F",   ""};
  for (const char* name : refused) {
    EXPECT_EQ(list_.CreateBook(name), 8) << name;
    EXPECT_FALSE(list_.HasMarker(name)) << name;
  }
  EXPECT_EQ(FolderNames("."), before);  // not even "acc_data" was made
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.GetCurrent(), nullptr);

  // A GBK character may end in the byte of "\", which is no separator here.
  const char gbk_name[] = "\xD5\x5C\xB1\xBE";
  // The check steps over 0xD5 0x5C as one pair, so the second byte is not compared with the
  // backslash.
  EXPECT_EQ(list_.CreateBook(gbk_name), 0);
  // One folder, named on disk in UTF-8.
  EXPECT_EQ(FolderNames("acc_data"), std::vector<std::string>{reinterpret_cast<const char*>(u8"誠本")});
}

TEST_F(FinaceBookList, AMarkedFolderMissingFromTheListIsFoundByItsMarker) {
  ASSERT_EQ(list_.CreateBook("x"), 0);
  // Deleting takes the entry off the list only; the folder and its marker are what HasMarker still
  // finds.
  ASSERT_TRUE(list_.DeleteBook("x"));
  EXPECT_EQ(list_.Find("x"), nullptr);
  EXPECT_TRUE(list_.HasMarker("x"));  // the folder stays
  EXPECT_FALSE(list_.HasMarker("y"));
  EXPECT_FALSE(list_.DeleteBook("x"));
}

TEST_F(FinaceBookList, TheCurrentSetFollowsSelectionAndDeletes) {
  for (const char* name : {"a", "b", "c"}) ASSERT_EQ(list_.CreateBook(name), 0);
  EXPECT_TRUE(list_.SelectCurrent("c"));
  // "c" moves from index 2 to index 1 here, so the current set has to follow the entry and not the
  // position.
  ASSERT_TRUE(list_.DeleteBook("a"));  // an earlier entry goes: "c" stays current
  EXPECT_STREQ(list_.GetCurrent()->name, "c");
  ASSERT_TRUE(list_.DeleteBook("c"));  // the current one goes: none is current
  EXPECT_EQ(list_.GetCurrent(), nullptr);
  EXPECT_TRUE(list_.SelectCurrent("b"));
  // An unknown name also drops the selection made just before, as the next check shows.
  EXPECT_FALSE(list_.SelectCurrent("zz"));
  EXPECT_EQ(list_.GetCurrent(), nullptr);
  EXPECT_TRUE(list_.SelectCurrent("b"));
  EXPECT_TRUE(list_.ClearCurrent());
  EXPECT_EQ(list_.GetCurrent(), nullptr);
}

TEST_F(FinaceBookList, SetRootSortsAListReadFromTheConfiguration) {
  // Fills the record behind the list's back, unsorted, as a file written elsewhere could.
  auto& books = config_.Record<ZelSystemCfg>()->vec_finace;
  books.resize(3);
  const char* const names[] = {"m", "c", "x"};
  for (int i = 0; i < 3; ++i) std::snprintf(books[i].name, sizeof(books[i].name), "%s", names[i]);
  EXPECT_TRUE(list_.Init("./acc_data"));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"c", "m", "x"}));
  EXPECT_STREQ(list_.GetRoot(), "./acc_data");
  EXPECT_TRUE(list_.Close());
}

}  // namespace
