/*
 * Checks CFileSysUtil and the path splitting functions of namespace base against real temporary
 * folders and tables of cases. The enumeration tests share a fixture that builds one file tree per
 * test, with dot names, names differing only in case and nested folders. They compare whole result
 * vectors, so a wrong order, a duplicate or an extra file fails as surely as a missing one.
 */
#include "base/files/file_sys_util.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/files/path_parts.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TempDir;
using zel_test::WriteTextFile;

// Asks stat directly, so the checks on made folders do not depend on the code under test.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(FileSysUtil, CreateDirectoryChainMakesEveryMissingParent) {
  TempDir dir;
  CFileSysUtil util;
  EXPECT_TRUE(util.CreateDirectoryChain(dir.path() + "\\a\\b/c"));
  EXPECT_TRUE(IsFolder(dir / "a/b/c"));
  EXPECT_TRUE(util.CreateDirectoryChain(dir / "a/b"));  // already there
  EXPECT_TRUE(util.CreateDirectoryChain(""));

  ASSERT_TRUE(WriteTextFile(dir / "file", "x"));
  EXPECT_FALSE(util.CreateDirectoryChain(dir / "file"));  // a file is no folder
  // The climb reaches "file", which exists but is no folder, so "sub" is never made.
  EXPECT_FALSE(util.CreateDirectoryChain(dir / "file/sub"));
  // A name of 300 bytes is above the 255 that common Linux file systems allow, so mkdir itself
  // fails.
  EXPECT_FALSE(util.CreateDirectoryChain(std::string(300, 'n')));  // no separator left to climb
}

TEST(FileSysUtil, FileExistsSeesFilesAndFolders) {
  TempDir dir;
  ASSERT_TRUE(WriteTextFile(dir / "f", "x"));
  EXPECT_TRUE(CFileSysUtil::FileExists(dir / "f"));
  EXPECT_TRUE(CFileSysUtil().FileExists(dir.path()));
  EXPECT_FALSE(CFileSysUtil::FileExists(dir / "g"));
}

TEST(FileSysUtil, MatchWildcardComparesBytesExactly) {
  const struct {
    const char* name;
    const char* pattern;
    bool match;
  } cases[] = {
      {"x.act", "*.act", true}, {"X.ACT", "*.act", false}, {"a", "*.act", false}, {".act", "*.act", true},
      {"abc", "ab*", true},     {"abc", "*b*", true},      {"abc", "*", true},    {"", "*", true},
      {"ab", "a*b", true},      {"axb", "a*b", false},     {"abc", "abc", true},  {"abc", "ab", false},
      {"abc", "!*bc", true},    {"abc", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CFileSysUtil::MatchWildcard(c.name, c.pattern), c.match) << c.name << ' ' << c.pattern;
  EXPECT_FALSE(CFileSysUtil::MatchWildcard(nullptr, "*"));
}

TEST(FileSysUtil, EnumFilesSkipsDotNamesOtherCasesAndSubfolders) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "sub").c_str(), 0755), 0);
  // "x.act" and "X.ACT" are two files only on a case-sensitive file system, which this test needs.
  for (const char* name : {".hidden.act", "x.act", "X.ACT", "sub/y.act"}) ASSERT_TRUE(WriteTextFile(dir / name, "x"));
  std::vector<std::string> found;
  CFileSysUtil().EnumFiles(dir.path().c_str(), "*.act", found, false, 0);
  EXPECT_EQ(found, (std::vector<std::string>{dir / "x.act"}));
}

// Gives each test a fresh tree. The files lie at three depths, and ".dot/w.act" has a visible name
// inside a hidden folder, so it shows whether such folders are entered.
class EnumFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name :
         {".hidden.act", "x.act", "X.ACT", "b.act", "note.txt", "sub/y.act", "sub/deep/z.act", ".dot/w.act"}) {
      const std::string path = dir_ / name;
      // Cuts the path at its last '/' to make the parent first; for "sub/deep/z.act" that makes
      // both "sub" and "sub/deep".
      CFileSysUtil().CreateDirectoryChain(path.substr(0, path.rfind('/')));
      ASSERT_TRUE(WriteTextFile(path, "x"));
    }
  }
  TempDir dir_;
};

TEST_F(EnumFilesTest, FindsVisibleMatchingFilesOfOneFolder) {
  // The entry put in beforehand shows that results are appended and the vector is not cleared.
  std::vector<std::string> found = {"kept"};
  CFileSysUtil().EnumFiles(dir_.path().c_str(), "*.act", found, false, 0);
  EXPECT_EQ(found, (std::vector<std::string>{"kept", dir_ / "b.act", dir_ / "x.act"}));

  found.clear();
  CFileSysUtil().EnumFiles((dir_.path() + "/").c_str(), "x.act", found, false, 0);
  EXPECT_EQ(found, (std::vector<std::string>{dir_ / "x.act"}));  // no doubled separator
}

