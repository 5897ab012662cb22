/*
 * Checks the mapped-file reader against real files in a temporary folder, comparing the mapped
 * bytes with the text that was written. Numbered records let a block be checked by content and
 * position at once. Small files cover refusals, the single-block case, cutting on close and
 * opening from an offset. For the large file, a mapper function set on the reader refuses big
 * views or all views, so halving and total failure can be provoked on demand.
 */
#include "base/mapped/map_file_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mapped/mapped_file_io.h"
#include "tools/testing/test_support.h"

namespace {

constexpr uint32_t kWhole = 0xFFFFFFFF;

// A file of `size` bytes made of 92-byte records, each starting with its
// number, so that any record can be recognised wherever it is mapped.
std::string Records(size_t size) {
  std::string text(size, '.');
  for (size_t at = 0; at < size; at += 92) {
    std::string number = std::to_string(at / 92) + ";";
    // Both lengths are clipped to what is left, so the text keeps its size: with one byte left for
    // record 10, just the "1" of "10;" is put in.
    text.replace(at, std::min(number.size(), size - at), number.substr(0, size - at));
  }
  return text;
}

TEST(MapFileReaderTest, RefusesBadUnitsAndFilesThatCannotBeMapped) {
  zel_test::TempDir dir;
  std::string empty = dir / "empty.dat";
  std::string data = dir / "data.dat";
  ASSERT_TRUE(zel_test::WriteTextFile(empty, ""));
  ASSERT_TRUE(zel_test::WriteTextFile(data, "data"));
  struct Case {
    std::string path;
    int32_t unit;
    uint64_t offset;
  };
  // Units 0 and 65536 sit just outside the range 1..65535. Offset 0x10000 is properly aligned but
  // lies past the 4 bytes of data; 100 is no multiple of 64 KiB.
  const Case cases[] = {
      {empty, 1, 0},           {data, 0, 0},       {data, 65536, 0}, {data, -1, 0},
      {dir / "missing", 1, 0}, {data, 1, 0x10000}, {data, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " unit " + std::to_string(c.unit) + " offset " + std::to_string(c.offset));
    CMapFileReader reader(0);
    EXPECT_EQ(reader.Open(c.path.c_str(), false, c.unit, c.offset, kWhole), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.BlockCount(), 0u);
    EXPECT_EQ(reader.GetUnit(), 0);
    EXPECT_EQ(reader.FirstBlock(), nullptr);
  }
  CMapFileReader reader(0);
  // The largest unit is accepted even though the file holds less than one record: the answer
  // counts covered bytes, not whole units.
  EXPECT_EQ(reader.Open(data.c_str(), false, 65535, 0, kWhole), 4);
}

TEST(MapFileReaderTest, OneBlockHoldsTheWholeFileWithItsPartialRecord) {
  zel_test::TempDir dir;
  std::string path = dir / "bill_record.dat";
  std::string text = Records(1000);
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));

  CMapFileReader reader(0x100000);
  ASSERT_EQ(reader.Open(path.c_str(), false, 92, 0, kWhole), 1000);
  EXPECT_TRUE(reader.IsOpen());
  EXPECT_EQ(reader.GetUnit(), 92);
  EXPECT_EQ(reader.GetFileSize64(), 1000u);
  ASSERT_EQ(reader.BlockCount(), 1u);
  const MapBlock* block = reader.FirstBlock();
  EXPECT_EQ(block, reader.LastBlock());
  EXPECT_EQ(std::string(block->begin, block->end), text);
  EXPECT_EQ(reader.FindBlock(0), block);
  EXPECT_EQ(reader.FindBlock(92), nullptr);

  std::vector<std::string> seen;
  reader.ForEachUnit(
      [](char* unit, void* argument, intptr_t user) {
        static_cast<std::vector<std::string>*>(argument)->push_back(std::string(unit, 92));
        EXPECT_EQ(user, 7);
      },
      &seen, 7);
  ASSERT_EQ(seen.size(), 10u);  // the 80 bytes of the eleventh record are skipped
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], text.substr(i * 92, 92));

  // A limit maps a prefix only.
  ASSERT_EQ(reader.Open(path.c_str(), false, 1, 0, 300), 300);
  // The second Open closed the first mapping, so block is stale here and the first block is asked
  // for anew.
  EXPECT_EQ(std::string(reader.FirstBlock()->begin, reader.FirstBlock()->end), text.substr(0, 300));
}

TEST(MapFileReaderTest, WritableBlocksChangeTheFileAndCloseTruncateCuts) {
  struct Case {
    int64_t size;
    uint64_t expected;
  };
  // Sizes below 0 or not below 1000 leave the file's length alone; 920 keeps ten whole records of
  // 92 bytes and 0 empties the file.
  const Case cases[] = {{-1, 1000}, {1000, 1000}, {5000, 1000}, {920, 920}, {0, 0}};
  zel_test::TempDir dir;
  std::string path = dir / "bill_record.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    ASSERT_TRUE(zel_test::WriteTextFile(path, Records(1000)));
    CMapFileReader reader(0x100000);
    ASSERT_EQ(reader.Open(path.c_str(), true, 92, 0, kWhole), 1000);
    memcpy(reader.FirstBlock()->begin + 92, "changed", 7);
    EXPECT_TRUE(reader.CloseTruncate(c.size));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.GetUnit(), 0);
    std::string left = zel_test::ReadTextFile(path);
    EXPECT_EQ(left.size(), c.expected);
    if (left.size() > 99) {
      EXPECT_EQ(left.substr(92, 7), "changed");
    }
  }
}

