/*
 * Compiles short scripts and compares three things with fixed expectations: the boolean answer,
 * the instruction list rendered as text, and whatever the compiler printed. A single table of
 * cases drives the test. Each script goes through a helper that makes sure the grammar tables
 * exist, runs a fresh lexer result and parser, and captures standard output. The expected strings
 * pin operand order, defaults and clamping, so a change to the instruction format or to the
 * printer shows up here.
 */
#include "render/script/render_compiler.h"

#include <gtest/gtest.h>

#include <string>

#include "render/script/render_grammar.h"
#include "render/testing/instruction_printer.h"

namespace {

struct Compiled {
  bool ok;
  std::string instructions;
  std::string printed;  // standard output of the compile
};

// Parser, lexer result and list are new for each call, so no case can affect the next. The
// capacity check also covers failed parses: there the list must end with no entries and no
// reserved room.
Compiled CompileText(const std::string& text) {
  EXPECT_TRUE(BuildRenderGrammar());
  RenderLexResult result;
  CLRParser parser(RenderGrammarTables(), RenderScriptLex, reinterpret_cast<intptr_t>(&result), false);
  RenderInstructionList out;
  // Capture starts after the grammar is built, so `printed` holds only what the compile itself
  // writes.
  testing::internal::CaptureStdout();
  bool ok = CompileRenderScript(parser, &result, text.data(), static_cast<int>(text.size()), out, false);
  std::string printed = testing::internal::GetCapturedStdout();
  // The list is sized once, to the entry: a regrowth would hold two lists
  // at once and copy every entry (the page of many tables then took twice
  // the memory it needs).
  EXPECT_EQ(out.entries().capacity(), out.entries().size()) << text;
  // String and Identity operands are views into `text`, so the list is turned into a string while
  // `text` is still alive.
  return {ok, PrintInstructions(out, text.data()), printed};
}

// One binding more than kMaxColorBinds. The red values 1 to 13 number the bindings, so the result
// shows which ones were kept.
std::string Thirteen() {
  std::string script = "color = ";
  for (int i = 1; i <= 13; ++i)
    script += (i > 1 ? ", " : "") + std::string("{text, RGB(") + std::to_string(i) + ",0,0)}";
  return script + ";";
}

TEST(RenderCompiler, InstructionListsOfTheStatements) {
  // Row and cell values are written size, grown rate, minimum, maximum, but the records hold the
  // rate last: {10, 2, 5} becomes width 10, min 5, max 0, rate 2. The 9 of row [9] leaves no trace
  // in the list.
  const std::string kTable =
      "FLAG_TABLE_BEG [String \"t\"] ENTRY_TABLE [StyleTable 64] FLAG_ROW_BEG [Row 20,0,0,0] [Row 30,0,0,1] "
      "FLAG_ROW_END FLAG_CELLS_BEG [Int 0] SET_ROW [Int 1] SET_COL [Cell 0,1,10,5,0,2] FLAG_CELLS_END FLAG_TABLE_END";
  // The thirteenth binding is dropped without a message. Red is the low byte of a COLORREF, so
  // RGB(1,0,0) prints as 000001 and the twelfth as 00000C.
  std::string twelve = "[StyleColor 12";
  for (int i = 1; i <= 12; ++i) {
    char bind[24];
    std::snprintf(bind, sizeof(bind), " 64:%06X/100", i);
    twelve += bind;
  }
  twelve += "] UPDATE_STYLE_NOT_POP POP";
  // Some results worth tracing: colour parts keep their low 8 bits, so 256 gives 00 and 300 gives
  // 2C. A 40-character font name is cut to 31, leaving room for the NUL in font[32]. An unknown
  // style word is reported, yet the known ones still count and the compile succeeds. A repeated
  // onclick is emitted twice, in written order.
  struct Case {
    std::string script, instructions, printed;
  } cases[] = {
      {"font = {\"宋体\", 12, \"TXT_CENTER TXT_VCENTER\"};", "[StyleFont 宋体,12,18] UPDATE_STYLE_NOT_POP POP", ""},
      {"color = {text, RGB(255,0,0)}, {rect, RGB(128,0,0,255)};",
       "[StyleColor 2 64:0000FF/100 66:FF0000/128] UPDATE_STYLE_NOT_POP POP", ""},
      {"color = {text, REV_RGB(0,0,0)};", "[StyleColor 1 64:FFFFFF/100] UPDATE_STYLE_NOT_POP POP", ""},
      {"color = {pen, RGB(256,1,0)}, {rect_border, RGB(0,0,300)};",
       "[StyleColor 2 65:000100/100 67:2C0000/100] UPDATE_STYLE_NOT_POP POP", ""},
      {Thirteen(), twelve, ""},
      {"pen = {2, \"PS_DOT PS_DASH\"};", "[StylePen 2,1] UPDATE_STYLE_NOT_POP POP", ""},
      {"element = {\"ELE_HOT_TRACK|ELE_ACT_CLICK,FOO\"};", "[StyleElement 33] UPDATE_STYLE_NOT_POP POP",
       "unknow style: FOO\n"},
      {"image = {\"IMG_SCALE_UP IMG_CENTER\"}; rect = {3, \"000\"};",
       "[StyleImage 66] UPDATE_STYLE_NOT_POP POP [StyleRect 0,3] UPDATE_STYLE_NOT_POP POP", ""},
      {"font = {\"0123456789012345678901234567890123456789\"};",
       "[StyleFont 0123456789012345678901234567890,-1,-1] UPDATE_STYLE_NOT_POP POP", ""},
      {"font = {\"x\"} as big; apply big, small;",
       "[StyleFont x,-1,-1] UPDATE_STYLE_NOT_POP [Identity big] REGISTER_STYLE [Identity big] FUNC_APPLY "
       "[Identity small] FUNC_APPLY",
       ""},
      {"layer = \"L\" : table = \"t\" : { row [9] = {20}, {30, 1}; cell [0][1] = {10, 2, 5}; };", kTable, ""},
      {"layer = \"L\" : table = \"t\", \"TABLE_CENTER|NOPE\" : { print(crlf); row [0] = {1,2,3,4}; cell [0][0] = "
       "{1,2,3,4}, "
       "{ print(rect); }; };",
       "FLAG_TABLE_BEG [String \"t\"] ENTRY_TABLE [StyleTable 2] [Int 5] [Int 4] [String none] FUNC_PRINT "
       "FLAG_ROW_BEG [Row 1,3,4,2] FLAG_ROW_END FLAG_CELLS_BEG [Int 0] SET_ROW [Int 0] SET_COL [Cell 0,0,1,3,4,2] "
       "[Int 5] [Int 2] [String none] FUNC_PRINT FLAG_CELLS_END FLAG_TABLE_END",
       "unknow style: NOPE\n"},
      {"print(text);", "[Int 5] [Int 0] [String none] FUNC_PRINT", ""},
      {"print(\"a\\\"b\\\\\", onclick=\"x\", onrclick=\"r\", onclick=\"y\");",
       "[Int 5] [Int 0] [String \"a\"b\\\"] [Int 6] [String \"x\"] [Int 8] [String \"r\"] [Int 6] [String \"y\"] "
       "FUNC_PRINT",
       ""},
      {"print(image, \"p.png\", ondclick=\"d\");",
       "[Int 5] [Int 1] [String \"p.png\"] [Int 7] [String \"d\"] FUNC_PRINT", ""},
      {"render(\"a\", \"b\"); #include \"x.rs\"", "FUNC_RENDER", ""},
      {"", "", "parse error\n"},
      {"/* only */ // comments\n", "", "parse error\n"},
      {"print(line)", "", "parse error\n"},
      {"table = \"t\" : { row [0] = {1}; cell [0][0] = {1}; };", "", "parse error\n"},
  };
  for (const Case& c : cases) {
    Compiled compiled = CompileText(c.script);
    // Only a parse error means failure; a case that expects an "unknow style" line must still
    // answer true.
    EXPECT_EQ(compiled.ok, c.printed != "parse error\n") << c.script;
    EXPECT_EQ(compiled.instructions, c.instructions) << c.script;
    EXPECT_EQ(compiled.printed, c.printed) << c.script;
  }
}

}  // namespace
