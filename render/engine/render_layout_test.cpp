/*
 * Compiles small table scripts and compares the rectangles the layout gives them, in coordinates
 * that start at the window's top left corner. A successful Compile has already laid the tables
 * out, so TableRect and Cell can be read straight after it; Run is needed only where drawn texts
 * or printed elements matter. A page built without arguments has a 300 by 200 window, the base of
 * many expected numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/testing/render_test_page.h"

namespace {

// One top-level table "t" (header `header`) with the row and cell clauses.
std::string Table(const std::string& header, const std::string& rows, const std::string& cells) {
  // `header` follows the table name directly, so a non-empty one starts with its own comma, and
  // each clause in `cells` ends in its own semicolon.
  return "layer = \"L\" : table = \"t\"" + header + " : { row [0] = " + rows + "; " + cells + " };";
}

// With no style word the table fills the window, so the extra is the window height less the sum of
// the row heights. It is shared by rate over the sum of the rates: two rows of 20 at rate 1 in a
// height of 30 lose 5 each and end at 15 and 30.
TEST(RenderLayout, RowsShareTheRestByGrownRate) {
  struct Case {
    std::string rows;
    int32_t height;  // of the window
    int32_t bottom0, bottom1;
  } cases[] = {
      {"{20}, {30, 1}", 200, 20, 200},           // extra 150 all to the second row
      {"{20}, {30}", 200, 20, 50},               // no rates: the rest stays empty
      {"{10, 1, 50}, {0}", 40, 50, 50},          // 10 + 30, raised to the minimum
      {"{10, 1, 0, 25}, {0}", 40, 25, 25},       // lowered to the maximum
      {"{20, 1}, {20, 1}", 30, 15, 30},          // a shrinking table: extra -10
      {"{10, 2000000000}, {0}", 200, 200, 200},  // the product needs 64 bits
  };
  for (const Case& c : cases) {
    RenderTestPage page({0, 0, 300, c.height});
    ASSERT_TRUE(page.Compile(Table("", c.rows, "cell [0][0] = {10}; cell [1][0] = {10};"))) << c.rows;
    EXPECT_EQ(page.Cell("t", 0, 0), (RenderRect{0, 0, 10, c.bottom0})) << c.rows;
    EXPECT_EQ(page.Cell("t", 1, 0), (RenderRect{0, c.bottom0, 10, c.bottom1})) << c.rows;
  }
}

// A style other than stretch gives the table its natural size, the widest row by the sum of the
// heights. For 100 by 50 in 300 by 200 the free space is 200 and 150, so centring moves it by 100
// and 75. At 400 wide the free width is -100; the offset of -50 is raised to 0 and the right edge
// is cut to 300.
TEST(RenderLayout, TablePlacedByItsStyleWords) {
  struct Case {
    std::string header;
    std::string cells;
    RenderRect rect;
  } cases[] = {
      {", \"TABLE_CENTER TABLE_VCENTER\"", "cell [0][0] = {100};", {100, 75, 200, 125}},
      {", \"TABLE_CENTER TABLE_VCENTER\"", "cell [0][0] = {400};", {0, 75, 300, 125}},
      {", \"TABLE_RIGHT TABLE_BOTTOM\"", "cell [0][0] = {100};", {200, 150, 300, 200}},
      {", \"TABLE_NONE\"", "cell [0][0] = {100};", {0, 0, 100, 50}},  // style 0: top left
      {"", "cell [0][0] = {100};", {0, 0, 300, 200}},                 // style 64 fills
  };
  for (const Case& c : cases) {
    RenderTestPage page;
    ASSERT_TRUE(page.Compile(Table(c.header, "{50}", c.cells))) << c.header;
    EXPECT_EQ(page.TableRect("t"), c.rect) << c.header;
  }
}

// Column numbers only give the order: columns 2 and 5 lie side by side, with no room kept for the
// missing ones.
TEST(RenderLayout, CellsTakeColOrderAndWidthShares) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(Table("", "{50}", "cell [0][5] = {10}; cell [0][2] = {20}; cell [1][0] = {5};")));
  EXPECT_EQ(page.Cell("t", 0, 2), (RenderRect{0, 0, 20, 50}));
  EXPECT_EQ(page.Cell("t", 0, 5), (RenderRect{20, 0, 30, 50}));
  // Row 1 does not exist: its cell has no geometry.
  EXPECT_EQ(page.Cell("t", 1, 0), (RenderRect{-1, -1, -1, -1}));

  ASSERT_TRUE(page.Compile(Table("", "{50}", "cell [0][0] = {10, 1}; cell [0][1] = {10, 3, 0, 100};")));
  // extra 280: 70 and 210, the second cut to 100.
  EXPECT_EQ(page.Cell("t", 0, 0), (RenderRect{0, 0, 80, 50}));
  // The 120 cut from this cell by its maximum is not shared out again: the row ends at 180 and the
  // rest of the window stays empty.
  EXPECT_EQ(page.Cell("t", 0, 1), (RenderRect{80, 0, 180, 50}));
}

TEST(RenderLayout, CellPastTheRowsDrawsNothing) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(Table("", "{50}", "cell [3][0] = {10}, { print(\"x\"); };")));
  ASSERT_TRUE(page.Run());
  EXPECT_TRUE(page.owner.CallsNamed("text").empty());
  EXPECT_TRUE(page.engine.printed_elements().empty());
}

TEST(RenderLayout, NestedTableHandsTheEnclosingCellBack) {
  RenderTestPage page;
  ASSERT_TRUE(page.Compile(
      "layer = \"L\" : table = \"outer\" : { row [0] = {100};"
      " cell [0][0] = {100}, { table = \"inner\" : { row [0] = {10}; cell [0][0] = {10}, { print(\"in\"); }; }; };"
      " cell [0][1] = {50}, { print(\"out\"); }; };"));
  EXPECT_EQ(page.TableRect("inner"), (RenderRect{0, 0, 100, 100}));
  ASSERT_TRUE(page.Run());
  auto texts = page.owner.CallsNamed("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].rect, (RenderRect{0, 0, 10, 10}));
  EXPECT_EQ(texts[1].text, "out");
  EXPECT_EQ(texts[1].rect, (RenderRect{100, 0, 150, 100}));
}

TEST(RenderLayout, ParentLoopsAndMissingParentCellsEndClean) {
  // The inner table is defined first and keeps the name: its parent is itself.
  RenderTestPage page;
  ASSERT_TRUE(
      page.Compile("layer = \"L\" : table = \"a\" : { row [0] = {100}; cell [0][0] = {100}, {"
                   " table = \"a\" : { row [0] = {10}; cell [0][0] = {10}, { print(\"in\"); }; }; }; };"));
  EXPECT_EQ(page.printed, "table redefine: a\n");
  // LayoutTable meets the table itself as its parent at chain index 0, so the cycle starts there
  // and the table takes the window instead of a parent cell.
  EXPECT_EQ(page.TableRect("a"), (RenderRect{0, 0, 300, 200}));
  EXPECT_TRUE(page.Run());

  // The parent's only cell is (0,0); a table in cell (2,0), a row that does
  // not exist, gets an empty rect and draws nothing.
  ASSERT_TRUE(page.Compile(
      "layer = \"L\" : table = \"p\" : { row [0] = {100}; cell [0][0] = {100};"
      " cell [2][0] = {100}, { table = \"c\" : { row [0] = {10}; cell [0][0] = {10}, { print(\"in\"); }; }; }; };"));
  // The search for (2,0) runs past the parent's only geometry, (0,0), and gives the empty
  // rectangle; PlaceTable then returns before placing rows, which is why the cell below has no
  // geometry.
  EXPECT_EQ(page.TableRect("c"), RenderRect());
  EXPECT_TRUE(page.Cell("c", 0, 0) == (RenderRect{-1, -1, -1, -1}));
  ASSERT_TRUE(page.Run());
  EXPECT_TRUE(page.owner.CallsNamed("text").empty());
}

TEST(RenderLayout, TablesKnowTheirParentCells) {
  RenderTestPage page;
  ASSERT_TRUE(
      page.Compile("layer = \"L\" : table = \"p\" : { row [0] = {100}, {100};"
                   " cell [0][0] = {100}, { table = \"a\" : { row [0] = {10}; cell [0][0] = {10}, {"
                   "   table = \"deep\" : { row [0] = {5}; cell [0][0] = {5}; }; }; }; };"
                   " cell [0][1] = {100}, { print(\"x\"); };"
                   " cell [1][1] = {100}, { table = \"b\" : { row [0] = {10}; cell [0][0] = {10}; }; }; };"
                   "layer = \"M\" : table = \"q\" : { row [0] = {10}; cell [0][0] = {10}; };"));
  struct Expected {
    const char* name;
    const char* parent;
    int32_t row, col;
  } expected[] = {{"p", "", 0, 0}, {"a", "p", 0, 0}, {"deep", "a", 0, 0}, {"b", "p", 1, 1}, {"q", "", 0, 0}};
  ASSERT_EQ(page.engine.tables().size(), std::size(expected));
  for (const Expected& e : expected) {
    const RenderTableDef& table = page.engine.tables().at(e.name);
    EXPECT_STREQ(table.parent_name, e.parent) << e.name;
    EXPECT_EQ(table.parent_row, e.row) << e.name;
    EXPECT_EQ(table.parent_col, e.col) << e.name;
  }
  EXPECT_EQ(page.TableRect("b"), (RenderRect{0, 100, 100, 200}));  // the row's only cell
  EXPECT_EQ(page.TableRect("deep"), (RenderRect{0, 0, 10, 10}));
  // Only the run's own instructions stay: no table, row or cell markers.
  for (const RenderInstruction& entry : page.engine.instructions().entries()) {
    // The run pushes each entry that is not an opcode on its operand stack, so a row or cell
    // definition left in the list would end up among the operands.
    EXPECT_NE(entry.kind, ins_Oper_Row);
    EXPECT_NE(entry.kind, ins_Oper_Cell);
    if (entry.kind == ins_Opcode) {
      EXPECT_TRUE(entry.value != OP_FLAG_TABLE_BEG && entry.value != OP_FLAG_TABLE_END &&
                  entry.value != OP_FLAG_ROW_BEG && entry.value != OP_FLAG_ROW_END &&
                  entry.value != OP_FLAG_CELLS_BEG && entry.value != OP_FLAG_CELLS_END)
          << entry.value;
    }
  }
  ASSERT_TRUE(page.Run());
  ASSERT_EQ(page.owner.CallsNamed("text").size(), 1u);
  EXPECT_EQ(page.owner.CallsNamed("text")[0].rect, (RenderRect{100, 0, 200, 100}));

  // "a" inside "b" inside "a": the inner "a" keeps the name, so each is the
  // other's parent; both are placed in the window.
  ASSERT_TRUE(
      page.Compile("layer = \"L\" : table = \"a\" : { row [0] = {100}; cell [0][0] = {100}, {"
                   " table = \"b\" : { row [0] = {50}; cell [0][0] = {50}, {"
                   "  table = \"a\" : { row [0] = {10}; cell [0][0] = {10}; }; }; }; }; };"));
  EXPECT_EQ(page.TableRect("a"), (RenderRect{0, 0, 300, 200}));
  EXPECT_EQ(page.TableRect("b"), (RenderRect{0, 0, 300, 200}));
  EXPECT_TRUE(page.Run());
}

TEST(RenderLayout, HugeSizesClampToThe32BitRange) {
  RenderTestPage page({0, 0, 300, 200});
  ASSERT_TRUE(page.Compile(Table("", "{2000000000, 2000000000}, {2000000000, 2000000000}",
                                 "cell [0][0] = {2000000000, 2000000000}; cell [0][1] = {2000000000, 2000000000};"
                                 " cell [1][0] = {10}, { print(\"x\"); };")));
  ASSERT_TRUE(page.Run());
  // Each row height of 2000000000 takes half of an extra of 200 - 4000000000 and comes to 100; the
  // product, near -8 × 10^18, still fits 64 bits. The two cells of row 0 likewise come to 150
  // each, so this one runs from 150 to 300, though the test asks only that its edges are in order.
  RenderRect second = page.Cell("t", 0, 1);
  EXPECT_LE(second.left, second.right);

  // Regression: an owner wider and taller than 2^31 overflowed its width.
  RenderTestPage wide({INT32_MIN, -10, INT32_MAX, INT32_MAX});
  ASSERT_TRUE(wide.Compile(Table(", \"TABLE_STRETCH\"", "{10, 1}", "cell [0][0] = {10, 1};")));
  // The true width is 4294967295 and the true height 2147483657; both are clamped to INT32_MAX.
  EXPECT_EQ(wide.engine.context().window_rect, (RenderRect{0, 0, INT32_MAX, INT32_MAX}));
  ASSERT_TRUE(wide.Run());
}

TEST(RenderLayout, FitToWindowFollowsTheOwner) {
  RenderTestPage page({10, 20, 110, 70});
  ASSERT_TRUE(page.Compile(Table("", "{10, 1}", "cell [0][0] = {10, 1};")));
  EXPECT_EQ(page.engine.context().window_rect, (RenderRect{0, 0, 100, 50}));
  EXPECT_EQ(page.Cell("t", 0, 0), (RenderRect{0, 0, 100, 50}));
  page.owner.SetRect({0, 0, 40, 30});
  // No new compile is needed: FitToWindow first clears each table's laid-out mark and geometry,
  // since LayoutTable returns at once for a marked table.
  ASSERT_TRUE(page.engine.FitToWindow());
  EXPECT_EQ(page.Cell("t", 0, 0), (RenderRect{0, 0, 40, 30}));
}

}  // namespace
