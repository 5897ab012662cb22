// The report grid: columns, rows, cell texts, layout, selection, the click
// wait, and what it draws.

#include "gui/unused/report_grid.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/kit/gui_resources.h"
#include "gui/unused/hover_fill.h"
#include "ui/drawing/ui_image.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_keys.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kGridId = 200;
constexpr int kRowH = 20;
constexpr int kHeaderH = 20;

// Record is a plain function without a context argument, so the events it sees are gathered here.
// SetUp empties the list for each test.
std::vector<int> g_events;

void Record(CReportGrid* /*grid*/, ReportGridCell* /*cell*/, int /*row*/, int /*column*/, int event) {
  g_events.push_back(event);
}

// Makes the press handler public, so a test can send a press with chosen key flags straight to the
// grid.
class TestGrid : public CReportGrid {
 public:
  using CReportGrid::CReportGrid;
  using CReportGrid::OnLButtonDown;
};

// Gives each test a 300 by 200 grid with columns a, b and c, 50 pixels wide each. With a 20-pixel
// header and 20-pixel rows, column k starts at x 50k and row r at y 20 + 20r, so the centre of row
// 1, column 1 is (75, 50). The pixel numbers in the tests follow from this.
class ReportGridTest : public testing::Test {
 protected:
  // Before any grid is made: the grid takes its font and pens at construction.
  static void SetUpTestSuite() { InitGuiResources(); }
  void SetUp() override {
    g_events.clear();
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 640, 400}));
    ASSERT_TRUE(grid_.Create(&host_, kGridId, {0, 0, 300, 200}));
    driver_.SetTarget(&host_);
    for (const char* name : {"a", "b", "c"}) grid_.AddColumn(grid_.GetColumnCount(), name, name, 50, 0, 0);
  }
  void TearDown() override { host_.DestroyWindow(); }
  // The centre of the cell in view coordinates.
  ui::UiPoint Centre(int row, int column) {
    const ReportGridCell* c = grid_.GetCell(row, column);
    // Cell edges are content coordinates, so this is a view position only while the grid is not
    // scrolled.
    return {(c->left + c->right) / 2, (c->top + c->bottom) / 2};
  }
  // Sends only the press. That is enough for selection, which does not wait for the click timer.
  void Click(int row, uint32_t flags) { grid_.OnLButtonDown(ui::MK_LBUTTON | flags, Centre(row, 0)); }

  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
  TestGrid grid_{g_GuiResourcesPtr, kHeaderH, kRowH, nullptr};
};

