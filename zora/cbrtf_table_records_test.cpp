/*
 * Runs the record operations against a real table file in a temporary folder and checks them from
 * two sides: through the table's own reads and through the raw text of the file. The fixture opens
 * a new table with four fields for each test, and Reopen closes and opens it again so that the
 * index is rebuilt from the file. That step separates what lives only in memory, such as the entry
 * of a deleted record, from what was really written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zora/cbrtf_table_base.h"
#include "zora/testing/table_test_util.h"

namespace {

using zora_test::Add;
using zora_test::RecordLines;
using zora_test::Root;

const int32_t kWrite = ZORA_OPEN_CREATE | ZORA_OPEN_WRITE;

// A table of (int n, string[4] s, byte b, string[6] w) in a fresh folder.
class RecordTest : public ::testing::Test {
 protected:
  // The order of the fields fixes the offsets that the tests use directly: n at 0, s at 4, b at 8
  // and w at 9, with no padding between them.
  void SetUp() override {
    ASSERT_TRUE(table_.Open(Path().c_str(), kWrite));
    ASSERT_TRUE(table_.AppendFixedField(ZORA_INT, "n"));
    ASSERT_TRUE(table_.AppendDynamicField(ZORA_STRING, "s", 4));
    ASSERT_TRUE(table_.AppendFixedField(ZORA_BYTE, "b"));
    ASSERT_TRUE(table_.AppendDynamicField(ZORA_STRING, "w", 6));
  }
  std::string Path() const { return dir_ / "r.txt"; }
  std::string Text(int32_t id, const char* name) {
    std::string text;
    return table_.GetFieldText(id, name, &text) ? text : "<none>";
  }
  bool Update(int32_t id, const char* name, const char* value) { return table_.UpdateRecord(id, &name, &value, 1); }
  void Reopen() {
    table_.Close();
    ASSERT_TRUE(table_.Open(Path().c_str(), kWrite));
  }

  // Declared before table_, so it is destroyed after it and the folder outlives the open table.
  zel_test::TempDir dir_;
  CBRTFTableBase table_{Root()};
};

TEST_F(RecordTest, IdsGrowAndAreReusedOnlyAfterAReopen) {
  EXPECT_EQ(table_.NextId(0), 0);
  EXPECT_EQ(Add(&table_, {"n"}, {"1"}), 1);
  EXPECT_EQ(Add(&table_, {"n"}, {"2"}), 2);
  EXPECT_EQ(Add(&table_, {"n"}, {"3"}), 3);
  EXPECT_EQ(table_.NextId(0), 1);
  EXPECT_EQ(table_.NextId(3), 0);
  ASSERT_TRUE(table_.DeleteRecord(3));
  EXPECT_EQ(Text(3, "n"), "3");  // still found until the next open
  // Id 3 is deleted but still indexed, so the next id is 4. After the reopen the last live id is
  // 2, and the next add gets 3.
  EXPECT_EQ(Add(&table_, {"n"}, {"4"}), 4);
  ASSERT_TRUE(table_.DeleteRecord(4));
  Reopen();
  EXPECT_EQ(table_.NextId(2), 0);
  EXPECT_EQ(Add(&table_, {"n"}, {"5"}), 3);
  EXPECT_FALSE(table_.DeleteRecord(99));
}

TEST_F(RecordTest, StringsFillTheirWidth) {
  int32_t id = Add(&table_, {"n", "s", "w"}, {"12", "abcdef", "abcdef"});
  EXPECT_EQ(Text(id, "n"), "12");
  // s is 4 bytes wide and cuts the value; w is 6 wide and takes all of it.
  EXPECT_EQ(Text(id, "s"), "abcd");
  char small[3];
  EXPECT_TRUE(table_.GetFieldText(id, "s", small, sizeof(small)));
  // Three bytes hold two characters and the closing zero.
  EXPECT_STREQ(small, "ab");
  EXPECT_FALSE(table_.GetFieldText(id, "nope", small, sizeof(small)));
  EXPECT_FALSE(table_.GetFieldText(99, "s", small, sizeof(small)));

  std::vector<char> record(table_.GetInfo()->record_size);
  ASSERT_TRUE(table_.ReadRecord(id, record.data(), static_cast<int32_t>(record.size())));
  EXPECT_EQ(std::string(record.data() + 4, 4), "abcd");  // no terminating zero
  EXPECT_FALSE(table_.ReadRecord(id, record.data(), static_cast<int32_t>(record.size()) - 1));

  ASSERT_TRUE(Update(id, "w", "xy"));
  ASSERT_TRUE(table_.ReadRecord(id, record.data(), static_cast<int32_t>(record.size())));
  // The shorter value must leave zeros behind it, not the rest of "abcdef".
  EXPECT_EQ(std::string(record.data() + 9, 6), std::string("xy\0\0\0\0", 6));
  EXPECT_EQ(Text(id, "w"), "xy");
}

TEST_F(RecordTest, ByteReadsBackEveryWay) {
  int32_t id = Add(&table_, {"b"}, {"65"});
  std::vector<char> record(table_.GetInfo()->record_size);
  ASSERT_TRUE(table_.ReadRecord(id, record.data(), static_cast<int32_t>(record.size())));
  EXPECT_EQ(record[8], 65);
  char* alloc = static_cast<char*>(table_.ReadRecordAlloc(id));
  ASSERT_NE(alloc, nullptr);
  EXPECT_EQ(alloc[8], 65);
  table_.FreeRecord(alloc);
  EXPECT_EQ(table_.ReadRecordAlloc(99), nullptr);
  EXPECT_EQ(Text(id, "b"), "65");
  char** values = table_.GetRecordValues(id);
  ASSERT_NE(values, nullptr);
  // n was never set, and a zero integer is written as "0", not as an empty column.
  EXPECT_STREQ(values[0], "0");
  EXPECT_STREQ(values[2], "65");
  // The strings go first, since the array holds the only pointers to them.
  table_.FreeRecordArray(values, 4);
  table_.FreeRecord(values);
}

TEST_F(RecordTest, EscapedValuesRoundTrip) {
  const char value[] = "\t\n\\*";
  int32_t id = Add(&table_, {"w"}, {value});
  // The four characters become eight in the file and still fit the 6-byte field, because the width
  // counts unescaped bytes. The escaped star cannot be taken for padding.
  EXPECT_NE(zora_test::UsedText(Path()).find("\\t\\n\\\\\\*\r\n"), std::string::npos);
  EXPECT_EQ(Text(id, "w"), value);
}

TEST_F(RecordTest, InPlaceAndAppendedUpdates) {
  // Leaves n and a 16-byte s, so that the whole line can be compared as text.
  table_.DeleteField("b");
  table_.DeleteField("w");
  table_.DeleteField("s");
  ASSERT_TRUE(table_.AppendDynamicField(ZORA_STRING, "s", 16));
  for (int i = 0; i < 6; ++i) Add(&table_, {"n"}, {"0"});
  int32_t id = Add(&table_, {"n", "s"}, {"12", "abcdef"});
  ASSERT_EQ(id, 7);
  const char* names[] = {"n", "s"};
  const char* values[] = {"3", "ab"};
  ASSERT_TRUE(table_.UpdateRecord(id, names, values, 2));
  std::string lines = RecordLines(zora_test::UsedText(Path()));
  EXPECT_NE(lines.find("1\t0001\t7\t3\tab*****\r\n"), std::string::npos) << lines;
  // The new line takes 23 bytes and the old extent only 20, so this update has to append.
  ASSERT_TRUE(Update(id, "s", "abcdefghij"));
  lines = RecordLines(zora_test::UsedText(Path()));
  EXPECT_NE(lines.find("1\t0002\t7\t3\tab*****\r\n"), std::string::npos) << lines;
  const std::string appended = "1\t0001\t7\t3\tabcdefghij\r\n";
  EXPECT_EQ(lines.substr(lines.size() - appended.size()), appended);
  EXPECT_EQ(Text(id, "s"), "abcdefghij");
  Reopen();
  EXPECT_EQ(Text(id, "s"), "abcdefghij");
  // Eight lines are in the file, but the dead one does not count.
  EXPECT_EQ(table_.GetInfo()->record_count, 7);
}

TEST_F(RecordTest, UpdateAllKeepsOtherFieldsAndPassesOverDeleted) {
  Add(&table_, {"n", "s"}, {"1", "a"});
  Add(&table_, {"n", "s"}, {"2", "b"});
  Add(&table_, {"n", "s"}, {"3", "c"});
  ASSERT_TRUE(table_.DeleteRecord(2));
  const char* name = "w";
  const char* value = "new";
  EXPECT_TRUE(table_.UpdateAll(&name, &value, 1));
  EXPECT_EQ(Text(1, "w"), "new");
  EXPECT_EQ(Text(1, "s"), "a");
  // Still readable after its deletion, which shows that UpdateAll left it alone.
  EXPECT_EQ(Text(2, "w"), "");
  EXPECT_EQ(Text(3, "w"), "new");
  EXPECT_EQ(Text(3, "n"), "3");
  EXPECT_FALSE(table_.UpdateAll(&name, &value, 0));
  EXPECT_FALSE(table_.DeleteAll());
  EXPECT_EQ(table_.NextId(0), 1);
}

TEST_F(RecordTest, AddRecordsAllOrNone) {
  int32_t size = table_.GetInfo()->record_size;
  std::vector<char> records(size * 3, 0);
  // The lowest byte of n in the first record, so n reads as 7 on a little-endian machine.
  records[0] = 7;
  EXPECT_EQ(table_.AddRecords(records.data(), size * 3 - 1, 3), 0);
  EXPECT_EQ(table_.AddRecords(records.data(), 0, 0), 0);
  EXPECT_EQ(table_.AddRecords(records.data(), size * 3, 0), 0);
  // None of the refused calls may leave a record behind.
  EXPECT_EQ(table_.NextId(0), 0);
  EXPECT_EQ(table_.AddRecords(records.data(), size * 3, 3), 1);
  EXPECT_EQ(table_.NextId(2), 3);
  EXPECT_EQ(Text(1, "n"), "7");
}

// n is the first field; memcpy reads it without asking for an aligned record.
int SelectTwoAndFive(const void* record) {
  int32_t n = 0;
  memcpy(&n, record, 4);
  return n == 2 || n == 5;
}
int SelectNone(const void*) { return 0; }

TEST_F(RecordTest, SelectCopiesMatchesInIdOrder) {
  for (const char* n : {"1", "2", "3", "4", "5", "6"}) Add(&table_, {"n"}, {n});
  // Starts at -1 so that a count Select failed to set would show.
  int32_t count = -1;
  char* block = static_cast<char*>(table_.Select(SelectTwoAndFive, &count));
  ASSERT_EQ(count, 2);
  int32_t size = table_.GetInfo()->record_size;
  int32_t first = 0, second = 0;
  memcpy(&first, block, 4);
  memcpy(&second, block + size, 4);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 5);
  table_.FreeRecord(block);
  EXPECT_EQ(table_.Select(SelectNone, &count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(table_.Select(nullptr, &count), nullptr);
}

TEST_F(RecordTest, ManyAddsEachWriteOneLiveLine) {
  const int kCount = 100000;
  for (int i = 0; i < kCount; ++i) ASSERT_EQ(Add(&table_, {"n"}, {"1"}), i + 1);
  table_.Close();
  std::string text = zora_test::UsedText(Path());
  size_t lines = 0;
  // Matches the flag column with its tabs; ids and the value "1" are written without leading zeros
  // and cannot match.
  for (size_t at = text.find("\t0001\t"); at != std::string::npos; at = text.find("\t0001\t", at + 1)) ++lines;
  EXPECT_EQ(lines, static_cast<size_t>(kCount));
}

}  // namespace
