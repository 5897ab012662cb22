/*
 * Checks how a mapped file's three sizes relate while text is appended: bytes used, bytes mapped
 * and bytes on disk. Open's second argument asks for writing, its third drops trailing zero bytes
 * from the used size. Each test works in its own temporary folder and reads the file back after
 * Close, since a writable file is longer on disk than its content until Close cuts it.
 */
#include "base/mapped/mem_map_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/testing/test_support.h"

namespace {

constexpr int32_t MiB = 0x100000;

uint64_t DiskSize(const std::string& path) { return std::filesystem::file_size(path); }

TEST(MemMapFileTest, NewFileIsHalfAMegabyteUntilClosed) {
  zel_test::TempDir dir;
  std::string path = dir / "script.txt";
  CMemMapFile file;
  ASSERT_TRUE(file.Open(path.c_str(), true, false));
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.IsEmpty());
  EXPECT_EQ(file.GetMappedSize(), 0x80000);
  EXPECT_EQ(DiskSize(path), 0x80000u);
  EXPECT_EQ(file.GetWritePos(), file.GetData());
  ASSERT_TRUE(file.AppendString("line one\r\n"));
  ASSERT_TRUE(file.AppendFormat("%s %d\r\n", "line", 2));
  EXPECT_EQ(file.GetUsedSize(), 18);
  EXPECT_TRUE(file.Flush(0, 0));
  EXPECT_TRUE(file.Close());
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Close());
  EXPECT_FALSE(file.Flush(0, 0));
  EXPECT_EQ(zel_test::ReadTextFile(path), "line one\r\nline 2\r\n");
}

// Appends grow in whole 2 MiB steps, one more than the shortfall needs,
// and keep the used size and the user value.
TEST(MemMapFileTest, AppendGrowsInWholeStepsAndCloseCutsToUsed) {
  struct Case {
    int32_t append;
    int32_t mapped;
  };
  // The mapping starts full at 2 MiB. The step count is append / 2 MiB + 1, so 1 and 2 MiB - 1 add
  // one step, while exactly 2 MiB adds two and maps 6 MiB.
  const Case cases[] = {{1, 4 * MiB}, {2 * MiB - 1, 4 * MiB}, {2 * MiB, 6 * MiB}};
  zel_test::TempDir dir;
  std::string path = dir / "full.bin";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.append);
    // Rewritten for each case, as the previous Close left the file longer than 2 MiB.
    ASSERT_TRUE(zel_test::WriteTextFile(path, std::string(2 * MiB, 'f')));
    CMemMapFile file;
    ASSERT_TRUE(file.Open(path.c_str(), true, false));
    EXPECT_EQ(file.GetUsedSize(), 2 * MiB);
    file.SetUserValue(42);
    ASSERT_TRUE(file.Append(std::string(c.append, 'a').data(), c.append));
    EXPECT_EQ(file.GetMappedSize(), c.mapped);
    EXPECT_EQ(file.GetUsedSize(), 2 * MiB + c.append);
    EXPECT_EQ(file.GetUserValue(), 42);
    ASSERT_TRUE(file.Close());
    EXPECT_TRUE(zel_test::ReadTextFile(path) == std::string(2 * MiB, 'f') + std::string(c.append, 'a'));
  }

  // Free room does not count towards the growth: the new steps must hold
  // the bytes themselves.
  std::filesystem::remove(path);
  CMemMapFile file;
  ASSERT_TRUE(file.Open(path.c_str(), true, false));
  std::string text(2 * MiB + 0x19000, 't');
  ASSERT_TRUE(file.Append(text.data(), text.size()));
  // Two steps from a used size of 0. Had the 0x80000 free bytes counted, the remaining 0x199000
  // would have fitted in one step.
  EXPECT_EQ(file.GetMappedSize(), 4 * MiB);
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == text);
}

TEST(MemMapFileTest, AppendFormatGrowsUntilTheTextFits) {
  zel_test::TempDir dir;
  std::string path = dir / "format.txt";
  CMemMapFile file;
  ASSERT_TRUE(file.Open(path.c_str(), true, false));
  std::string head(0x80000 - 5, 'h');
  ASSERT_TRUE(file.Append(head.data(), head.size()));
  // Growing cuts the file to the used size and adds the steps from there.
  ASSERT_TRUE(file.AppendFormat("%s", "0123456789"));
  // Only 5 bytes were free for 10 characters, so one step is added to the used size, not to the
  // old mapped size.
  EXPECT_EQ(file.GetMappedSize(), 0x80000 - 5 + 2 * MiB);
  std::string big(5 * MiB, 'b');
  ASSERT_TRUE(file.AppendFormat("[%s]", big.c_str()));
  // The used size is now 0x80000 + 5. The text of 5 MiB + 2 bytes needs three steps, as two hold
  // only 4 MiB.
  EXPECT_EQ(file.GetMappedSize(), 0x80000 + 5 + 6 * MiB);
  ASSERT_TRUE(file.Close());
  EXPECT_TRUE(zel_test::ReadTextFile(path) == head + "0123456789[" + big + "]");
}

TEST(MemMapFileTest, TrimAndReadOnlyOpens) {
  zel_test::TempDir dir;
  std::string path = dir / "zeros.txt";
  std::string text = "abc" + std::string(100, '\0');
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));

  CMemMapFile file;
  ASSERT_TRUE(file.Open(path.c_str(), false, false));
  EXPECT_EQ(file.GetUsedSize(), 103);
  EXPECT_FALSE(file.Append("x", 1));
  EXPECT_FALSE(file.AppendFormat("x"));
  EXPECT_FALSE(file.SetUsedSize(1));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), text);

  // Trimming reaches the disk even without write access: Close cuts the file to 3 bytes.
  ASSERT_TRUE(file.Open(path.c_str(), false, true));
  EXPECT_EQ(file.GetUsedSize(), 3);
  EXPECT_EQ(std::string(file.GetData(), 3), "abc");
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "abc");

  // Writable and trimmed: appending continues after the last non-zero byte.
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));
  ASSERT_TRUE(file.Open(path.c_str(), true, true));
  ASSERT_TRUE(file.AppendString("def"));
  // The refused size must leave the used size at 6, or Close would not cut the file to "abcdef".
  EXPECT_FALSE(file.SetUsedSize(file.GetMappedSize() + 1));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(zel_test::ReadTextFile(path), "abcdef");
}

TEST(MemMapFileTest, RefusedOpensLeaveTheObjectClosed) {
  zel_test::TempDir dir;
  std::string empty = dir / "empty.txt";
  std::string held = dir / "held.txt";
  ASSERT_TRUE(zel_test::WriteTextFile(empty, ""));
  ASSERT_TRUE(zel_test::WriteTextFile(held, "held"));
  CMemMapFile holder;
  // The backslash has to work as a separator here, because the file was written through dir /
  // "held.txt".
  ASSERT_TRUE(holder.Open((dir.path() + "\\held.txt").c_str(), false, false));

  CMemMapFile file;
  EXPECT_FALSE(file.Open(empty.c_str(), false, false));
  EXPECT_FALSE(file.Open(empty.c_str(), false, true));
  EXPECT_FALSE(file.Open((dir / "missing.txt").c_str(), false, false));
  // Refused for writing while holder still has the same file open.
  EXPECT_FALSE(file.Open(held.c_str(), true, false));
  EXPECT_FALSE(file.Open(std::string(600, 'p').c_str(), true, false));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.GetWritePos(), nullptr);
  // A refused open must not stretch the file to the half megabyte a new one gets.
  EXPECT_EQ(DiskSize(empty), 0u);
}

}  // namespace
