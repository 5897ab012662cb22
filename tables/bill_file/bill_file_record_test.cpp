// The bill file's record: what reads as one, what it writes, and the file
// it describes.

#include "tables/bill_file/bill_file_record.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tables/bill_file/bill_record_file.h"
#include "tools/testing/test_support.h"

namespace {

using tables::BillFileRecord;

constexpr char kHeader[] = "zel bill file record 1\n";
// In order: exists, size (two rows of 92 bytes), seconds and nanoseconds of the last change, then
// the last row's id and t_last_modify.
constexpr char kFileLine[] = "file 1 184 1766000000 5 2 1766000001\n";

// Puts each text at the record's path and reads it back. Most refused cases differ from the whole
// record in one thing, so that a failure points at one rule. The number cut short leaves three
// numbers where the file line needs six, and the touching ranges 2 to 3 and 4 to 4 should have
// been one range.
TEST(BillFileRecord, OnlyAWholeRecordReads) {
  const struct {
    const char* what;
    std::string text;
    bool reads;
  } kCases[] = {
      {"whole", std::string(kHeader) + kFileLine + "highest_bill_id 7 1\n", true},
      {"lines ended CR LF", "zel bill file record 1\nfile 1 184 1766000000 5 2 1766000001\r\nhighest_bill_id 7 1\r\n",
       true},
      {"no highest id", std::string(kHeader) + kFileLine, false},
      {"no file line", std::string(kHeader) + "highest_bill_id 7 1\n", false},
      {"another header", std::string("zel bill file record 2\n") + kFileLine + "highest_bill_id 7 1\n", false},
      {"a line it does not know", std::string(kHeader) + kFileLine + "highest_bill_id 7 1\nlast 3\n", false},
      {"a number cut short", std::string(kHeader) + "file 1 184 17660\nhighest_bill_id 7 1\n", false},
      {"a negative id", std::string(kHeader) + kFileLine + "highest_bill_id -7 1\n", false},
      {"with the ids never held, the newest journal and the ids given",
       std::string(kHeader) + kFileLine + "highest_bill_id 7 1\nlast_journal 4\nhighest_given 9\nnever_held 2 3\n" +
           "never_held 5 5\n",
       true},
      {"ids never held out of order",
       std::string(kHeader) + kFileLine + "highest_bill_id 7 1\nnever_held 5 5\n" + "never_held 2 3\n", false},
      {"ids never held touching",
       std::string(kHeader) + kFileLine + "highest_bill_id 7 1\nnever_held 2 3\n" + "never_held 4 4\n", false},
  };
  zel_test::TempDir dir;
  const std::string path = tables::BillFileRecordPath(dir.path());
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(zel_test::WriteTextFile(path, c.text));
    BillFileRecord record;
    EXPECT_EQ(tables::ReadBillFileRecord(path, &record), c.reads);
    // A refused record must come back empty even where good lines came first: with the unknown
    // line "last 3" the 7 was already read, and without a highest id the size 184 was.
    EXPECT_EQ(record.highest_bill_id, c.reads ? 7 : 0);
    EXPECT_EQ(record.file.size, c.reads ? 184u : 0u);
  }
}

// Found by fuzzing: a name ending in CR was read into the record, which
// then wrote it without its line.
TEST(BillFileRecord, WhatIsWrittenReadsAsItself) {
  zel_test::TempDir dir;
  const std::string path = tables::BillFileRecordPath(dir.path());
  // Three named files go in: a plain name, one with a space, and one holding CRs. The last is
  // dropped without refusing the record, which is why two are expected below.
  ASSERT_TRUE(zel_test::WriteTextFile(path, std::string(kHeader) + kFileLine +
                                                "highest_bill_id 7 0\nnot_journal 8 99 notes.act\n"
                                                "not_journal 8 99 a b.act\nnot_journal 1 2 \r\r\rx.act\n"));
  BillFileRecord record;
  ASSERT_TRUE(tables::ReadBillFileRecord(path, &record));
  ASSERT_EQ(record.not_journals.size(), 2u);
  EXPECT_EQ(record.not_journals[1].name, "a b.act");
  // Writes what was read over the same path, so the second reading sees only the writer's own
  // text.
  ASSERT_TRUE(tables::WriteBillFileRecord(path, record));
  BillFileRecord again;
  ASSERT_TRUE(tables::ReadBillFileRecord(path, &again));
  EXPECT_EQ(again.file, record.file);
  EXPECT_EQ(again.highest_bill_id, 7);
  EXPECT_FALSE(again.highest_exact);
  EXPECT_EQ(again.not_journals, record.not_journals);
}

