/*
 * Compiles scripts with the embedded grammar and the real lexer and compares the resulting items,
 * printed as text, with the expected list. The grammar tables are loaded once for the suite, while
 * each test has its own program and script buffer. Compile empties the program and fills it from
 * one script; Items and Joined then print what it holds. Beyond the single statement forms, the
 * tests follow jump offsets to their targets, compare a long script with its statements compiled
 * singly, and check that a failed compile leaves nothing behind.
 */
#include "zora/zora_script_compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "zora/zora_grammar.h"
#include "zora/zora_script_lexer.h"

namespace {

// Indexed by the opcode's value, so the names must stand in opcode order from 0 without gaps. A
// new opcode needs its name at the same place, or the ones behind it print wrongly.
const char* const kOpNames[] = {
    "OP_JUMP",
    "OP_JUMP_IF_FALSE",
    "OP_DIRECT_TO_TABLE",
    "OP_MD_CREATE_TABLE",
    "OP_MD_DESTROY_TABLE",
    "OP_MD_BACKUP_TABLE",
    "OP_MD_APPEND_FIELD",
    "OP_MD_INSERT_FIELD",
    "OP_MD_DEL_FIELD",
    "OP_MD_SET_FIELD_NAME",
    "OP_MD_DEF_FIXED_FIELD",
    "OP_MD_DEF_DYNAMIC_FIELD",
    "OP_FIRST_ENTITY",
    "OP_NEXT_ENTITY",
    "OP_HAS_ENTITY",
    "OP_ASS_FIELD",
    "OP_GET_FIELD_VAL",
    "OP_ADD_ENTITY",
    "OP_UPDATE_ET_AT",
    "OP_UPDATE_ET_ALL",
    "OP_UPDATE_ET_CUR",
    "OP_DEL_ET_AT",
    "OP_DEL_ET_ALL",
    "OP_DEL_ET_WHERE",
    "OP_CLEAN_BUFFER",
    "OP_SAVE_QUERY_RESULT",
    "OP_OR",
    "OP_AND",
    "OP_EQUAL",
    "OP_NOT_EQUAL",
    "OP_LESS",
    "OP_GREATER",
    "OP_LESS_EQUAL",
    "OP_GREATER_EQUAL",
    "OP_NOT",
    "OP_CONTAIN",
    "OP_NOT_CONTAIN",
    "OP_BEGIN_WITH",
    "OP_END_WITH",
    "OP_LENGTH",
};

class ScriptCompileTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. `tables_` comes from `infos_`, which is therefore
  // kept until the last test is done.
  static void SetUpTestSuite() {
    infos_ = new CLRInfos;
    tables_ = infos_->LoadFromBuffer(ZORAGrammarText, ZORAGrammarTextSize);
  }
  static void TearDownTestSuite() {
    delete infos_;
    infos_ = nullptr;
  }

  // Compiles `text` and prints each item: "S t" (the literal without its
  // quotes), "I a", "N 3", "T 7", "F 0" or the opcode's name.
  bool Compile(const std::string& text, std::string* printed = nullptr) {
    // Copied into the fixture because the text table points into the script: Items reads it after
    // this call returns, when a caller's temporary string would be gone.
    text_ = text;
    program_.Clear();
    // The parse reports errors on standard output. Capturing it keeps the test log quiet and lets
    // a test compare the message.
    testing::internal::CaptureStdout();
    bool ok = ParseZORAScript(tables_, ZORAScriptLexer, text_.data(), static_cast<int>(text_.size()), &program_, false);
    std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return ok;
  }
  std::vector<std::string> Items() const {
    std::vector<std::string> items;
    for (size_t i = 0; i < program_.instructions().size(); ++i) {
      const zora::ProgramItem item = program_.instructions()[i];
      int32_t v = item.value;
      switch (item.kind) {
        case VAL_INS: items.push_back(kOpNames[v]); break;
        case VAL_STRING: {
          const zora::ScriptText t = program_.texts()[v];
          // Drops one quote at each end; escapes inside the literal stay as written.
          items.push_back("S " + std::string(t.begin + 1, t.end - 1));
          break;
        }
        case VAL_IDENTITY: {
          const zora::ScriptText t = program_.texts()[v];
          items.push_back("I " + std::string(t.begin, t.end));
          break;
        }
        case VAL_INT: items.push_back("N " + std::to_string(v)); break;
        case VAL_FIELD_TYPE: items.push_back("T " + std::to_string(v)); break;
        case VAL_FLAG: items.push_back("F " + std::to_string(v)); break;
        // Matches no expected item, so an item of another kind shows up as a failed comparison.
        default: items.push_back("?");
      }
    }
    return items;
  }
  std::string Joined() const {
    std::string out;
    for (const std::string& item : Items()) out += (out.empty() ? "" : ", ") + item;
    return out;
  }