// Stands for a crowded address space: views above 2 MiB cannot be mapped.
void* SmallViewsOnly(int fd, uint64_t offset, size_t length, bool writable) {
  if (length > 0x200000) return nullptr;
  return base::MapFileView(fd, offset, length, writable);
}

void* NoViews(int, uint64_t, size_t, bool) { return nullptr; }

// With views that must be halved, the blocks still cover the file once, in
// order and without gaps, and no record is split between two blocks.
TEST(MapFileReaderTest, HalvedViewsCoverTheFileInWholeRecords) {
  zel_test::TempDir dir;
  std::string path = dir / "large.dat";
  // Two views of at most 2 MiB cannot cover this size, so at least three blocks must come out.
  const size_t size = 5 * 0x100000 + 1000;
  std::string text = Records(size);
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));

  // A granule of 65536 bytes holds 712 records of 92 bytes and 32 bytes more, so aligned views and
  // records drift apart; 1 and 4096 divide it evenly.
  for (int32_t unit : {92, 1, 4096}) {
    SCOPED_TRACE(unit);
    CMapFileReader reader(0x100000);
    reader.SetViewMapper(SmallViewsOnly);
    ASSERT_EQ(reader.Open(path.c_str(), false, unit, 0, kWhole), static_cast<int64_t>(size));
    ASSERT_GT(reader.BlockCount(), 2u);
    uint64_t position = 0;  // file position where the next block must begin
    for (size_t i = 0; i < reader.BlockCount(); ++i) {
      const MapBlock& block = reader.Blocks()[i];
      ASSERT_LE(block.view_base, block.begin);
      ASSERT_LE(block.end, block.view_end);
      EXPECT_EQ(block.file_offset % 0x10000, 0u);
      // The view has to start on a granule, the records need not: begin - view_base skips bytes
      // that the block before already covers.
      EXPECT_EQ(block.file_offset + (block.begin - block.view_base), position);
      size_t length = static_cast<size_t>(block.end - block.begin);
      if (i + 1 < reader.BlockCount()) {
        // The last block is exempt because it ends with the file: 5243880 bytes are 56998 records
        // of 92 and 64 bytes over.
        EXPECT_EQ(length % unit, 0u);
      }
      ASSERT_TRUE(text.compare(position, length, block.begin, length) == 0);
      EXPECT_EQ(reader.FindBlock(block.file_offset), &block);
      position += length;
    }
    EXPECT_EQ(position, size);

    size_t units = 0;
    reader.ForEachUnit([](char*, void* count, intptr_t) { ++*static_cast<size_t*>(count); }, &units, 0);
    // A record split between two blocks would be skipped in both as partial, and the count would
    // fall short.
    EXPECT_EQ(units, size / unit);

    auto range = reader.BlocksInRange(1, 0x300000);
    // The first view starts at 0, before offset 1, so the range begins with index 1; that block
    // starts no later than 0x200000, which keeps the range non-empty.
    EXPECT_EQ(range.first, 1u);
    EXPECT_LT(range.first, range.second);
    EXPECT_GE(reader.Blocks()[range.second - 1].file_offset, 1u);
    EXPECT_LT(reader.Blocks()[range.second - 1].file_offset, 0x300001u);
  }

  CMapFileReader reader(0x100000);
  reader.SetViewMapper(NoViews);
  EXPECT_EQ(reader.Open(path.c_str(), false, 1, 0, kWhole), 0);
  EXPECT_FALSE(reader.IsOpen());
  reader.SetViewMapper(nullptr);
  EXPECT_EQ(reader.Open(path.c_str(), false, 1, 0, kWhole), static_cast<int64_t>(size));
}

TEST(MapFileReaderTest, OffsetMapsTheRestOfTheFile) {
  zel_test::TempDir dir;
  std::string path = dir / "offset.dat";
  std::string text = Records(0x30000 + 50);
  ASSERT_TRUE(zel_test::WriteTextFile(path, text));
  CMapFileReader reader(0);
  ASSERT_EQ(reader.Open(path.c_str(), false, 1, 0x20000, kWhole), 0x10000 + 50);
  const MapBlock* block = reader.FirstBlock();
  EXPECT_EQ(block->file_offset, 0x20000u);
  EXPECT_EQ(std::string(block->begin, block->end), text.substr(0x20000));
  // Lookup goes by position in the file, not by distance from the opened offset.
  EXPECT_EQ(reader.FindBlock(0x20000), block);
}

}  // namespace