// A copy of the file with the same rows but another time, or the same
// size with another last row, is another file.
TEST(BillFileRecord, TheFingerprintTellsAnotherFile) {
  zel_test::TempDir dir;
  const std::string path = dir.path() + "/bill_record.dat";
  std::vector<TB_BillRecord> bills(3);
  // Ids run from 1 to 3, so the last row's id is 3 and differs from the zero of a file without
  // rows.
  for (int32_t i = 0; i < 3; ++i) bills[i].id = i + 1;
  ASSERT_TRUE(tables::WriteBillFile(path, bills));
  tables::BillFileFingerprint first;
  ASSERT_TRUE(tables::FingerprintBillFile(path, &first));
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 3u * tables::kBillRecordSize);
  EXPECT_EQ(first.last_id, 3);

  tables::BillFileFingerprint same;
  ASSERT_TRUE(tables::FingerprintBillFile(path, &same));
  EXPECT_EQ(same, first);
  // Leaves the access time alone and sets the time of last change a minute back. Size and last row
  // stay the same, so the time alone must make the fingerprints differ.
  const timespec times[2] = {{0, UTIME_OMIT}, {first.changed_seconds - 60, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  tables::BillFileFingerprint touched;
  ASSERT_TRUE(tables::FingerprintBillFile(path, &touched));
  EXPECT_NE(touched, first);

  tables::BillFileFingerprint missing;
  // A missing file is an answer, not a failure: the call gives true and `exists` is false.
  ASSERT_TRUE(tables::FingerprintBillFile(dir.path() + "/none.dat", &missing));
  EXPECT_FALSE(missing.exists);
}

// The last whole row gives the id and t_last_modify; bytes after it and a
// file without a whole row give zeros.
TEST(BillFileRecord, TheFingerprintReadsTheLastWholeRow) {
  const struct {
    int32_t rows;
    // Bytes put after the last whole row; 50 is less than a row's 92, so they never make up
    // another one.
    size_t tail;
  } kCases[] = {{0, 0}, {0, 50}, {2, 0}, {2, 50}};
  zel_test::TempDir dir;
  const std::string path = dir.path() + "/bill_record.dat";
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows and " << c.tail << " bytes");
    std::vector<TB_BillRecord> bills(static_cast<size_t>(c.rows));
    for (int32_t i = 0; i < c.rows; ++i) {
      bills[i].id = i + 1;
      // Versions follow the ids: with two rows the last has id 2 and version 1300000002, which is
      // the 1300000000 + rows expected below.
      bills[i].t_last_modify = 1300000001 + i;
    }
    // The rows are written as they lie in memory, and the tail is added by hand to end the file in
    // the middle of a row.
    std::string bytes(reinterpret_cast<const char*>(bills.data()), bills.size() * sizeof(TB_BillRecord));
    bytes.append(c.tail, 'x');
    ASSERT_TRUE(zel_test::WriteTextFile(path, bytes));
    struct stat info {};
    // Asks the system for the file's time directly, to compare the fingerprint with a source other
    // than the code under test.
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    tables::BillFileFingerprint fingerprint;
    ASSERT_TRUE(tables::FingerprintBillFile(path, &fingerprint));
    EXPECT_TRUE(fingerprint.exists);
    // The size counts the tail too: two rows and 50 bytes make 234, though the last id is still 2.
    EXPECT_EQ(fingerprint.size, bytes.size());
    EXPECT_EQ(fingerprint.changed_seconds, info.st_mtim.tv_sec);
    EXPECT_EQ(fingerprint.changed_nanoseconds, info.st_mtim.tv_nsec);
    EXPECT_EQ(fingerprint.last_id, c.rows);
    EXPECT_EQ(fingerprint.last_modified, c.rows > 0 ? 1300000000 + c.rows : 0);
  }
}

// A file far above the limit, past what 32 bits count, is refused unread.
TEST(BillFileRecord, AHugeFileIsNoRecord) {
  zel_test::TempDir dir;
  const std::string path = tables::BillFileRecordPath(dir.path());
  ASSERT_TRUE(zel_test::WriteTextFile(path, std::string(kHeader) + kFileLine + "highest_bill_id 7 1\n"));
  // The file still begins with a good record, but its size is now 4294967297. Cut to 32 bits that
  // would be 1, which would pass the limit.
  ASSERT_EQ(truncate(path.c_str(), (off_t{1} << 32) + 1), 0);  // sparse: takes no room
  BillFileRecord record;
  EXPECT_FALSE(tables::ReadBillFileRecord(path, &record));
  // The record is emptied before the size is checked, so a file refused unread leaves zeros too.
  EXPECT_EQ(record.highest_bill_id, 0);
}

}  // namespace
