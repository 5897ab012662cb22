/*
 * Runs a table on small text files in a temporary folder and compares the bytes left on disk as
 * well as the return values, so the file format itself is under test. The fixture writes a text
 * and opens the table on it; tests then change the table and read the file's used text back. Field
 * changes are checked in both directions: the rewritten lines when they succeed, and an untouched
 * file with a still usable table when they are refused or fail. The final test uses no file and
 * pins the order of the interface's virtual functions.
 */
#include "zora/cbrtf_table_base.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "host/api/halcor_root.h"
#include "host/api/lock_factory.h"
#include "zora/testing/table_test_util.h"

namespace {

using zel_test::WriteTextFile;
using zora_test::Add;
using zora_test::RecordLines;
using zora_test::Root;

// A complete 91-byte file with two fields and the single record 1 (a = 5, b = "abc"). Several
// tests compare against these exact bytes, so a change here changes their expected ids, sizes and
// lines.
const char kExample[] =
    "entity t version "
    "1\r\n{\r\n\tint\ta;\r\n\tstring[16]\tb;\r\n};\r\n\r\nversion\tflag\tid\ta\tb\r\n1\t0001\t1\t5\tabc\r\n";
const int32_t kWrite = ZORA_OPEN_CREATE | ZORA_OPEN_WRITE;

class TableTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "t.txt"; }
  // A writable table on a file holding `text`.
  void OpenOn(const std::string& text, int32_t flags = kWrite) {
    // A failed assertion here returns from this helper alone; the calling test carries on with a
    // closed table.
    ASSERT_TRUE(WriteTextFile(Path(), text));
    ASSERT_TRUE(table_.Open(Path().c_str(), flags));
  }
  std::string FileText() const { return zora_test::UsedText(Path()); }

  // Declared before the table so that it is destroyed after it: the table closes its file while
  // the folder still exists.
  zel_test::TempDir dir_;
  CBRTFTableBase table_{Root()};
};

TEST_F(TableTest, WritesTheSystemsOwnFile) {
  ASSERT_TRUE(table_.Open(Path().c_str(), kWrite));
  EXPECT_EQ(table_.GetFields(nullptr), 0);
  ASSERT_TRUE(table_.AppendFixedField(ZORA_INT, "a"));
  ASSERT_TRUE(table_.AppendDynamicField(ZORA_STRING, "b", 16));
  EXPECT_EQ(Add(&table_, {"a", "b"}, {"5", "abc"}), 1);
  ASSERT_TRUE(table_.Close());
  // The comparison follows Close because closing cuts the file to its used size. The "- 1" leaves
  // out the literal's terminating NUL.
  EXPECT_EQ(FileText(), std::string(kExample, sizeof(kExample) - 1));
  EXPECT_EQ(FileText().size(), 91u);

  ASSERT_TRUE(table_.Open(Path().c_str(), 0));
  EXPECT_FALSE(table_.IsWritable());
  EXPECT_STREQ(table_.GetName(), "t");
  const ZORATableInfo* info = table_.GetInfo();
  // The int takes 4 bytes and the string 16, so b starts at offset 4 and the record is 20 bytes.
  EXPECT_EQ(info->record_size, 20);
  EXPECT_EQ(info->record_count, 1);
  EXPECT_EQ(table_.FindField("b")->offset, 4);
  EXPECT_EQ(Add(&table_, {"a"}, {"6"}), 0);  // read-only
}