TEST_F(EnumFilesTest, RecursiveSearchGoesDepthFirstWhereFoldersAreMet) {
  std::vector<std::string> found;
  // The '\' is turned into '/' before the search, so the paths found carry '/' throughout.
  CFileSysUtil().EnumFiles((dir_.path() + "\\sub").c_str(), "*.act", found, true, 0);
  // "deep" sorts before "y.act", so its contents come first.
  EXPECT_EQ(found, (std::vector<std::string>{dir_ / "sub/deep/z.act", dir_ / "sub/y.act"}));

  found.clear();
  // "x.act" fits both "*.act" and "x*" but is expected once, and the order follows the names, not
  // the patterns. "X.ACT" fits none of the three.
  CFileSysUtil().EnumFilesMulti(dir_.path().c_str(), {"*.txt", "*.act", "x*"}, found, true, 0);
  EXPECT_EQ(found, (std::vector<std::string>{dir_ / "b.act", dir_ / "note.txt", dir_ / "sub/deep/z.act",
                                             dir_ / "sub/y.act", dir_ / "x.act"}));
}

TEST_F(EnumFilesTest, GivesNothingForNullArgumentsOrAMissingFolder) {
  std::vector<std::string> found;
  CFileSysUtil().EnumFiles(nullptr, "*", found, true, 0);
  CFileSysUtil().EnumFiles(dir_.path().c_str(), nullptr, found, true, 0);
  CFileSysUtil().EnumFiles((dir_ / "missing").c_str(), "*", found, true, 0);
  EXPECT_TRUE(found.empty());
}

TEST_F(EnumFilesTest, DoesNotEnterLinkedFolders) {
  // The link leads back to the top of the tree, so following it would find "y.act" again below
  // "sub/loop" and go round in a circle.
  ASSERT_EQ(symlink(dir_.path().c_str(), (dir_ / "sub/loop").c_str()), 0);
  std::vector<std::string> found;
  CFileSysUtil().EnumFiles(dir_.path().c_str(), "y.act", found, true, 0);
  EXPECT_EQ(found, (std::vector<std::string>{dir_ / "sub/y.act"}));
}

TEST(FileSysUtil, CombinePathResolvesDotsInTheText) {
  CFileSysUtil util;
  // In "/srv/a" with "../../../b" the first two ".." remove "a" and "srv" and the third is dropped
  // at the root. In "a" with "../../b" the second has nothing to remove and stays, giving "../b".
  const struct {
    const char* folder;
    const char* relative;
    const char* combined;
  } cases[] = {
      {"./data", "x.xml", "data/x.xml"},
      {"a\\b", "..\\c", "a/c"},
      {"/srv/a", "../../../b", "/b"},
      {"a", "../../b", "../b"},
      {"a", "/etc/x", "/etc/x"},
      {"", "x", "x"},
      {"a/", "", "a"},
      {"", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(util.CombinePath(c.folder, c.relative), c.combined) << c.folder << " + " << c.relative;
}

TEST(FileSysUtil, GetFullPathAnchorsAtTheWorkingDirectory) {
  CFileSysUtil util;
  // With a null buffer glibc's getcwd allocates the result, so it is copied and then freed here.
  char* cwd = getcwd(nullptr, 0);
  const std::string here = cwd;
  free(cwd);
  EXPECT_EQ(util.GetFullPath(".\\x\\..\\y.txt"), here + "/y.txt");
  EXPECT_EQ(util.GetFullPath("/a/./b"), "/a/b");
  EXPECT_EQ(util.GetFullPath(""), "");
  // The path has 1101 characters, above the limit of 1023.
  EXPECT_EQ(util.GetFullPath("/" + std::string(1100, 'l')), "");
}

TEST(PathParts, SplitAtTheLastSeparator) {
  // A path without a separator has an empty name and folder, yet its extension is still found. A
  // dot in a folder's name starts no extension, as ".\\d.x\\abc" shows.
  const struct {
    const char* path;
    const char* name;
    const char* folder;
    const char* extension;
  } cases[] = {
      {"abc.txt", "", "", "txt"},
      {"./d/abc.txt", "abc.txt", "./d", "txt"},
      {".\\d.x\\abc", "abc", ".\\d.x", ""},
      {"a/b\\c.tar.gz", "c.tar.gz", "a/b", "gz"},
      {"dir/", "", "dir", ""},
      {"x/\x81\x5c.h", "\x81\x5c.h", "x", "h"},  // 0x5C as a GBK trail byte does not separate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::FileNameOfPath(c.path), c.name) << c.path;
    EXPECT_EQ(base::FolderOfPath(std::string(c.path)), c.folder) << c.path;
    EXPECT_EQ(base::ExtensionOfPath(c.path), c.extension) << c.path;
  }
  EXPECT_EQ(base::FileNameOfPath(static_cast<const char*>(nullptr)), "");
}

TEST(PathParts, ModuleFolderIsTheTestProgramsFolder) {
  EXPECT_EQ(base::ModuleFolder() + "/", std::string(ZEL_BIN_DIR) + "/");
  char buffer[base::kModuleFolderBufferSize];
  base::ModuleFolderInto(buffer);
  // The folder must be shorter than the buffer to leave room for the terminating null; one that
  // does not fit is expected to give an empty string, not a cut path.
  EXPECT_EQ(std::string(buffer), base::ModuleFolder().size() < sizeof buffer ? base::ModuleFolder() : "");
}

}  // namespace
