/*
 * Runs scripts through the engine against real table files in a temporary folder and checks the
 * results through the open tables or in the files themselves. Each test gets its own engine and
 * folder from the fixture. MakeTable supplies the common table, and Run expands paths and captures
 * what is printed. Because the engine caches open tables, Field and GetTable see the same table
 * objects the scripts changed. Tests that read the finished file destroy the engine first, which
 * closes its tables.
 */
#include "zora/cbrtf_script_vm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "zora/testing/table_test_util.h"

namespace {

using zora_test::Root;
using zora_test::UsedText;

// The exact bytes expected for one record: the declaration, a blank line, the column heads, then
// the record with version, flag and id ahead of its own fields. Lines end in CR LF, which the
// comparison also checks.
const char kExample[] =
    "entity t version "
    "1\r\n{\r\n\tint\ta;\r\n\tstring[16]\tb;\r\n};\r\n\r\nversion\tflag\tid\ta\tb\r\n1\t0001\t1\t5\tabc\r\n";

class ScriptVMTest : public ::testing::Test {
 protected:
  ScriptVMTest() {
    // The constructor prints its message at once, so capturing has to begin before the engine is
    // made.
    testing::internal::CaptureStdout();
    vm_ = std::make_unique<CBRTFScriptVM>(Root());
    constructed_ = testing::internal::GetCapturedStdout();
  }
  // Runs `script` with every "@" replaced by the test folder.
  bool Run(std::string script, std::string* printed = nullptr) {
    for (size_t at = script.find('@'); at != std::string::npos; at = script.find('@', at)) {
      script.replace(at, 1, dir_.path());
      // Moves past the inserted path, so an "@" inside the folder's own name would not be replaced
      // again.
      at += dir_.path().size();
    }
    testing::internal::CaptureStdout();
    bool ok = vm_->Run(script.data(), static_cast<int>(script.size()));
    std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return ok;
  }
  std::string Field(const char* table, int32_t id, const char* name) {
    std::string text;
    CBRTFTableBase* t = vm_->GetTable((dir_ / table).c_str());
    return t != nullptr && t->GetFieldText(id, name, &text) ? text : "<none>";
  }
  // A table p.txt of (int a, double d, string[16] b, bool f) with `rows`.
  void MakeTable(const std::vector<std::string>& rows) {
    ASSERT_TRUE(Run("create table \"@/p.txt\" { int a; double d; string[16] b; bool f; };"));
    // One row text may hold several records separated by commas, all added by a single statement.
    // Ids count up from 1 in the order of adding.
    for (const std::string& row : rows) ASSERT_TRUE(Run("add from \"@/p.txt\" " + row + ";")) << row;
  }
  // The ids whose b became "hit" after an update with `condition`.
  std::vector<int32_t> Hits(const std::string& condition) {
    // Clears b in all records first, so hits from an earlier condition can't be counted again.
    // This also means `condition` shouldn't test b.
    EXPECT_TRUE(Run("update from \"@/p.txt\" b = \"\";")) << condition;
    // A where statement ends in two semicolons, here and in the scripts below.
    EXPECT_TRUE(Run("update from \"@/p.txt\" b = \"hit\" where " + condition + ";;")) << condition;
    std::vector<int32_t> ids;
    CBRTFTableBase* t = vm_->GetTable((dir_ / "p.txt").c_str());
    for (int32_t id = t->NextId(0); id != 0; id = t->NextId(id)) {
      if (Field("p.txt", id, "b") == "hit") ids.push_back(id);
    }
    return ids;
  }

  zel_test::TempDir dir_;
  std::unique_ptr<CBRTFScriptVM> vm_;
  std::string constructed_;
};

TEST_F(ScriptVMTest, CreateAndAddWriteTheSystemsOwnFile) {
  EXPECT_EQ(constructed_, "generate engine meta data from buffer, ok\n");
  ASSERT_TRUE(
      Run("create table \"@/t.txt\" { int a; string[16] b; };\r\nadd from \"@/t.txt\" { a = \"5\", b = \"abc\" };"));
  // Destroying the engine closes the table, so the file is compared in its final state.
  vm_.reset();
  // The size is reduced by one to leave out the literal's terminating zero.
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "t.txt"), std::string(kExample, sizeof(kExample) - 1));
}

