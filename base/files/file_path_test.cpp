/*
 * Runs CFilePath against real files, each test in a temporary folder of its own, so the tests do
 * not depend on one another. Contents are mostly set up or checked with the separate helpers
 * WriteTextFile and ReadTextFile, so that a mistake shared by a write and its matching read cannot
 * cancel out. Several sizes are chosen to exceed the piece sizes in file_path.cpp, which makes the
 * data cross a piece boundary.
 */
#include "base/files/file_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;

TEST(FilePath, GetSizeReportsFull64BitSizesAndMinusOneWhenUnopenable) {
  TempDir dir;
  EXPECT_EQ(CFilePath(dir / "missing").GetSize(), -1);
  // Unlike the missing file, a folder does open, so this covers the type check after the open.
  EXPECT_EQ(CFilePath(dir.path()).GetSize(), -1);
  ASSERT_TRUE(CFilePath(dir / "empty").CreateEmpty());
  EXPECT_EQ(CFilePath(dir / "empty").GetSize(), 0);

  const std::string sparse = dir / "sparse";
  const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // Extends the file without writing data. The size is 5 GiB, which cut to 32 bits would come back
  // as 1073741824.
  ASSERT_EQ(ftruncate(fd, 5368709120LL), 0);
  close(fd);
  EXPECT_EQ(CFilePath(sparse).GetSize(), 5368709120LL);
}

TEST(FilePath, WritesAndReadsWholeFilesThroughBothWriteModes) {
  TempDir dir;
  std::vector<char> data(40000);
  // As 7 is odd, i * 7 runs through all 256 byte values, NUL and line breaks included, so any text
  // handling would show. The 40000 bytes are more than two pieces of 16 KiB.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  for (bool safe : {false, true}) {
    const CFilePath file(dir / (safe ? "safe.bin" : "plain.bin"));
    ASSERT_TRUE(file.WriteAll(data, safe));
    // The old content must vanish, which shows that ReadAll replaces and does not append.
    std::vector<char> back = {'x'};
    ASSERT_TRUE(file.ReadAll(back));
    EXPECT_EQ(back, data);
  }
  // A safe write of nothing makes an empty target and leaves no temporary file.
  ASSERT_TRUE(CFilePath(dir / "safe.bin").Write("", 0, true));
  EXPECT_EQ(CFilePath(dir / "safe.bin").GetSize(), 0);
  EXPECT_EQ(zel_test::FolderNames(dir.path()), (std::vector<std::string>{"plain.bin", "safe.bin"}));

  std::vector<char> missing = {'x'};
  EXPECT_FALSE(CFilePath(dir / "none").ReadAll(missing));
  EXPECT_TRUE(missing.empty());
}