// Runs small independent cases, each on a fresh grid so that no state passes from one to the next.
// The trace names the case that failed.
TEST_F(ReportGridTest, Cases) {
  const struct {
    const char* name;
    std::function<void(TestGrid&)> run;
  } kCases[] = {
      {"a duplicate column name gives -1 and changes nothing",
       [](TestGrid& g) {
         EXPECT_EQ(g.AddColumn(0, "b", "again", 10, 0, 0), -1);
         EXPECT_EQ(g.GetColumnCount(), 3);
         // The header must be unchanged as well, not only the column count.
         ui::UiHdItem item;
         ASSERT_TRUE(g.GetHeaderCtrl().GetItem(0, &item));
         EXPECT_EQ(item.text, "a");
       }},
      {"no rows give content width 0 and no bar",
       [](TestGrid& g) {
         // The column is three times as wide as the client, but the content width is taken from
         // laid-out cells. Without rows there are none, so it stays 0 and no scroll bar appears.
         g.SetColumnWidth(0, 900);
         EXPECT_EQ(g.GetContentWidth(), 0);
         EXPECT_EQ(g.GetBarFlags(), 0u);
       }},
      {"numbers and times become texts",
       [](TestGrid& g) {
         g.SetRowCount(1);
         EXPECT_TRUE(g.SetCellDouble(0, 0, 2.5, 2));
         EXPECT_STREQ(g.GetCellText(0, 0), "2.50");
         EXPECT_TRUE(g.SetCellInt(0, "b", -7));
         EXPECT_STREQ(g.GetCellText(0, 1), "-7");
         // A time before the epoch is shown as the epoch itself, not as five seconds earlier.
         EXPECT_TRUE(g.SetCellTime(0, 2, -5));
         EXPECT_STREQ(g.GetCellText(0, 2), "1970-01-01 00:00:00");
         EXPECT_FALSE(g.SetCellInt(0, "nope", 1));
       }},
      {"a kind-1 row spans the client width",
       [](TestGrid& g) {
         g.SetRowCount(2);
         g.SetRowKind(1, 1);
         // All cells of the kind-1 row get the same span from 0 to the client width, while row 0
         // keeps its column edges.
         for (int k = 0; k < 3; ++k) {
           EXPECT_EQ(g.GetCell(1, k)->left, 0);
           EXPECT_EQ(g.GetCell(1, k)->right, 300);
         }
         EXPECT_EQ(g.GetCell(0, 1)->left, 50);
       }},
      {"minimum and maximum widths hold across resizes",
       [](TestGrid& g) {
         // The column is 50 wide, so setting the minimum widens it at once, without waiting for a
         // resize.
         g.SetColumnMinWidth("a", 60);
         EXPECT_EQ(g.GetColumnWidth(0), 60);
         // 10 percent of the 300-pixel client is 30.
         g.SetColumnWidthPercent("b", 10);
         EXPECT_EQ(g.GetColumnWidth(1), 30);
         g.SetColumnMaxWidth("b", 40);
         // 10 percent of 600 would be 60, so the maximum of 40 applies.
         g.MoveWindow({0, 0, 600, 200});
         EXPECT_EQ(g.GetColumnWidth(1), 40);
         // 10 percent of 100 is 10, which column b keeps because it has no minimum; column a stays
         // at its minimum of 60.
         g.MoveWindow({0, 0, 100, 200});
         EXPECT_EQ(g.GetColumnWidth(1), 10);
         EXPECT_EQ(g.GetColumnWidth(0), 60);
         ui::UiHdItem item;
         ASSERT_TRUE(g.GetHeaderCtrl().GetItem(0, &item));
         EXPECT_EQ(item.width, 60);
       }},
      {"a column inserted into a grid with rows gives each row a cell",
       [](TestGrid& g) {
         g.SetRowCount(2);
         g.SetCellText(1, "b", "kept");
         // The new column goes in at index 1, so b and its text move to index 2, and b's left edge
         // becomes 50 + 20 = 70.
         ASSERT_EQ(g.AddColumn(1, "n", "new", 20, 1, 0), 1);
         EXPECT_EQ(g.GetCellCount(0), 4);
         EXPECT_STREQ(g.GetCellText(1, 2), "kept");
         EXPECT_EQ(g.GetCell(1, 2)->left, 70);
         // Removing the column takes its cell out of each row, and b's text is back at index 1.
         g.DeleteColumnByName("n");
         EXPECT_EQ(g.GetCellCount(1), 3);
         EXPECT_STREQ(g.GetCellText(1, 1), "kept");
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TestGrid grid(g_GuiResourcesPtr, kHeaderH, kRowH, nullptr);
    ASSERT_TRUE(grid.Create(&host_, kGridId + 1, {0, 0, 300, 200}));
    for (const char* name : {"a", "b", "c"}) grid.AddColumn(grid.GetColumnCount(), name, name, 50, 0, 0);
    c.run(grid);
    // The next case creates its grid on the same host with the same id, so this window is closed
    // first.
    grid.DestroyWindow();
  }
}

// A cell's text wider than its column was once drawn uncut and clipped at
// the cell's edge, so 123456.78 in a 50-pixel column read as another
// number. It ends in "..." after its first digits; a text that fits stays.
TEST_F(ReportGridTest, ATextTooWideForItsCellEndsInDots) {
  grid_.SetRowCount(1);
  grid_.SetCellText(0, 0, "123456.78");
  grid_.SetCellText(0, 1, "9.50");
  // Carries out the pending painting, so that there are painted texts to read.
  driver_.Flush();
  std::vector<std::string> cut, whole;
  for (const auto& painted : ui::CUiTestDriver::PaintedTexts(grid_)) {
    // The column captions are letters, so a leading 1 or 9 picks out just the two cell texts.
    if (painted.text.starts_with("1")) cut.push_back(painted.text);
    if (painted.text.starts_with("9")) whole.push_back(painted.text);
  }
  ASSERT_EQ(cut.size(), 1u);
  // Asks for at least one character before the dots and for the rest to be a true beginning of the
  // number. How many digits fit depends on the font, so no exact text is expected.
  EXPECT_TRUE(cut[0].size() > 3 && cut[0].ends_with("...") &&
              std::string("123456.78").starts_with(cut[0].substr(0, cut[0].size() - 3)))
      << cut[0];
  EXPECT_EQ(whole, std::vector<std::string>{"9.50"});
}

// The header was once drawn by a window of the grid's own whose dividers
// could not be dragged.
TEST_F(ReportGridTest, DraggingAHeaderDividerResizesTheColumnWithinItsLimits) {
  grid_.SetRowCount(2);
  grid_.SetColumnMinWidth("a", 30);
  grid_.SetColumnMaxWidth("a", 90);
  // Full drag: the columns follow the divider before the button is let go.
  ASSERT_TRUE(driver_.Press(CReportGrid::kHeaderId, {50, kHeaderH / 2}));
  ASSERT_TRUE(driver_.MoveMouse(CReportGrid::kHeaderId, {62, kHeaderH / 2}));
  // The divider went from 50 to 62 with the button still down, and column b has already followed
  // it.
  EXPECT_EQ(grid_.GetCell(1, 1)->left, 62);
  // Letting go at the starting position brings the width back to 50, where the drags below begin.
  ASSERT_TRUE(driver_.Release(CReportGrid::kHeaderId, {50, kHeaderH / 2}));
  EXPECT_EQ(grid_.GetColumnWidth(0), 50);
  const struct {
    int dx;
    int width;  // of column a after the drag
  } kDrags[] = {
      {20, 70},   // wider
      {-60, 30},  // 10 would be below the minimum
      {100, 90},  // 130 would be above the maximum
      {-15, 75},
  };
  // Each drag starts from the width the last one left: 50 + 20 = 70, 70 - 60 = 10 raised to 30, 30
  // + 100 = 130 cut to 90, 90 - 15 = 75.
  for (const auto& d : kDrags) {
    SCOPED_TRACE(d.dx);
    ASSERT_TRUE(driver_.DragDivider(CReportGrid::kHeaderId, 0, d.dx));
    EXPECT_EQ(grid_.GetColumnWidth(0), d.width);
    ui::UiHdItem item;
    ASSERT_TRUE(grid_.GetHeaderCtrl().GetItem(0, &item));
    // The header's own item must show the limited width too, or the divider would stand apart from
    // the cells' edges.
    EXPECT_EQ(item.width, d.width);
    for (int row : {0, 1}) {
      EXPECT_EQ(grid_.GetCell(row, 0)->right, d.width);
      EXPECT_EQ(grid_.GetCell(row, 1)->left, d.width);
      EXPECT_EQ(grid_.GetCell(row, 2)->left, d.width + 50);
    }
    int column = -1, row = -1;
    // Column b is 50 wide, so this x lies 5 pixels inside column c. It checks that the hit test
    // index was rebuilt along with the cells.
    grid_.HitTest({d.width + 55, kHeaderH + 5}, &column, &row);
    EXPECT_EQ(column, 2);
  }
  // A hidden column behind the divider stays hidden; the one before it is
  // dragged.
  grid_.ShowColumn(1, false);
  // Column a goes from 75 to 65. With b hidden, c starts right at a's edge and b's zero-width item
  // ends at the same x as a's.
  ASSERT_TRUE(driver_.DragDivider(CReportGrid::kHeaderId, 0, -10));
  EXPECT_EQ(grid_.GetColumnWidth(0), 65);
  EXPECT_EQ(grid_.GetCell(0, 2)->left, 65);
  ui::UiHdItem hidden;
  ASSERT_TRUE(grid_.GetHeaderCtrl().GetItem(1, &hidden));
  EXPECT_EQ(hidden.width, 0);
}

// The presses run in order, and each result depends on the selection and the anchor left by the
// one before. The deletes then check that the list and the row flags move together.
TEST_F(ReportGridTest, SelectionFollowsClicksAndSurvivesDeletes) {
  grid_.SetRowCount(6);
  const struct {
    int row;
    uint32_t flags;
    std::vector<int> selected;
  } kClicks[] = {
      {2, ui::MK_SHIFT, {2}},          // no anchor yet: one row
      {4, ui::MK_SHIFT, {2, 3, 4}},    // from the anchor
      {3, ui::MK_CONTROL, {2, 4}},     // toggles off
      {5, ui::MK_CONTROL, {2, 4, 5}},  // toggles on
  };
  for (const auto& c : kClicks) {
    SCOPED_TRACE(c.row);
    Click(c.row, c.flags);
    EXPECT_EQ(grid_.GetSelectedRows(), c.selected);
  }
  // This y is 145 and the rows end at 140, so no row is hit and the selection stays as it was.
  grid_.OnLButtonDown(ui::MK_LBUTTON, {10, kHeaderH + 6 * kRowH + 5});  // below the last row
  EXPECT_EQ(grid_.GetSelectedRows(), (std::vector<int>{2, 4, 5}));
  // The selected rows 2, 4 and 5 move up by one. The flags are checked as well, since drawing
  // reads them and not the list.
  grid_.DeleteRow(0);
  EXPECT_EQ(grid_.GetSelectedRows(), (std::vector<int>{1, 3, 4}));
  EXPECT_TRUE(grid_.GetRow(1)->flags & ROW_SELECTED);
  EXPECT_FALSE(grid_.GetRow(2)->flags & ROW_SELECTED);
  // Five rows are left, so this removes rows 3 and 4, both selected; only row 1 remains in the
  // list.
  grid_.DeleteRows(3, 5);
  EXPECT_EQ(grid_.GetSelectedRows(), (std::vector<int>{1}));
}

TEST_F(ReportGridTest, ClickWaitTellsClicksFromDoubleClicks) {
  grid_.SetDefaultCallback(Record);
  grid_.SetRowCount(2);
  const ui::UiPoint p = Centre(1, 1);
  // Click events go to the hot cell and not to the point of the press, so the pointer has to be
  // moved there first.
  driver_.MoveMouse(kGridId, p);
  ASSERT_EQ(g_events, (std::vector<int>{RGN_ENTER}));
  g_events.clear();
  // The second press within the wait.
  ASSERT_TRUE(ui::TestDoubleClick(grid_, ui::MK_LBUTTON, p));
  // The timer still fires after the double click but must add no click event.
  driver_.FireTimer(grid_, 0);
  EXPECT_EQ(g_events, (std::vector<int>{RGN_DBLCLK}));
  g_events.clear();
  // The wait ran out between the presses.
  ASSERT_TRUE(ui::TestClick(grid_, ui::MK_LBUTTON, p));
  // Here the timer fires before the second press, so the click is already reported when the double
  // click arrives.
  driver_.FireTimer(grid_, 0);
  ASSERT_TRUE(ui::TestDoubleClick(grid_, ui::MK_LBUTTON, p));
  driver_.FireTimer(grid_, 0);
  EXPECT_EQ(g_events, (std::vector<int>{RGN_CLICK, RGN_DBLCLK}));
}

// Encodes a one-colour picture as PNG in memory, so the test needs no picture file.
std::shared_ptr<const std::vector<char>> SolidPng(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::make_shared<const std::vector<char>>(bytes.begin(), bytes.end());
}

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are carried
// over one by one.
QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

// Checks single pixels of a grabbed picture of the grid: a border, the frame, a selected and an
// unselected row, and the exact area of a scaled picture.
TEST_F(ReportGridTest, DrawsBordersFrameSelectionAndScaledPictures) {
  grid_.SetRowCount(2);
  // Selects row 1, so that row 0 can serve as the plain white row for comparison.
  Click(1, 0);
  ui::CUiImage picture(SolidPng(20, 20, qRgb(255, 0, 0)));
  ASSERT_TRUE(picture.IsValid());
  grid_.SetCellBorders(false, 0, 2);
  grid_.SetCellImage(0, 2, &picture);
  driver_.Flush();
  const QImage shot = ui::CUiTestDriver::Grab(grid_);
  const ReportGridCell* cell = grid_.GetCell(0, 1);
  EXPECT_EQ(shot.pixel(cell->left + 4, cell->top), qRgb(236, 233, 216));
  // The frame is drawn last, so its colour is expected at x 0, where the first cell also begins.
  EXPECT_EQ(shot.pixel(0, kHeaderH + 10), qRgb(127, 157, 185));
  EXPECT_EQ(shot.pixel(Centre(1, 1).x, Centre(1, 1).y), Rgb(ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT)));
  EXPECT_EQ(shot.pixel(Centre(0, 1).x, Centre(0, 1).y), qRgb(255, 255, 255));
  const ReportGridCell* pic = grid_.GetCell(0, 2);
  const QRgb red = qRgb(255, 0, 0);
  // The 20 by 20 picture becomes 10 by 10 in a 20-pixel row, starting 5 pixels below the top. The
  // scan goes 4 pixels past its right edge, so a picture drawn too large fails as well as one
  // drawn too small.
  for (int x = pic->left; x < pic->left + 14; ++x)
    for (int y = pic->top + 1; y < pic->bottom - 1; ++y) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool inside = x < pic->left + 10 && y >= pic->top + 5 && y < pic->top + 15;
      EXPECT_EQ(shot.pixel(x, y) == red, inside);
    }
}