TEST_F(ScriptVMTest, UpdatesChangeExactlyTheirRecords) {
  MakeTable({"{ a = \"1\" }, { a = \"2\" }, { a = \"3\" }"});
  ASSERT_TRUE(Run("update from \"@/p.txt\" b = \"x\" at id = 2;"));
  EXPECT_EQ(Field("p.txt", 1, "b"), "");
  EXPECT_EQ(Field("p.txt", 2, "b"), "x");
  ASSERT_TRUE(Run("update from \"@/p.txt\" b = \"y\";"));
  EXPECT_EQ(Field("p.txt", 3, "b"), "y");
  // Hits overwrites b in every record, so the checks of b come before it and only a is checked
  // after it.
  EXPECT_EQ(Hits("a > 1"), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(Field("p.txt", 2, "a"), "2");
}

TEST_F(ScriptVMTest, Conditions) {
  // The values are chosen to separate the comparison rules. Against 1, d = 1.0000001 lies within
  // the tolerance of 0.000001 and d = 1.00001 outside it, so `d == 1` finds only record 1. With a
  // = 10, `a < "9"` is false as numbers, though it would be true as text.
  MakeTable({"{ a = \"10\", d = \"1.0000001\", f = \"true\" }", "{ a = \"1\", d = \"2.5\" }",
             "{ a = \"3\", d = \"1.00001\" }"});
  struct Case {
    const char* condition;
    std::vector<int32_t> ids;
  } cases[] = {
      {"\"10\" < \"9\"", {1, 2, 3}},
      {"a < \"9\"", {2, 3}},
      {"d == \"2.5\"", {2}},
      {"d == 1", {1}},
      {"!\"0\" && !\"abc\" && !(!\"7\")", {1, 2, 3}},
      {"a == 1 && \"5\"", {2}},
      {"f", {1}},
      {"f == \"true\"", {1}},
      {"2", {}},
      {"a >= 3 || a <= 1", {1, 2, 3}},
      {"a != 10 && a >= 1", {2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hits(c.condition), c.ids) << c.condition;
}

TEST_F(ScriptVMTest, StringFieldConditionsTestTheRecordsValues) {
  MakeTable({"{ b = \"abc\" }", "{ b = \"xbcd\" }", "{ b = \"zz\" }"});
  ASSERT_TRUE(Run("update from \"@/p.txt\" a = \"1\" where b == \"abc\";;"));
  EXPECT_EQ(Field("p.txt", 1, "a"), "1");
  // The records were added without a value for a, and an int field left out reads as "0".
  EXPECT_EQ(Field("p.txt", 2, "a"), "0");
  struct Case {
    const char* condition;
    std::vector<int32_t> ids;
  } cases[] = {
      {"b contain \"bc\"", {1, 2}}, {"b not contain \"bc\"", {3}}, {"b begin with \"ab\"", {1}},
      {"b end with \"cd\"", {2}},   {"b.length == 3", {1}},
  };
  for (const Case& c : cases) {
    // Sets a back to 0 before each case, so a 7 can come only from the condition under test. Hits
    // is no use here because it writes to b, the field being tested.
    ASSERT_TRUE(Run("update from \"@/p.txt\" a = \"0\";"));
    ASSERT_TRUE(Run("update from \"@/p.txt\" a = \"7\" where " + std::string(c.condition) + ";;")) << c.condition;
    std::vector<int32_t> ids;
    for (int32_t id = 1; id <= 3; ++id) {
      if (Field("p.txt", id, "a") == "7") ids.push_back(id);
    }
    EXPECT_EQ(ids, c.ids) << c.condition;
  }
}

TEST_F(ScriptVMTest, DeleteWhereDeletesExactlyTheMatches) {
  MakeTable({"{ a = \"1\" }, { a = \"5\" }, { a = \"2\" }, { a = \"9\" }"});
  // Records 1 and 3 match, so the loop has to carry on past a record it has just deleted.
  ASSERT_TRUE(Run("delete from \"@/p.txt\" where a < 3;;"));
  ASSERT_TRUE(Run("delete from \"@/p.txt\" at id = 4;"));
  vm_.reset();
  std::string lines = zora_test::RecordLines(UsedText(dir_ / "p.txt"));
  EXPECT_EQ(lines.find("\t0001\t1\t"), std::string::npos);
  // The pieces are version 1, live flag 0001, id 2 and a = 5: the one record left, still under its
  // old id.
  EXPECT_NE(lines.find("1\t0001\t2\t5\t"), std::string::npos);
  EXPECT_EQ(lines.find("\t0001\t3\t"), std::string::npos);
  EXPECT_EQ(lines.find("\t0001\t4\t"), std::string::npos);
}

TEST_F(ScriptVMTest, FailuresStopTheRun) {
  MakeTable({"{ a = \"1\" }"});
  // The backup target already exists, and the check after the loop shows that the refused backup
  // left its content alone.
  ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "b.txt", "keep"));
  const char* const scripts[] = {
      "update from \"@/p.txt\" b = \"x\" at id = 9;",
      "backup table \"@/p.txt\" to \"@/b.txt\";",
      "update field from \"@/p.txt\" a = \"b\";",
      "delete all from \"@/p.txt\";",
      "select * from \"@/p.txt\";",
      "add from \"@/missing.txt\" { a = \"1\" };",
      "delete from \"@/p.txt\" where nosuch == 1;;",
      "destroy table \"@/missing.txt\";",
      "delete from \"@/p.txt\" at id = 5;",
      "append field from \"@/p.txt\" { int a; };",
  };
  // All scripts share one engine, so each one also runs after the failures before it.
  for (const char* script : scripts) EXPECT_FALSE(Run(script)) << script;
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "b.txt"), "keep");
  // Earlier statements of a failing script stay done.
  EXPECT_FALSE(
      Run("add from \"@/p.txt\" { a = \"2\" }; delete all from \"@/p.txt\"; add from \"@/p.txt\" { a = \"3\" };"));
  EXPECT_EQ(Field("p.txt", 2, "a"), "2");
  EXPECT_EQ(Field("p.txt", 3, "a"), "<none>");
  std::string printed;
  // A create without a field list does not compile.
  EXPECT_FALSE(Run("create table \"@/q.txt\";\ncreate table \"@/r.txt\";", &printed));
  EXPECT_EQ(printed, "lexical error\nsyntax error\n");
  // The first statement must not have run either: the whole script is compiled before anything is
  // executed.
  EXPECT_NE(access((dir_ / "q.txt").c_str(), F_OK), 0);
}

