/*
 * Runs compiled scripts against an owner that records its calls, then checks those calls, the
 * fonts and colours they carried and the elements the run printed. A run that goes to its end asks
 * the owner for the back buffer, then makes the drawings, then reports done and invalidates; a
 * stopped run lacks the last two. One page can compile and run several times, and the recorded
 * calls then cover the latest run alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/script/render_style_words.h"
#include "render/testing/render_test_page.h"

namespace {

// A one-cell table "t" filling the window, its cell holding `body`.
std::string InCell(const std::string& body) {
  // Rate 1 on both the row and the cell makes the 10 by 10 cell grow to the whole window.
  return "layer = \"L\" : table = \"t\" : { row [0] = {10, 1}; cell [0][0] = {10, 1}, { " + body + " }; };";
}

std::vector<std::string> CallNames(const CRecordingRenderOwner& owner) {
  std::vector<std::string> names;
  for (const auto& call : owner.calls()) names.push_back(call.name);
  return names;
}

TEST(RenderRun, AWholeRunDrawsRecordsAndInvalidates) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(InCell("print(\"a\", onclick=\"go\"); print(rect); print(image, \"p.png\"); print(crlf);")));
  ASSERT_TRUE(page.Run());
  // The line break draws nothing, so there are three drawings but four printed elements.
  EXPECT_EQ(CallNames(page.owner),
            (std::vector<std::string>{"back_buffer", "text", "rectangle", "image", "done", "invalidate"}));
  EXPECT_EQ(page.owner.calls()[0].rect, (RenderRect{0, 0, 300, 200}));
  EXPECT_EQ(page.owner.calls()[3].text, "p.png");
  ASSERT_EQ(page.engine.printed_elements().size(), 4u);
  EXPECT_STREQ(page.engine.printed_elements()[0].onclick, "go");
  EXPECT_FALSE(page.engine.hot_index().Empty());
}

TEST(RenderRun, RenderStatementAndUnknownTableStopTheRun) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(InCell("print(\"a\"); render(\"x\"); print(\"b\");")));
  EXPECT_FALSE(page.Run());
  // What was drawn before the stop stays recorded; the print after it is not reached, and Relayout
  // returns before done and invalidate.
  EXPECT_EQ(CallNames(page.owner), (std::vector<std::string>{"back_buffer", "text"}));
  // ResetStyles emptied the index, and only a finished run marks it for building.
  EXPECT_TRUE(page.engine.hot_index().Empty());

  // A table name the map lacks, as a hand-made entry would give.
  ASSERT_TRUE(page.Compile(InCell("print(\"nope\");")));
  RenderInstructionList& list = page.engine.instructions();
  RenderInstruction name;
  for (const RenderInstruction& entry : list.entries()) {
    // Each match overwrites the one before, so the last string operand in the list is kept.
    if (entry.kind == ins_Oper_String && entry.has_token) name = entry;
  }
  // The name goes in before the opcode, because a handler finds its operands already on the stack.
  list.OperToken(&name.token, ins_Oper_String);
  list.Ins(OP_ENTRY_TABLE);
  EXPECT_FALSE(page.Run());
  EXPECT_EQ(CallNames(page.owner), (std::vector<std::string>{"back_buffer", "text"}));
  EXPECT_TRUE(page.engine.hot_index().Empty());
}

TEST(RenderRun, DuplicateTableKeepsTheFirstDefinition) {
  RenderTestPage page;
  ASSERT_TRUE(
      page.Compile("layer = \"L\" : table = \"t\" : { row [0] = {50}; cell [0][0] = {10}, { print(\"1\"); }; };"
                   " table = \"t\" : { row [0] = {70}; cell [0][0] = {20}, { print(\"2\"); }; };"));
  EXPECT_EQ(page.printed, "table redefine: t\n");
  ASSERT_TRUE(page.Run());
  auto texts = page.owner.CallsNamed("text");
  ASSERT_EQ(texts.size(), 2u);
  // The second body still runs, but its table name leads to the first definition: 10 by 50, not 20
  // by 70.
  EXPECT_EQ(texts[1].rect, (RenderRect{0, 0, 10, 50}));
}

TEST(RenderRun, StylesAndTheirRegistry) {
  const std::string kLongName = "a123456789012345678901234567890123456789";  // 40 bytes
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(
      "layer = \"L\" : table = \"t\" : { row [0] = {10, 1}; cell [0][0] = {10, 1}, {"
      " apply big; print(\"before\"); font = {\"F\", 20} as big; font = {\"G\", 13}; apply big; print(\"after\");"
      " font = {\"H\", 30} as " +
      kLongName + "; font = {\"G\", 13}; apply " + kLongName +
      "; print(\"long\"); color = {text, RGB(9,8,7,6)}; };"
      " cell [0][1] = {10, 1}, { print(\"next\"); }; };"));
  // The second run must give the same result: if `big` were still registered from the first, the
  // early apply would set size 20.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(page.Run());
    auto texts = page.owner.CallsNamed("text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].font_size, 13) << "an APPLY before its registration, run " << run;
    EXPECT_EQ(texts[0].font, "宋体");
    // Font G at 13 is set between the registration and the apply, so 20 can only come from the
    // stored style.
    EXPECT_EQ(texts[1].font_size, 20);
    EXPECT_EQ(texts[1].font, "F");
    EXPECT_EQ(texts[2].font_size, 30);
    // A style set in a cell stays in force in the next one.
    EXPECT_EQ(texts[3].font, "H");
    EXPECT_EQ(texts[3].text_color, 0x060708u);  // alpha 9, red 8, green 7, blue 6
    EXPECT_EQ(texts[3].text_alpha, 9);
  }
}

TEST(RenderRun, ActionsAndBoundsOfTheElements) {
  const std::string kLong(200, 'x');
  RenderTestPage page;
  ASSERT_TRUE(
      page.Compile("layer = \"L\" : table = \"t\" : { row [0] = {10, 1}; cell [0][0] = {100}, {"
                   " element = {\"ELE_ACT_CLICK\"}; print(\"a\", onclick=\"" +
                   kLong +
                   "\", ondclick=\"d\", onclick=\"later\"); print(line, \"l\"); };"
                   " cell [0][1] = {50}, { color = {rect, RGB(0,1,2,3)}; print(rect, onrclick=\"" +
                   kLong + "\"); }; };"));
  ASSERT_TRUE(page.Run());
  const auto& elements = page.engine.printed_elements();
  ASSERT_EQ(elements.size(), 3u);
  // A later action of the same name replaces the earlier one.
  EXPECT_STREQ(elements[0].onclick, "later");
  EXPECT_STREQ(elements[0].ondclick, "d");
  EXPECT_EQ(elements[0].element_style, ELE_ACT_CLICK);
  EXPECT_EQ(elements[0].bounds, (RenderRect{0, 0, 100, 200}));
  EXPECT_EQ(elements[1].bounds, elements[0].bounds) << "a line stores no bounds";
  // The first number of RGB is the alpha; 0 leaves the rectangle unfilled, so the element keeps
  // the bounds of the text in the other cell.
  EXPECT_EQ(elements[2].bounds, elements[0].bounds) << "an unfilled rectangle stores no bounds";
  EXPECT_EQ(std::string(elements[2].onrclick), kLong.substr(0, 127));
  EXPECT_EQ(elements[0].number + 2, elements[2].number);
  EXPECT_EQ(page.owner.CallsNamed("line")[0].text, "l");
}

TEST(RenderRun, PrintWithoutDataPassesAnEmptyText) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile("print(text); print(image); print(line);"));
  ASSERT_TRUE(page.Run());
  ASSERT_EQ(page.owner.calls().size(), 6u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(page.owner.calls()[i].text, "");
  // Outside every table the window is the current rect.
  EXPECT_EQ(page.owner.calls()[1].rect, (RenderRect{0, 0, 300, 200}));
}

// A 20,000-byte string used to reach the drawing whole; texts stop at
// 10,239 bytes and never end in half a double-byte character.
TEST(RenderRun, LongStringTextsAreCutAt10239Bytes) {
  const std::string kWide = "\xd6\xd0";  // one GBK double-byte character
  const struct {
    std::string body;
    std::string drawn;
  } cases[] = {
      {std::string(20000, 'x'), std::string(10239, 'x')},
      {std::string(10239, 'x'), std::string(10239, 'x')},
      {std::string(10238, 'x') + kWide + "y", std::string(10238, 'x')},
      {std::string(10237, 'x') + kWide + "y", std::string(10237, 'x') + kWide},
      {std::string(10238, 'x') + "\\\"z", std::string(10238, 'x') + "\""},  // escapes count as what they give
  };
  // A pair after 10238 bytes would end at 10240 and is dropped whole, leaving 10238; after 10237
  // it ends exactly at 10239 and stays. The escaped quote after 10238 bytes takes two bytes in the
  // script but one in the text, so it fits as the last.
  for (const auto& c : cases) {
    RenderTestPage page;
    ASSERT_TRUE(page.Compile(InCell("print(\"" + c.body + "\");")));
    ASSERT_TRUE(page.Run());
    ASSERT_EQ(page.owner.CallsNamed("text").size(), 1u);
    EXPECT_EQ(page.owner.CallsNamed("text")[0].text, c.drawn) << c.body.size();
  }
}

TEST(RenderRun, EmptyEngineAndMissingOwner) {
  RenderTestPage page;
  EXPECT_FALSE(page.engine.Relayout());
  CRenderScriptEngine orphan;
  testing::internal::CaptureStdout();
  // Without an owner Compile returns before it parses, so not even a parse error is printed; 12 is
  // the length of the text.
  EXPECT_FALSE(orphan.Compile("print(text);", 12));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(page.Compile("print(text)"));
  EXPECT_EQ(page.printed, "parse error\n");
  EXPECT_FALSE(page.engine.Relayout());
}

TEST(RenderRun, DebugSwitchPrintsTheScript) {
  RenderTestPage page;
  page.engine.SetDebug(true);
  ASSERT_TRUE(page.Compile("print(text);"));
  // The echo is the script text followed by one newline, written before parsing.
  EXPECT_EQ(page.printed, "print(text);\n");
}

}  // namespace