TEST_F(TableTest, OpenFlagsAndFailures) {
  // The order of these opens matters: the first must find no file, the second creates one yet
  // still fails because it declares no fields, and the writable open further down accepts that
  // same empty file.
  EXPECT_FALSE(table_.Open(Path().c_str(), ZORA_OPEN_WRITE));   // missing, no create
  EXPECT_FALSE(table_.Open(Path().c_str(), ZORA_OPEN_CREATE));  // created, but empty and read-only
  struct stat info {};
  ASSERT_EQ(stat(Path().c_str(), &info), 0);
  EXPECT_LE(info.st_size, 1);
  EXPECT_TRUE(table_.Open(Path().c_str(), kWrite));
  EXPECT_FALSE(table_.Open(Path().c_str(), kWrite));  // already open
  EXPECT_TRUE(table_.Close());
  EXPECT_FALSE(table_.Close());

  OpenOn("entity x version 1 { int a; string[10] b; };\r\nversion\tflag\tid\ta\tb\r\n", 0);
  // A header on one line with spaces for tabs is read the same way: 4 bytes for a plus 10 for b,
  // with no padding.
  EXPECT_EQ(table_.GetInfo()->record_size, 14);
  EXPECT_EQ(table_.FindField("b")->offset, 4);
  table_.Close();
  // A file that has content but a broken column line is refused even when writable; the allowance
  // for a file without fields covers empty files.
  ASSERT_TRUE(WriteTextFile(Path(), "entity t version 1 { int a; };\r\nversion\r"));
  EXPECT_FALSE(table_.Open(Path().c_str(), kWrite));
}