  static CLRInfos* infos_;
  static const LRTableImage* tables_;
  std::string text_;
  zora::ScriptProgram program_;
};
CLRInfos* ScriptCompileTest::infos_ = nullptr;
const LRTableImage* ScriptCompileTest::tables_ = nullptr;

TEST_F(ScriptCompileTest, StatementForms) {
  struct Case {
    const char* script;
    // A jump's offset is the integer item before it and counts from the jump instruction itself.
    // In the update-where case OP_JUMP_IF_FALSE is item 9, and 9 + 10 = 19 is the final
    // OP_CLEAN_BUFFER; OP_JUMP is item 18, and 18 - 11 = 7 is OP_HAS_ENTITY. The condition's
    // result has no jump of its own: OP_UPDATE_ET_CUR follows it directly.
    const char* items;
  } cases[] = {
      {"create table \"t\";", "S t, OP_MD_CREATE_TABLE"},
      {"create table \"t\" { int a; string[20] b; };",
       "S t, T 3, I a, OP_MD_DEF_FIXED_FIELD, T 7, N 20, I b, OP_MD_DEF_DYNAMIC_FIELD, OP_MD_CREATE_TABLE"},
      {"destroy table \"t\";", "S t, OP_MD_DESTROY_TABLE"},
      {"backup table \"a\" to \"b\";", "S a, S b, OP_MD_BACKUP_TABLE"},
      {"append field from \"t\" { bool x; };",
       "S t, OP_DIRECT_TO_TABLE, T 0, I x, OP_MD_DEF_FIXED_FIELD, OP_MD_APPEND_FIELD"},
      {"insert field from \"t\" { memory[8] m; } before a;",
       "S t, OP_DIRECT_TO_TABLE, T 8, N 8, I m, OP_MD_DEF_DYNAMIC_FIELD, I a, OP_MD_INSERT_FIELD"},
      {"update field from \"t\" a = \"b\";", "S t, OP_DIRECT_TO_TABLE, I a, S b, OP_MD_SET_FIELD_NAME"},
      {"delete field from \"t\" a;", "S t, OP_DIRECT_TO_TABLE, I a, OP_MD_DEL_FIELD"},
      {"add from \"t\" { a = \"1\", b = \"x\" }, { a = \"2\" };",
       "S t, OP_DIRECT_TO_TABLE, I a, S 1, OP_ASS_FIELD, I b, S x, OP_ASS_FIELD, OP_ADD_ENTITY, OP_CLEAN_BUFFER, "
       "I a, S 2, OP_ASS_FIELD, OP_ADD_ENTITY, OP_CLEAN_BUFFER"},
      {"update from \"t\" a = \"5\" at id = 3;",
       "S t, OP_DIRECT_TO_TABLE, I a, S 5, OP_ASS_FIELD, N 3, OP_UPDATE_ET_AT, OP_CLEAN_BUFFER"},
      {"update from \"t\" a = \"5\";",
       "S t, OP_DIRECT_TO_TABLE, I a, S 5, OP_ASS_FIELD, OP_UPDATE_ET_ALL, OP_CLEAN_BUFFER"},
      {"update from \"t\" a = \"5\" where a > 3;;",
       "S t, OP_DIRECT_TO_TABLE, F 0, I a, S 5, OP_ASS_FIELD, OP_FIRST_ENTITY, OP_HAS_ENTITY, N 10, "
       "OP_JUMP_IF_FALSE, F 1, I a, OP_GET_FIELD_VAL, N 3, OP_GREATER, OP_UPDATE_ET_CUR, OP_NEXT_ENTITY, N -11, "
       "OP_JUMP, OP_CLEAN_BUFFER"},
      {"delete from \"t\" at id = 7;", "S t, OP_DIRECT_TO_TABLE, N 7, OP_DEL_ET_AT"},
      // Numbers beyond the 28 bits of a packed item.
      {"delete from \"t\" at id = 2147483647;", "S t, OP_DIRECT_TO_TABLE, N 2147483647, OP_DEL_ET_AT"},
      {"update from \"t\" a = \"5\" at id = 134217728;",
       "S t, OP_DIRECT_TO_TABLE, I a, S 5, OP_ASS_FIELD, N 134217728, OP_UPDATE_ET_AT, OP_CLEAN_BUFFER"},
      {"delete all from \"t\";", "S t, OP_DIRECT_TO_TABLE, OP_DEL_ET_ALL"},
      {"delete from \"t\" where a < 2;;",
       "S t, OP_DIRECT_TO_TABLE, F 2, OP_FIRST_ENTITY, OP_HAS_ENTITY, N 9, OP_JUMP_IF_FALSE, I a, OP_GET_FIELD_VAL, "
       "N 2, OP_LESS, OP_DEL_ET_WHERE, OP_NEXT_ENTITY, N -10, OP_JUMP"},
      {"select * from \"t\";", "S t, OP_DIRECT_TO_TABLE"},
      {"select a, b from \"t\" where a >= 1; save to \"o.txt\";",
       "I a, I b, S t, OP_DIRECT_TO_TABLE, I a, OP_GET_FIELD_VAL, N 1, OP_GREATER_EQUAL, S o.txt, "
       "OP_SAVE_QUERY_RESULT"},
      {"delete from \"t\" where !(a == 1 || b contain \"x\") && c.length != 7;;",
       "S t, OP_DIRECT_TO_TABLE, F 2, OP_FIRST_ENTITY, OP_HAS_ENTITY, N 19, OP_JUMP_IF_FALSE, I a, "
       "OP_GET_FIELD_VAL, N 1, OP_EQUAL, I b, S x, OP_CONTAIN, OP_OR, OP_NOT, I c, OP_LENGTH, N 7, OP_NOT_EQUAL, "
       "OP_AND, OP_DEL_ET_WHERE, OP_NEXT_ENTITY, N -20, OP_JUMP"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Compile(c.script)) << c.script;
    EXPECT_EQ(Joined(), c.items) << c.script;
  }
}

