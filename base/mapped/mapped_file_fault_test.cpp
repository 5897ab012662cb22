// Each system call of a mapped append fails in turn. The append answers
// false (its documented failure), nothing crashes, and the file holds the
// old contents followed by a whole prefix of the appended bytes, perhaps
// with zeros after them that a resumed open skips; the file is never held
// after the failure.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "base/mapped/map_file_writer.h"
#include "base/mapped/mem_map_file.h"
#include "platform/testing/fault_injection.h"
#include "tools/testing/test_support.h"

namespace {

std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

// Checks the file after one failure point, as the comment at the top says,
// then appends once more to show that nothing holds the file.
template <typename Reopen>
void ExpectOldThenPrefixOfNew(const std::string& path, const std::string& old_text, const std::string& appended,
                              int64_t call, bool answer, Reopen reopen) {
  const std::string now = zel_test::ReadTextFile(path);
  const size_t end = now.find_last_not_of('\0') + 1;
  EXPECT_FALSE(answer) << "call " << call;
  ASSERT_GE(end, old_text.size()) << "call " << call;
  EXPECT_EQ(now.compare(0, old_text.size(), old_text), 0) << "call " << call;
  EXPECT_EQ(now.compare(old_text.size(), end - old_text.size(), appended, 0, end - old_text.size()), 0)
      << "call " << call;
  EXPECT_TRUE(reopen()) << "call " << call << ": the file stays held";
}

TEST(MappedFileFaults, MapFileWriterWriteAndCloseFailEveryWay) {
  zel_test::TempDir dir;
  const std::string path = dir / "journal.txt";
  const std::string old_text = Pattern(3000);
  const std::string appended = Pattern(200007).substr(7);  // 200 pieces of 1000 bytes
  const int64_t covered = zel_test::SweepFailures(
      EIO,
      [&] {
        if (!zel_test::WriteTextFile(path, old_text)) return false;
        CMapFileWriter writer(0x10000, 0x8000);
        testing::internal::CaptureStdout();  // "fail to open file" when open fails
        const bool opened = writer.Open(path.c_str(), true);
        testing::internal::GetCapturedStdout();
        bool ok = opened;
        for (size_t at = 0; ok && at < appended.size(); at += 1000) ok = writer.Write(&appended[at], 1000);
        return writer.Close() && ok;
      },
      [&](int64_t call, bool answer) {
        ExpectOldThenPrefixOfNew(path, old_text, appended, call, answer, [&] {
          CMapFileWriter writer(0x10000, 0x8000);
          return writer.Open(path.c_str(), true) && writer.Close();
        });
      });
  EXPECT_GT(covered, 10);
  std::printf("CMapFileWriter write and close: %lld failure points covered\n", static_cast<long long>(covered));
}

TEST(MappedFileFaults, MemMapFileAppendFailsEveryWay) {
  zel_test::TempDir dir;
  const std::string path = dir / "script.txt";
  const std::string old_text = Pattern(5000);
  const std::string appended = Pattern((3 << 20) + 3).substr(3);
  const int64_t covered = zel_test::SweepFailures(
      EIO,
      [&] {
        if (!zel_test::WriteTextFile(path, old_text)) return false;
        CMemMapFile file;
        bool ok = file.Open(path.c_str(), true, true);
        for (size_t at = 0; ok && at < appended.size(); at += 0x10000) {
          ok = file.Append(&appended[at], std::min<size_t>(0x10000, appended.size() - at));
        }
        return file.Close() && ok;
      },
      [&](int64_t call, bool answer) {
        ExpectOldThenPrefixOfNew(path, old_text, appended, call, answer, [&] {
          CMemMapFile file;
          return file.Open(path.c_str(), true, true) && file.Close();
        });
      });
  EXPECT_GT(covered, 10);
  std::printf("CMemMapFile append: %lld failure points covered\n", static_cast<long long>(covered));
}

}  // namespace