// The wash of a hot cell without a callback was once drawn over the window
// only, so the next repaint lost it.
TEST_F(ReportGridTest, HoverWashIsKeptUntilAnotherCellIsHot) {
  grid_.SetRowCount(2);
  SeedHoverColors(7);
  const ui::COLORREF first = NextHoverColor();
  // Seeding again with the same number repeats the sequence, so the grid's first wash will have
  // the colour just drawn.
  SeedHoverColors(7);
  const auto washed = [](ui::COLORREF c) {
    // Blends the channel over white with an alpha of 0x50 out of 255; the 127 rounds to the
    // nearest value. A channel of 0 becomes 175 and one of 255 stays 255.
    const auto mix = [](int channel) { return (channel * 0x50 + 255 * (255 - 0x50) + 127) / 255; };
    return qRgb(mix(ui::GetRValue(c)), mix(ui::GetGValue(c)), mix(ui::GetBValue(c)));
  };
  // Allows a difference of 2 per channel, since the drawing may round its blend differently.
  const auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
  };
  // The cells have no text, so the pixel at each centre shows only the background and the wash.
  const ui::UiPoint a = Centre(0, 1), b = Centre(1, 2);
  ASSERT_TRUE(driver_.MoveMouse(kGridId, a));
  ui::COLORREF color = 0;
  ASSERT_TRUE(grid_.GetHoverFill(&color));
  EXPECT_EQ(color, first);
  // Forces a full repaint, so the wash is seen only if painting draws it again.
  grid_.Invalidate();
  driver_.Flush();
  QImage shot = ui::CUiTestDriver::Grab(grid_);
  EXPECT_TRUE(near(shot.pixel(a.x, a.y), washed(first))) << std::hex << shot.pixel(a.x, a.y);
  ASSERT_TRUE(driver_.MoveMouse(kGridId, b));
  ASSERT_TRUE(grid_.GetHoverFill(&color));
  driver_.Flush();
  shot = ui::CUiTestDriver::Grab(grid_);
  // The cell left behind must be plain white again, which needs it to be repainted when the hot
  // cell changes.
  EXPECT_EQ(shot.pixel(a.x, a.y), qRgb(255, 255, 255));
  EXPECT_TRUE(near(shot.pixel(b.x, b.y), washed(color)));
  // A cell with a callback gets its events instead of the wash.
  grid_.SetCellCallback(0, "b", Record);
  ASSERT_TRUE(driver_.MoveMouse(kGridId, a));
  EXPECT_FALSE(grid_.GetHoverFill(&color));
  // Only the enter event is recorded: the cell the pointer came from has no callback, so its leave
  // event goes nowhere.
  EXPECT_EQ(g_events, (std::vector<int>{RGN_ENTER}));
}

}  // namespace