TEST_F(ScriptCompileTest, LongUpdateWhereLoopsJumpToTheRightPlaces) {
  std::string condition = "a == 1";
  // Gives 51 comparisons of four items and 50 OP_OR, 254 items in all, so the exit offset is 260
  // where a single comparison has 10.
  for (int i = 0; i < 50; ++i) condition += " || a == " + std::to_string(i + 2);
  ASSERT_TRUE(Compile("update from \"t\" b = \"x\" where " + condition + ";;"));
  std::vector<std::string> items = Items();
  const zora::ProgramItems& list = program_.instructions();
  // Nine items come before the first jump whatever the condition's length: the table, its opcode,
  // a marker, three for the one assignment, two to start the loop, and the offset. The other jump
  // is followed only by OP_CLEAN_BUFFER.
  size_t jump_if_false = 9, jump = list.size() - 2;
  ASSERT_EQ(items[jump_if_false], "OP_JUMP_IF_FALSE");
  ASSERT_EQ(items[jump], "OP_JUMP");
  EXPECT_EQ(jump_if_false + list[jump_if_false - 1].value, list.size() - 1);  // the OP_CLEAN_BUFFER
  // The negative offset wraps when it is added to a size_t, and the sum wraps back to the right
  // index, 7.
  EXPECT_EQ(items[jump + list[jump - 1].value], "OP_HAS_ENTITY");
}

TEST_F(ScriptCompileTest, FailuresAppendNothing) {
  // Covers wrong keywords, an update-where closed by one ';' instead of two, scripts without a
  // statement, a bare LF between statements, a comment and a string left open, and a negative id.
  // In several of them a complete statement comes before the error, so its items have to be taken
  // back.
  const char* const scripts[] = {
      "CREATE_TABLE \"x\";",
      "delete allx from \"t\";",
      "update from \"t\" a = \"1\" where a == 1;",
      "",
      " /* only a comment */ ",
      "create table \"t\";\ncreate table \"u\";",  // a bare LF
      "create table \"t\"; /* open",
      "create table \"t\"; \"open",
      "delete from \"t\" at id = -5;",
  };
  for (const char* script : scripts) {
    EXPECT_FALSE(Compile(script)) << script;
    EXPECT_TRUE(program_.instructions().empty()) << script;
  }
  std::string printed;
  EXPECT_FALSE(Compile("create table \"t\";\nx", &printed));
  // The comparison is exact, so the message must appear once and with nothing else around it.
  EXPECT_EQ(printed, "lexical error\n");
}