TEST_F(TableTest, SecondOpenFailsInProcessAndInAChild) {
  OpenOn(kExample);
  CBRTFTableBase other(Root());
  EXPECT_FALSE(other.Open(Path().c_str(), 0));
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The null root keeps the child away from the lock factory it inherited through fork.
    CBRTFTableBase child(nullptr);
    // Exit code 0 means the open was refused. _exit skips destructors and exit handlers, so the
    // child does not run the test program's own cleanup.
    _exit(child.Open(Path().c_str(), 0) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TableTest, RefusedFieldChangesLeaveTheFileAlone) {
  OpenOn(kExample);
  std::string before = FileText();
  // Fixed and dynamic types have separate entry points: a string is refused here for lack of a
  // size, and ZORA_INT is refused below by the call that takes one.
  EXPECT_FALSE(table_.AppendFixedField(ZORA_STRING, "x"));
  EXPECT_FALSE(table_.AppendFixedField(9, "x"));
  EXPECT_FALSE(table_.AppendFixedField(ZORA_INT, ""));
  EXPECT_FALSE(table_.AppendFixedField(ZORA_INT, "a"));
  EXPECT_FALSE(table_.AppendFixedField(ZORA_INT, "a b"));  // the header could not carry it
  EXPECT_FALSE(table_.AppendDynamicField(ZORA_STRING, "x", 0));
  EXPECT_FALSE(table_.AppendDynamicField(ZORA_INT, "x", 4));
  EXPECT_FALSE(table_.InsertFixedField("nope", ZORA_INT, "x"));
  EXPECT_FALSE(table_.InsertDynamicField("nope", ZORA_MEMORY, "x", 4));
  EXPECT_FALSE(table_.DeleteField("nope"));
  EXPECT_FALSE(table_.RenameField("a", "b"));
  EXPECT_FALSE(table_.RenameField("a", ""));
  EXPECT_FALSE(table_.RenameField("nope", "c"));
  EXPECT_EQ(FileText(), before);
  table_.Close();
  // Read-only, even a field change with valid arguments must be refused, and so must Compact.
  ASSERT_TRUE(table_.Open(Path().c_str(), 0));
  EXPECT_FALSE(table_.AppendFixedField(ZORA_INT, "x"));
  EXPECT_FALSE(table_.Compact());
  EXPECT_EQ(FileText(), before);
}

TEST_F(TableTest, InsertAndRemoveRewriteEveryLine) {
  std::string header = "entity t version 1\r\n{\r\n\tint\ta;\r\n\tstring[16]\tb;\r\n};\r\n\r\n";
  OpenOn(header + "version\tflag\tid\ta\tb\r\n1\t0001\t7\t3\tab\r\n");
  // The new field takes position 0, so record 7 gains an empty value before "3", and the one-byte
  // bool raises the record size from 20 to 21.
  ASSERT_TRUE(table_.InsertFixedField("a", ZORA_BOOL, "z"));
  EXPECT_EQ(RecordLines(FileText()), "1\t0001\t7\t\t3\tab\r\n");
  EXPECT_EQ(table_.GetInfo()->record_size, 21);
  ASSERT_TRUE(table_.DeleteField("z"));
  ASSERT_TRUE(table_.DeleteField("a"));
  EXPECT_EQ(RecordLines(FileText()), "1\t0001\t7\tab\r\n");
  // Finding this text right after the opening brace shows that no other declaration is left before
  // b.
  EXPECT_EQ(FileText().find("\tstring[16]\tb;\r\n};\r\n\r\nversion\tflag\tid\tb\r\n"),
            std::string("entity t version 1\r\n{\r\n").size());
  ASSERT_TRUE(table_.DeleteField("b"));  // the last field: no fields, no records
  EXPECT_EQ(table_.GetFields(nullptr), 0);
  EXPECT_EQ(table_.NextId(0), 0);
  EXPECT_EQ(FileText(), "");
  // The emptied file still opens writable, so fields can be added again and ids restart at 1.
  EXPECT_TRUE(table_.AppendFixedField(ZORA_INT, "n"));
  EXPECT_EQ(Add(&table_, {"n"}, {"1"}), 1);
}

TEST_F(TableTest, RenameIsWrittenAtOnce) {
  OpenOn(kExample);
  // The new name must appear in both the declaration and the column line, while the stored value
  // stays readable under it.
  ASSERT_TRUE(table_.RenameField("b", "a_twenty_char_name__"));
  EXPECT_NE(FileText().find("\tstring[16]\ta_twenty_char_name__;\r\n"), std::string::npos);
  EXPECT_NE(FileText().find("id\ta\ta_twenty_char_name__\r\n"), std::string::npos);
  std::string text;
  EXPECT_TRUE(table_.GetFieldText(1, "a_twenty_char_name__", &text));
  EXPECT_EQ(text, "abc");
}

TEST_F(TableTest, FieldsFromMetadataAppendEmptyValues) {
  OpenOn(kExample);
  Add(&table_, {"a", "b"}, {"6", "x"});
  MdFieldDef defs[5] = {};
  defs[0].name = "c";
  defs[0].type = MD_CHAR;
  defs[0].count = 16;
  defs[1].name = "i";
  defs[1].type = MD_INT;
  defs[1].count = 1;
  defs[2].name = "d";
  defs[2].type = MD_DOUBLE;
  defs[2].count = 1;
  defs[3].name = "empty";  // a text of width 0 is skipped
  defs[3].type = MD_CHAR;
  defs[3].count = 0;
  defs[4].name = "s";
  defs[4].type = MD_STRING;
  defs[4].count = 1;
  MdClassDef type{"T", nullptr, 0, 5, defs, nullptr, nullptr, nullptr};
  // Of the five descriptors c, i and d are usable, giving 2 + 3 = 5 fields and three empty values
  // at the end of both records.
  ASSERT_TRUE(table_.DefineFromMetaType(&type));
  EXPECT_EQ(RecordLines(FileText()), "1\t0001\t1\t5\tabc\t\t\t\r\n1\t0001\t2\t6\tx\t\t\t\r\n");
  EXPECT_EQ(table_.GetFields(nullptr), 5);
  EXPECT_EQ(table_.FindField("c")->size, 16);
  std::string before = FileText();
  // The second call finds all usable names taken and adds none, so the rewritten text must equal
  // the old one.
  ASSERT_TRUE(table_.DefineFromMetaType(&type));
  EXPECT_EQ(FileText(), before);
  EXPECT_FALSE(table_.DefineFromMetaType(nullptr));
}

TEST_F(TableTest, FailedRebuildKeepsTheTableWhole) {
  OpenOn(kExample);
  // A directory at the temporary file's path can neither be unlinked nor opened for writing, so
  // the rebuild fails before the table is closed.
  ASSERT_EQ(mkdir((dir_ / "t_tmp.txt").c_str(), 0700), 0);
  std::string before = FileText();
  EXPECT_FALSE(table_.AppendFixedField(ZORA_INT, "c"));
  EXPECT_FALSE(table_.RenameField("a", "z"));
  EXPECT_EQ(FileText(), before);
  EXPECT_EQ(table_.GetFields(nullptr), 2);
  EXPECT_EQ(table_.FindField("z"), nullptr);
  EXPECT_EQ(Add(&table_, {"a"}, {"9"}), 2);  // still open and usable
}

// Regression: a rebuilt file that could not be opened again (its records
// past 2 GiB) replaced the table file, which then never opened.
TEST_F(TableTest, RebuildThatWouldNotReopenLeavesTheFile) {
  // The field's size is the largest int32_t. It fits alone, but with a 4-byte int the record would
  // need 2147483651 bytes.
  const std::string huge = "entity t version 1\r\n{\r\n\tmemory[2147483647]\tm;\r\n};\r\n\r\nversion\tflag\tid\tm\r\n";
  struct Case {
    std::string text;
    std::function<bool(CBRTFTableBase&)> change;
    const char* kept_field;
  } cases[] = {
      {kExample, [](CBRTFTableBase& t) { return t.AppendDynamicField(ZORA_MEMORY, "m", 2147483647); }, "a"},
      {huge, [](CBRTFTableBase& t) { return t.AppendFixedField(ZORA_INT, "c"); }, "m"},
      {huge, [](CBRTFTableBase& t) { return t.InsertFixedField("m", ZORA_INT, "c"); }, "m"},
  };
  // The cases cover a huge field joining small ones and a small field placed after or before a
  // huge one.
  for (const Case& c : cases) {
    OpenOn(c.text);
    std::string before = FileText();
    EXPECT_FALSE(c.change(table_)) << c.kept_field;
    EXPECT_EQ(FileText(), before);
    EXPECT_NE(table_.FindField(c.kept_field), nullptr);  // still open on the old fields
    EXPECT_EQ(table_.FindField("c"), nullptr);
    EXPECT_NE(access((dir_ / "t_tmp.txt").c_str(), F_OK), 0);
    table_.Close();
    // Opening again from disk shows that the file itself is intact, beyond what the object still
    // holds in memory.
    EXPECT_TRUE(table_.Open(Path().c_str(), kWrite));
    table_.Close();
  }
}

TEST_F(TableTest, CompactRewritesOnlyWhenNeeded) {
  OpenOn(kExample);
  Add(&table_, {"a", "b"}, {"6", "x"});
  struct stat before {};
  stat(Path().c_str(), &before);
  EXPECT_TRUE(table_.Compact());
  struct stat after {};
  stat(Path().c_str(), &after);
  // A rebuild renames a new file into place, which would change the inode number; an equal number
  // shows that nothing was rewritten.
  EXPECT_EQ(before.st_ino, after.st_ino);

  // The value grows from 3 to 14 characters, so record 1 moves to the end of the file and its old
  // line is marked dead. Compact must then put it back ahead of record 2.
  EXPECT_TRUE(table_.UpdateRecord(1, std::vector<const char*>{"b"}.data(),
                                  std::vector<const char*>{"a longer value"}.data(), 1));
  EXPECT_TRUE(table_.Compact());
  EXPECT_EQ(RecordLines(FileText()), "1\t0001\t1\t5\ta longer value\r\n1\t0001\t2\t6\tx\r\n");
  EXPECT_NE(access((dir_ / "t_tmp.txt").c_str(), F_OK), 0);
}

TEST_F(TableTest, InfoAndLockRegistration) {
  // The added lines are deliberately out of id order (5, 3, 9), so NextId(3) answering 5 shows
  // that the index is sorted by id and not by place in the file.
  OpenOn(std::string(kExample) + "1\t0001\t5\t1\t\r\n1\t0001\t3\t1\t\r\n1\t0001\t9\t1\t\r\n");
  const ZORATableInfo* info = table_.GetInfo();
  EXPECT_EQ(info->record_count, 4);
  EXPECT_EQ(info->first_id, 1);
  EXPECT_EQ(info->last_id, 9);
  EXPECT_EQ(table_.NextId(3), 5);
  EXPECT_STREQ(info->path, Path().c_str());

  CLockFactory* factory = Root()->GetLockFactory();
  int count = 0;
  LockInfo* locks = factory->GetLocks(&count);
  bool found = false;
  for (int i = 0; i < count; ++i) found = found || strcmp(locks[i].name, "CBRTFTableBase") == 0;
  // The list is released after the last name has been compared, since the names are read through
  // it.
  factory->FreeBuffer(locks);
  EXPECT_TRUE(found);
}

// The interface's operations sit in its table of virtual functions in the
// order callers rely on (after the two destructor entries).
TEST(TableInterface, OperationsInOrder) {
  using T = CBRTFTableInterface;
  // Mirrors a member function pointer as the Itanium C++ ABI lays it out in its common form: for a
  // virtual function, ptr is the byte offset in the table plus 1. With 8-byte pointers the third
  // entry has ptr 17, and (17 - 1) / 8 gives slot 2.
  struct Slot {
    uintptr_t ptr;
    ptrdiff_t adj;
  };
  auto slot = [](auto member) {
    Slot s{};
    static_assert(sizeof(member) == sizeof(Slot));
    memcpy(&s, &member, sizeof(s));
    return static_cast<int>((s.ptr - 1) / sizeof(void*));
  };
  // Listed in the required order. The two GetFieldText overloads need casts because the bare name
  // would be ambiguous.
  const int slots[] = {
      slot(&T::Open),
      slot(&T::Close),
      slot(&T::FreeRecordArray),
      slot(&T::FreeRecord),
      slot(&T::IsWritable),
      slot(&T::GetName),
      slot(&T::DefineFromMetaType),
      slot(&T::AppendDynamicField),
      slot(&T::AppendFixedField),
      slot(&T::AppendFieldsFromMeta),
      slot(&T::InsertDynamicField),
      slot(&T::InsertFixedField),
      slot(&T::RenameField),
      slot(&T::DeleteField),
      slot(&T::FindField),
      slot(&T::GetFields),
      slot(static_cast<bool (T::*)(int32_t, const char*, char*, int32_t)>(&T::GetFieldText)),
      slot(static_cast<bool (T::*)(int32_t, const char*, std::string*)>(&T::GetFieldText)),
      slot(&T::NextId),
      slot(&T::GetRecordValues),
      slot(&T::ReadRecordAlloc),
      slot(&T::ReadRecord),
      slot(&T::AddRecords),
      slot(&T::AddRecord),
      slot(&T::UpdateRecord),
      slot(&T::WriteRecord),
      slot(&T::UpdateAll),
      slot(&T::DeleteRecord),
      slot(&T::DeleteAll),
      slot(&T::ReservedA),
      slot(&T::Select),
      slot(&T::ReservedB),
      slot(&T::Compact),
      slot(&T::ReservedC),
      slot(&T::ReservedD),
      slot(&T::GetInfo),
      slot(&T::ReservedE),
  };
  ASSERT_EQ(std::size(slots), 37u);
  // The destructor takes entries 0 and 1, hence the + 2: Open is expected at 2 and ReservedE at
  // 38.
  for (size_t i = 0; i < std::size(slots); ++i) EXPECT_EQ(slots[i], static_cast<int>(i) + 2) << i;
}

}  // namespace