TEST_F(ScriptVMTest, TheHandlerThatDoesNothingAnswersFalseAndChangesNothing) {
  MakeTable({"{ a = \"1\" }"});
  CBRTFTableBase* table = vm_->GetTable((dir_ / "p.txt").c_str());
  const std::string before = zel_test::ReadTextFile(dir_ / "p.txt");
  EXPECT_FALSE(vm_->OpNothing());
  // The same pointer means the table is still cached and was not opened anew.
  EXPECT_EQ(vm_->GetTable((dir_ / "p.txt").c_str()), table);
  EXPECT_EQ(zel_test::ReadTextFile(dir_ / "p.txt"), before);
  ASSERT_TRUE(Run("add from \"@/p.txt\" { a = \"2\" };"));
  EXPECT_EQ(Field("p.txt", 2, "a"), "2");
}

TEST_F(ScriptVMTest, RunsAreIndependentAndTablesCanBeCopiedAndDestroyed) {
  MakeTable({"{ a = \"1\", b = \"x\" }, { a = \"2\", b = \"y\" }"});
  EXPECT_EQ(Field("p.txt", 2, "b"), "y");
  // Renames field b to c; the next check finds b's old value under the new name.
  ASSERT_TRUE(Run("update field from \"@/p.txt\" b = \"c\";"));
  EXPECT_EQ(Field("p.txt", 2, "c"), "y");
  ASSERT_TRUE(Run("backup table \"@/p.txt\" to \"@/copy.txt\";"));
  EXPECT_EQ(Field("copy.txt", 1, "c"), "x");
  // The copy is open in the cache when it is destroyed, and its file must still disappear.
  ASSERT_TRUE(Run("delete from \"@/copy.txt\" where a == 1;; destroy table \"@/copy.txt\";"));
  EXPECT_NE(access((dir_ / "copy.txt").c_str(), F_OK), 0);
  ASSERT_TRUE(Run("insert field from \"@/p.txt\" { string[4] s; time t; } before a; delete field from \"@/p.txt\" c;"));
  std::vector<ZORAFieldEntry> fields;
  vm_->GetTable((dir_ / "p.txt").c_str())->GetFields(&fields);
  // The table had a, d, c and f. Adding s and t makes six, and deleting c leaves five. The new
  // fields stand before a in the order they were written.
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_STREQ(fields[0].name, "s");
  EXPECT_STREQ(fields[1].name, "t");
  EXPECT_STREQ(fields[2].name, "a");
}

}  // namespace