// Statements are compiled as the parse goes, in stretches: a long script
// must still come out as its statements compiled one by one.
TEST_F(ScriptCompileTest, LongScriptsCompileAsTheirStatementsOneByOne) {
  // The statements end in CR LF because the lexer refuses a bare LF. They mix loops, plain
  // instructions and a select, so jumps, texts and select marks are all compared.
  const std::vector<std::string> statements = {
      "update from \"t\" a = \"5\" where a > 3 && b contain \"y\";;\r\n",
      "add from \"t\" { a = \"1\", b = \"x\" };\r\n",
      "select a from \"t\" where a >= 1;;\r\n",
      "delete from \"t\" where a < 2;;\r\n",
  };
  std::string script;
  std::string expected;
  std::vector<size_t> selects;
  size_t items = 0;
  // Makes 1200 statements.
  for (int round = 0; round < 300; ++round) {
    for (const std::string& statement : statements) {
      ASSERT_TRUE(Compile(statement)) << statement;
      for (size_t i = 0; i < program_.instructions().size(); ++i) {
        // Compiled alone, a statement's positions start at 0; adding the items of the statements
        // before it gives the position in the long script.
        if (program_.StartsSelect(i)) selects.push_back(items + i);
      }
      items += program_.instructions().size();
      // Joining the lists is enough because jump offsets are relative and Joined prints a text's
      // content, not its index, which does differ in the long script.
      expected += (expected.empty() ? "" : ", ") + Joined();
      script += statement;
    }
  }
  ASSERT_TRUE(Compile(script));
  EXPECT_EQ(Joined(), expected);
  std::vector<size_t> found;
  for (size_t i = 0; i < program_.instructions().size(); ++i) {
    if (program_.StartsSelect(i)) found.push_back(i);
  }
  // Compares the marks as well, since the printed items do not show where a select starts.
  EXPECT_EQ(found, selects);
}

// The statements before a late error have run their actions already.
TEST_F(ScriptCompileTest, LateFailureLeavesTheProgramAsItWas) {
  // Leaves two items, one text and a select mark at item 1 in the program, which the failing
  // compiles below must not disturb.
  ASSERT_TRUE(Compile("select * from \"s\";"));
  const std::string held = Joined();
  std::string script;
  for (int i = 0; i < 2000; ++i) script += "select * from \"t\"; delete from \"t\" where a < 2;;\r\n";
  // The first tail is a syntax error, the second a string the lexer cannot finish, so both ways of
  // failing are tried after 4000 good statements.
  for (const char* tail : {"delete from;", "\"open"}) {
    const std::string text = script + tail;
    // Calls the parser directly, as Compile would first clear the program and replace `text_`,
    // into which the held text points.
    EXPECT_FALSE(
        ParseZORAScript(tables_, ZORAScriptLexer, text.data(), static_cast<int>(text.size()), &program_, false))
        << tail;
    EXPECT_EQ(Joined(), held) << tail;
    // Checked apart from the items, which would print the same if texts of the failed script were
    // left in the table.
    EXPECT_EQ(program_.texts().size(), 1u) << tail;
    EXPECT_TRUE(program_.StartsSelect(1));
    // A mark left over at 3 would wrongly name an item of a later script as the start of a select.
    EXPECT_FALSE(program_.StartsSelect(3));  // where the script's first select began
  }
}

TEST_F(ScriptCompileTest, LexicalDetailsCompile) {
  // A CR LF may stand inside a statement, and a line comment may end with the script instead of a
  // line break.
  ASSERT_TRUE(Compile("create \r\n table \"t\"; // note"));
  EXPECT_EQ(Joined(), "S t, OP_MD_CREATE_TABLE");
  ASSERT_TRUE(Compile("update field from \"t\" a = \"a\\\"b\";"));
  // The backslash is still there: the compile step keeps the literal as offsets into the script
  // and does not resolve escapes.
  EXPECT_EQ(Items()[3], "S a\\\"b");
  // Far too large for an int32_t; only that it compiles is checked, not the value it gets.
  ASSERT_TRUE(Compile("delete from \"t\" at id = 99999999999999999999999;"));
}

}  // namespace