TEST(FilePath, SafeWriteKeepsPermissionBitsAndAcceptsBackslashes) {
  TempDir dir;
  const std::string target = dir / "conf.xml";
  ASSERT_TRUE(WriteTextFile(target, "old"));
  // The safe write puts a new file in the old one's place, so these bits survive only if they are
  // carried over. A new file under the common umask 022 would get 0644 instead.
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(CFilePath(dir.path() + "\\conf.xml").Write("new", 3, true));
  EXPECT_EQ(ReadTextFile(target), "new");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Two levels are missing and the path mixes both separators, so "a" has to be made before "a/b".
// The second write takes the safe route, whose temporary file needs the folder as well.
TEST(FilePath, WriteCreatingDirsMakesEveryParent) {
  TempDir dir;
  const CFilePath file(dir.path() + "\\a\\b/c.xml");
  ASSERT_TRUE(file.WriteCreatingDirs("<x/>", 4, false));
  EXPECT_EQ(ReadTextFile(dir / "a/b/c.xml"), "<x/>");
  ASSERT_TRUE(file.WriteCreatingDirs("<y/>", 4, true));  // folders already there
  EXPECT_EQ(ReadTextFile(dir / "a/b/c.xml"), "<y/>");
}

TEST(FilePath, AppendsFillsAndCuts) {
  TempDir dir;
  const CFilePath file(dir / "log");
  ASSERT_TRUE(file.AppendAll("ab", 2));
  ASSERT_TRUE(file.AppendAll("cd", 2));
  ASSERT_TRUE(file.Fill(0, 20000));
  EXPECT_EQ(file.GetSize(), 20004);
  // The explicit length of 5 keeps the NUL in the expected string: four appended letters, then the
  // first filled byte.
  EXPECT_EQ(ReadTextFile(dir / "log").substr(0, 5), std::string("abcd\0", 5));
  ASSERT_TRUE(file.CreateEmpty());
  EXPECT_EQ(file.GetSize(), 0);
  // Appending creates a missing file but not its missing folders.
  EXPECT_FALSE(CFilePath(dir / "no/such/log").AppendAll("x", 1));
}

TEST(FilePath, ReadTextStopsAtTheFirstNulAndReadIntoAtTheEnd) {
  TempDir dir;
  std::string content(9000, 'a');
  // 'b' is at offset 9000 and the NUL at 9001, past the first 8 KiB piece, so the search for the
  // NUL must go on in later pieces.
  content += std::string("b\0c", 3);
  ASSERT_TRUE(WriteTextFile(dir / "t", content));
  std::string text = "old";
  ASSERT_TRUE(CFilePath(dir / "t").ReadText(text));
  EXPECT_EQ(text, std::string(9000, 'a') + "b");

  // Zeroed so that the three bytes read are followed by a NUL, which EXPECT_STREQ needs.
  char buffer[16] = {};
  ASSERT_TRUE(WriteTextFile(dir / "short", "xyz"));
  EXPECT_TRUE(CFilePath(dir / "short").ReadInto(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "xyz");
  EXPECT_FALSE(CFilePath(dir / "none").ReadInto(buffer, sizeof buffer));
  EXPECT_FALSE(CFilePath(dir / "none").ReadText(text));
}

TEST(FilePath, LineListsRoundTripInTheirContainersOrder) {
  TempDir dir;
  const CFilePath file(dir / "lines.txt");
  ASSERT_TRUE(file.WriteLines(std::vector<std::string>{"b", "a", "b"}));
  EXPECT_EQ(ReadTextFile(dir / "lines.txt"), "b\r\na\r\nb\r\n");
  std::set<std::string> set_lines;
  ASSERT_TRUE(file.ReadLines(set_lines));
  EXPECT_EQ(set_lines, (std::set<std::string>{"a", "b"}));

  // Mixes "\n" and "\r\n", has an empty second line and ends without a break: three lines are
  // expected, the empty one dropped and "last" kept.
  ASSERT_TRUE(WriteTextFile(dir / "lines.txt", "one\n\r\ntwo\r\nlast"));
  std::list<std::string> list_lines = {"stale"};
  ASSERT_TRUE(file.ReadLines(list_lines));
  EXPECT_EQ(list_lines, (std::list<std::string>{"one", "two", "last"}));
  std::vector<std::string> none;
  EXPECT_FALSE(CFilePath(dir / "missing").ReadLines(none));
}

TEST(FilePath, TimesAreTrueCalendarValues) {
  TempDir dir;
  const std::string path = dir / "f";
  ASSERT_TRUE(WriteTextFile(path, "x"));
  // The two values differ, so mixing up the two times would show. The creation time cannot be set
  // this way and is only checked for its range.
  const timespec times[2] = {{1300000000, 0}, {1273129689, 0}};  // access, write
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(CFilePath(path).GetWriteTime(), 1273129689);
  EXPECT_EQ(CFilePath(path).GetAccessTime(), 1300000000);
  const int32_t created = CFilePath(path).GetCreateTime();
  EXPECT_TRUE(created == 0 || created > 1600000000) << created;  // 0 where the file system keeps none
  EXPECT_EQ(CFilePath(dir / "missing").GetWriteTime(), 0);
}

TEST(FilePath, FindSeparatorStepsOverGbkCharacters) {
  // The literal is in two parts because a hex escape takes every hex digit after it: "\x5cab"
  // would be read as one escape.
  const char* text =
      "\x81\x5c"
      "ab/c\\d";
  EXPECT_EQ(CFilePath::FindSeparator(text), text + 4);
  const char* mixed = "a\\b/c";
  EXPECT_EQ(CFilePath::FindSeparator(mixed), mixed + 1);
  EXPECT_EQ(CFilePath::FindSeparator("abc"), nullptr);
  EXPECT_EQ(CFilePath::FindSeparator(nullptr), nullptr);
}

}  // namespace
