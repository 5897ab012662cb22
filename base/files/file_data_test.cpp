/*
 * Checks the whole-file functions, the line readers and the folder deletion against real files,
 * each test in a temporary folder of its own. Sizes are chosen around the piece and block sizes,
 * where a loop would lose or double bytes. Outputs often start with old content, so that a
 * function that fails to replace it is caught.
 */
#include "base/files/file_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/files/dir_tree.h"
#include "base/files/file_lines.h"
#include "tools/testing/test_support.h"

namespace base {
namespace {

using zel_test::ReadTextFile;
using zel_test::TempDir;
using zel_test::WriteTextFile;
using Texts = std::vector<std::string>;

TEST(FileData, WritesAppendsAndReadsWholeFiles) {
  TempDir dir;
  const std::string path = dir / "data.bin";
  // 20481 is two pieces of 10240 and one byte more, so the write takes a third, one-byte piece.
  // The NUL is the first byte of the second piece and shows that the data is not handled as text.
  std::string data(20481, 'd');
  data[10240] = '\0';
  ASSERT_TRUE(WriteFileData(path.c_str(), data.data(), static_cast<int64_t>(data.size())));
  EXPECT_EQ(ReadTextFile(path), data);
  EXPECT_EQ(FileSizeOf(path.c_str()), 20481);

  ASSERT_TRUE(AppendFileData(path.c_str(), "xyz", 3));
  std::vector<char> bytes;
  ASSERT_TRUE(LoadFileData(path.c_str(), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data + "xyz");

  ASSERT_TRUE(WriteFileData(path.c_str(), "", 0));  // a count of 0 leaves an empty file
  EXPECT_EQ(FileSizeOf(path.c_str()), 0);
  // `bytes` still holds the 20484 bytes of the earlier load, so an empty result proves they were
  // cleared.
  ASSERT_TRUE(LoadFileData(path.c_str(), bytes));
  EXPECT_TRUE(bytes.empty());

  EXPECT_FALSE(WriteFileData(nullptr, "x", 1));
  EXPECT_FALSE(WriteFileData(path.c_str(), nullptr, 1));
  EXPECT_FALSE(LoadFileData((dir / "missing").c_str(), bytes));
  EXPECT_FALSE(LoadFileData(dir.path().c_str(), bytes));  // a folder is no file
  EXPECT_EQ(FileSizeOf((dir / "missing").c_str()), 0);
}

TEST(FileData, WritingCreatesOneFolderLevelAndFillsBytes) {
  TempDir dir;
  // Backslashes on purpose: both the making of the folder and the open must take them as '/'.
  const std::string path = dir.path() + "\\html\\table.htm";
  ASSERT_TRUE(WriteFileCreatingDir(path.c_str(), "<t/>", 4));
  EXPECT_EQ(ReadTextFile(dir / "html/table.htm"), "<t/>");
  EXPECT_FALSE(WriteFileCreatingDir((dir / "a/b/c.htm").c_str(), "x", 1));  // one level only

  const std::string filled = dir / "pad/fill.bin";
  ASSERT_TRUE(CreateFilledFile(filled.c_str(), 5, 'z'));
  EXPECT_EQ(ReadTextFile(filled), "zzzzz");
  // 9000 is more than one fill piece of 8192, so a second piece of 808 follows; with the 5 bytes
  // already there the file has 9005.
  ASSERT_TRUE(AppendFilled(filled.c_str(), 9000, 0));
  EXPECT_EQ(FileSizeOf(filled.c_str()), 9005);
}

TEST(FileData, ReadsRangesExactLengthsAndTextToTheFirstNul) {
  TempDir dir;
  const std::string path = dir / "25";
  ASSERT_TRUE(WriteTextFile(path, "0123456789abcdefghijklmno"));
  std::vector<char> bytes;
  // A count of 0 reads to the end: 25 - 10 = 15 bytes. Below, a count of 100 from offset 20 is cut
  // to the 5 that are left, and offset 25, the length itself, gives nothing.
  EXPECT_EQ(ReadFileRange(path, bytes, 10, 0), 15);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdefghijklmno");
  EXPECT_EQ(ReadFileRange(path, bytes, 20, 100), 5);
  EXPECT_EQ(ReadFileRange(path, bytes, 25, 0), 0);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(ReadFileRange(path, bytes, -1, 0), 0);

  // One byte more than the file, so that the last zero ends the string for EXPECT_STREQ.
  char buffer[26] = {};
  EXPECT_FALSE(ReadFileExact(path, buffer, 24));
  EXPECT_FALSE(ReadFileExact(path, buffer, 26));
  EXPECT_EQ(buffer[0], '\0');  // nothing read
  EXPECT_TRUE(ReadFileExact(path, buffer, 25));
  EXPECT_STREQ(buffer, "0123456789abcdefghijklmno");

  char head[4] = {};
  EXPECT_TRUE(ReadFileInto(path.c_str(), head, 3));
  EXPECT_STREQ(head, "012");
  EXPECT_FALSE(ReadFileInto(path.c_str(), head, 0));

  // The length 5 is given because a string built from the literal alone would stop at the NUL.
  ASSERT_TRUE(WriteTextFile(dir / "nul", std::string("ab\0cd", 5)));
  std::string text = "stale";
  EXPECT_TRUE(ReadFileText(dir / "nul", text));
  EXPECT_EQ(text, "ab");
  EXPECT_FALSE(ReadFileText(dir / "missing", text));
}

// CR LF counts as one break, and a lone CR or LF as one each. Text that ends in a break has an
// empty last line, while an empty file has no line at all.
TEST(FileLines, SmallFilesSplitAtEveryKindOfLineBreak) {
  TempDir dir;
  const struct {
    std::string content;
    Texts lines;
  } cases[] = {
      {"a\r\nb\rc", {"a", "b", "c"}},
      {"a\nb\r\n", {"a", "b", ""}},
      {"only", {"only"}},  // a last line without a line break counts
      {"", {}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteTextFile(dir / "f", c.content));
    Texts lines = {"stale"};
    EXPECT_EQ(ReadLines(dir / "f", lines), static_cast<int>(c.lines.size()));
    EXPECT_EQ(lines, c.lines) << c.content;
  }
  Texts lines;
  EXPECT_EQ(ReadLines(dir / "missing", lines), 0);
}

TEST(FileLines, ReadLinesFromSkipsTheFirstLines) {
  TempDir dir;
  ASSERT_TRUE(WriteTextFile(dir / "five", "1\r\n2\r\n3\r\n4\r\n5"));
  Texts lines;
  EXPECT_EQ(ReadLinesFrom(dir / "five", lines, 2), 3);
  EXPECT_EQ(lines, (Texts{"3", "4", "5"}));
  // Skipping exactly as many lines as there are leaves none, and `lines` still holds three from
  // the call before.
  EXPECT_EQ(ReadLinesFrom(dir / "five", lines, 5), 0);
  // Five lines less the one skipped are 4, although the limit given is 2.
  EXPECT_EQ(ReadLinesRange(dir / "five", lines, 1, 2), 4);  // the limit binds large files only
}

// A file just above the block size of short "ab" lines, shifted by a first
// line of `shift` bytes so that a CR LF falls across each block boundary in
// one of the shifts; it ends in a line without a line break.
std::string LargeLines(int shift, Texts* lines) {
  std::string content(static_cast<size_t>(shift), 'h');
  content += "\r\n";
  lines->assign(1, std::string(static_cast<size_t>(shift), 'h'));
  for (int i = 0; content.size() < kLineBlockBytes + 70000; ++i) {
    // Each line is 5 bytes with its CR LF, which is why five shifts are enough. The changing digit
    // makes neighbours differ, so a lost or doubled line shows in the comparison.
    const std::string line = std::to_string(i % 10) + "ab";
    content += line + "\r\n";
    lines->push_back(line);
  }
  content += "tail";
  lines->push_back("tail");
  return content;
}

TEST(FileLines, LargeFilesReadInBlocksLoseNoLineAndSplitNoLineBreak) {
  TempDir dir;
  // Shifts 1 to 5 cover every remainder modulo 5, so a given boundary past the first line falls
  // between CR and LF in exactly one of them.
  for (int shift = 1; shift <= 5; ++shift) {
    Texts expected;
    ASSERT_TRUE(WriteTextFile(dir / "big", LargeLines(shift, &expected)));
    Texts lines;
    ASSERT_EQ(ReadLinesFrom(dir / "big", lines, 0), static_cast<int>(expected.size())) << "shift " << shift;
    EXPECT_TRUE(lines == expected) << "shift " << shift;
  }
}

TEST(FileLines, ReadLinesRangeStopsAtTheLimitInLargeFiles) {
  TempDir dir;
  Texts expected;
  ASSERT_TRUE(WriteTextFile(dir / "big", LargeLines(1, &expected)));
  Texts lines;
  EXPECT_EQ(ReadLinesRange(dir / "big", lines, 100, 3), 3);
  // Index 0 is the line of 'h', so expected[100] is the line made at i = 99, "9ab", followed by
  // "0ab" and "1ab".
  EXPECT_EQ(lines, (Texts{expected[100], expected[101], expected[102]}));
}

TEST(FileLines, ALineLongerThanABlockIsKept) {
  TempDir dir;
  // No line break lies within a whole block here, so the reader has to carry the unfinished line
  // over into the next one.
  const std::string long_line(kLineBlockBytes + 20000, 'L');
  ASSERT_TRUE(WriteTextFile(dir / "long", "first\n" + long_line + "\nlast"));
  Texts lines;
  ASSERT_EQ(ReadLinesFrom(dir / "long", lines, 1), 2);
  // EXPECT_TRUE on the comparison keeps the huge line out of the failure message.
  EXPECT_TRUE(lines[0] == long_line);
  EXPECT_EQ(lines[1], "last");
}

TEST(DeleteDirTree, EmptiesTheFolderAndReportsEveryStep) {
  TempDir dir;
  const std::string root = dir / "gui_xml";
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/sub").c_str(), 0755), 0);
  ASSERT_TRUE(WriteTextFile(root + "/ro.xml", "x"));
  ASSERT_EQ(chmod((root + "/ro.xml").c_str(), 0444), 0);
  ASSERT_TRUE(WriteTextFile(root + "/sub/a.xml", "x"));
  ASSERT_TRUE(WriteTextFile(dir / "outside", "kept"));
  // The link points to the folder that holds `root` itself, so following it would reach "outside"
  // and come back into `root`.
  ASSERT_EQ(symlink(dir.path().c_str(), (root + "/link").c_str()), 0);

  testing::internal::CaptureStdout();
  EXPECT_TRUE(DeleteDirTree((dir.path() + "\\gui_xml").c_str(), 0));
  const std::string printed = testing::internal::GetCapturedStdout();

  struct stat st;
  EXPECT_EQ(stat(root.c_str(), &st), 0);             // the folder itself stays
  // rmdir fails on a folder with anything in it, so its success proves that the folder was
  // emptied.
  EXPECT_EQ(rmdir(root.c_str()), 0);                 // ... and is empty
  EXPECT_EQ(ReadTextFile(dir / "outside"), "kept");  // the link was not followed
  // Each line is searched for on its own, because the order in which a folder lists its entries is
  // not fixed.
  for (const std::string& line :
       {"delete file: " + root + "/ro.xml\n", "delete file: " + root + "/sub/a.xml\n",
        "delete file: " + root + "/link\n", "remove dir: " + root + "/sub\n", "remove dir: " + root + "\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << "in:\n" << printed;
  }
  // Three deleted files, the link among them, and two folders make five lines; more would mean
  // that something else was visited.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 5);
}

TEST(DeleteDirTree, RemovesTheFolderItselfOnRequest) {
  TempDir dir;
  ASSERT_EQ(mkdir((dir / "t").c_str(), 0755), 0);
  ASSERT_TRUE(WriteTextFile(dir / "t/f", "x"));
  testing::internal::CaptureStdout();
  EXPECT_TRUE(DeleteDirTree((dir / "t").c_str(), 1));
  // A missing folder lists no entries, so it is the removal of the folder itself that fails and
  // gives false.
  EXPECT_FALSE(DeleteDirTree((dir / "missing").c_str(), 1));
  testing::internal::GetCapturedStdout();
  EXPECT_NE(access((dir / "t").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace base
