// The script window under the mouse: hit test, highlight on the overlay,
// cursor, hover and clicks.

#include "render/windows/render_wnd_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/testing/script_window_fixture.h"
#include "render/windows/render_highlight_random.h"
#include "ui/testing/ui_test_mouse.h"

namespace {

using ui::RGB;

std::vector<std::string>& Actions() {
  static std::vector<std::string> actions;
  return actions;
}
void RecordAction(const char* action) { Actions().push_back(action); }

// Two overlapping elements: a green rectangle (0, 0, 200, 200) and, printed
// after it, a blue one (0, 0, 50, 50) in a nested table; both light up.
// Right of x = 200 nothing is printed.
const std::string kTwoRects =
    "layer = \"L\" : table = \"t\" : { row [0] = {200}; cell [0][0] = {200}, {"
    " element = {\"ELE_HOT_TRACK ELE_ACT_CLICK\"}; color = {rect, RGB(255,0,255,0)};"
    " print(rect, onclick=\"under\");"
    " table = \"inner\" : { row [0] = {50}; cell [0][0] = {50}, {"
    " element = {\"ELE_HOT_TRACK ELE_HOT_BORDER ELE_ACT_CLICK\"}; color = {rect, RGB(255,0,0,255)};"
    " print(rect, onclick=\"over\"); }; }; }; };";

// The colours of the next `count` highlights from the generator started at
// `seed` (blue, green and red of three values each); the generator is then
// started at `seed` again.
std::vector<ui::COLORREF> Lights(uint32_t seed, int count) {
  render::ResetHighlightRandom(seed);
  std::vector<ui::COLORREF> lights;
  for (int i = 0; i < count; ++i) {
    const int blue = static_cast<int>(render::NextHighlightRandom() % 256);
    const int green = static_cast<int>(render::NextHighlightRandom() % 256);
    const int red = static_cast<int>(render::NextHighlightRandom() % 256);
    lights.push_back(RGB(red, green, blue));
  }
  render::ResetHighlightRandom(seed);
  return lights;
}

// `light` at alpha 0x50 over `base`.
ui::COLORREF Lit(ui::COLORREF light, ui::COLORREF base) {
  auto mix = [](int over, int under) { return (over * 0x50 + under * (255 - 0x50) + 127) / 255; };
  return RGB(mix(ui::GetRValue(light), ui::GetRValue(base)), mix(ui::GetGValue(light), ui::GetGValue(base)),
             mix(ui::GetBValue(light), ui::GetBValue(base)));
}

bool Near(ui::COLORREF a, ui::COLORREF b) {
  return std::abs(ui::GetRValue(a) - ui::GetRValue(b)) <= 2 && std::abs(ui::GetGValue(a) - ui::GetGValue(b)) <= 2 &&
         std::abs(ui::GetBValue(a) - ui::GetBValue(b)) <= 2;
}

class ScriptMouseTest : public ScriptWindowTest {
 protected:
  ScriptMouseTest() : ScriptWindowTest(RecordAction) {}
  void SetUp() override { Actions().clear(); }
  void Move(int x, int y) { ASSERT_TRUE(driver_.MoveMouse(kId, ui::UiPoint{x, y})); }
  void Click(int x, int y) { ASSERT_TRUE(ui::TestClick(window_, ui::MK_LBUTTON, ui::UiPoint{x, y})); }
};

TEST_F(ScriptMouseTest, TheLaterOfTwoOverlappingElementsIsLitAndClicked) {
  Show(kTwoRects);
  const QImage page = Look();
  const std::vector<ui::COLORREF> lights = Lights(7, 3);

  Move(20, 20);
  const ui::COLORREF lit_over = Lit(lights[0], RGB(0, 0, 255));
  QImage look = Look();
  EXPECT_TRUE(Near(At(look, 20, 20), lit_over)) << std::hex << At(look, 20, 20);
  EXPECT_EQ(At(look, 100, 100), RGB(0, 255, 0)) << "the element below stays as it was";
  EXPECT_GT(ui::GetRValue(At(look, 0, 0)), 200) << "the border of ELE_HOT_BORDER";
  Click(20, 20);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"over"}));

  // Moving inside the element takes no new colour.
  Move(30, 40);
  EXPECT_EQ(Look(), look);

  // The next element takes the next three values; the first is restored
  // before the light of the one below covers it.
  Move(100, 100);
  look = Look();
  const ui::COLORREF light = lights[1];
  EXPECT_TRUE(Near(At(look, 100, 100), Lit(light, RGB(0, 255, 0))));
  EXPECT_TRUE(Near(At(look, 20, 20), Lit(light, RGB(0, 0, 255))));
  EXPECT_EQ(At(look, 0, 0), At(look, 20, 20)) << "the border went with the highlight";
  EXPECT_EQ(At(look, 0, 100), At(look, 100, 100)) << "no border without ELE_HOT_BORDER";
  Click(100, 100);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"over", "under"}));

  Move(20, 20);
  EXPECT_TRUE(Near(Pixel(20, 20), Lit(lights[2], RGB(0, 0, 255))));

  // Empty space restores the element's pixels exactly from the back buffer.
  Move(300, 100);
  EXPECT_EQ(Look(), page);
  Click(300, 100);
  EXPECT_EQ(Actions().size(), 2u);
}

// Each move repaints only the bounds of the element lit and of the one
// restored: the screen must still show what the window draws.
TEST_F(ScriptMouseTest, TheScreenShowsEachHighlightAndEachRestoredElement) {
  Show(kTwoRects);
  const ui::UiPoint path[] = {{20, 20}, {100, 100}, {20, 20}, {300, 100}, {150, 50}};
  for (const ui::UiPoint& p : path) {
    SCOPED_TRACE(p.x);
    Move(p.x, p.y);
    driver_.Flush();
    EXPECT_EQ(ui::CUiTestDriver::Screen(parent_), ui::CUiTestDriver::Grab(parent_));
  }
}

TEST_F(ScriptMouseTest, LeavingTheWindowRepaintsItFromTheBackBuffer) {
  Show(kTwoRects);
  const QImage page = Look();
  Move(100, 100);
  EXPECT_NE(Look(), page);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(driver_.FireHover(window_));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CRenderWndScript::OnMouseHover\n");
  ASSERT_TRUE(ui::TestLeave(window_));
  driver_.Flush();
  EXPECT_EQ(Look(), page);
  // Nothing is hot after leaving: a click does nothing.
  Click(100, 100);
  EXPECT_TRUE(Actions().empty());
}

TEST_F(ScriptMouseTest, BorderWithoutHotTrackDrawsNothingAndCursorFollowsTheStyle) {
  Show(OneRowPage(100,
                  "cell [0][0] = {100}, { element = {\"ELE_HOT_BORDER ELE_HOT_TRACK\"}; print(rect); };"
                  " cell [0][1] = {100}, { element = {\"ELE_HOT_BORDER\"}; print(rect); };"
                  " cell [0][2] = {100}, { element = {\"ELE_ACT_CLICK\"}; print(rect); };"
                  " cell [0][3] = {100}, { element = {\"ELE_ACT_R_DCLICK\"}; print(rect); };"));
  const QImage page = Look();
  const struct {
    int x;
    int cursor;
    bool lit;
  } kCases[] = {
      {50, ui::IDC_ARROW, true}, {150, ui::IDC_ARROW, false}, {250, ui::IDC_HAND, false}, {350, ui::IDC_HAND, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.x);
    Move(c.x, 50);
    EXPECT_EQ(driver_.Cursor(kId), c.cursor);
    EXPECT_EQ(Look() != page, c.lit);
  }
}

// A double click, left or right, acts its click once: the release that ends
// it once acted again, and a double click on a link opened it twice.
TEST_F(ScriptMouseTest, ClicksActOnlyWithTheirStyleBitAndText) {
  Show(OneRowPage(100,
                  "cell [0][0] = {80}, { element = {\"ELE_ACT_CLICK\"}; print(rect, onclick=\"act1\"); };"
                  " cell [0][1] = {80}, { element = {\"ELE_ACT_CLICK\"}; print(rect, onclick=\"\"); };"
                  " cell [0][2] = {80}, { element = {\"ELE_HOT_TRACK\"}; print(rect, onclick=\"nobit\"); };"
                  " cell [0][3] = {80}, { element = {\"ELE_ACT_CLICK ELE_ACT_DCLICK ELE_ACT_R_CLICK\"};"
                  " print(rect, onclick=\"c\", ondclick=\"d\", onrclick=\"r\"); };"
                  " cell [0][4] = {80}, { element = {\"ELE_ACT_R_DCLICK\"}; print(rect, onrclick=\"rd\"); };"));
  const struct {
    int x;
    std::vector<std::string> left, left_double, right, right_double;
  } kCases[] = {
      {40, {"act1"}, {"act1"}, {}, {}},        // a click action only
      {120, {}, {}, {}, {}},                   // an empty action
      {200, {}, {}, {}, {}},                   // an action without its bit
      {280, {"c"}, {"c", "d"}, {"r"}, {"r"}},  // every action
      {360, {}, {}, {}, {}},                   // a right double click has none of its own
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.x);
    const ui::UiPoint p{c.x, 50};
    Move(c.x, 50);
    Actions().clear();
    ASSERT_TRUE(ui::TestClick(window_, ui::MK_LBUTTON, p));
    EXPECT_EQ(Actions(), c.left);
    Actions().clear();
    ASSERT_TRUE(ui::TestDoubleClick(window_, ui::MK_LBUTTON, p));
    EXPECT_EQ(Actions(), c.left_double) << "the release ending a double click acts no more";
    Actions().clear();
    ASSERT_TRUE(ui::TestClick(window_, ui::MK_RBUTTON, p));
    EXPECT_EQ(Actions(), c.right);
    Actions().clear();
    ASSERT_TRUE(ui::TestDoubleClick(window_, ui::MK_RBUTTON, p));
    EXPECT_EQ(Actions(), c.right_double) << "a right double click acts once, at its first release";
  }
}

TEST_F(ScriptMouseTest, AClickAfterARelayoutActsOnNothingUntilTheNextMove) {
  Show(OneRowPage(100, "cell [0][0] = {80}, { element = {\"ELE_ACT_CLICK\"}; print(rect, onclick=\"act1\"); };"));
  Move(40, 50);
  ASSERT_TRUE(window_.GetRenderEngine().Relayout());
  Click(40, 50);
  EXPECT_TRUE(Actions().empty());
  Move(41, 50);
  Click(41, 50);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"act1"}));
}

// A page run again while its window is hidden is drawn at its next paint.
// The mouse may reach the shown window before that paint: the element under
// it is the same one after the paint's run and still acts.
TEST_F(ScriptMouseTest, APageRunWhileHiddenIsDrawnAtItsNextPaintKeepingTheHotElement) {
  Show(OneRowPage(100,
                  "cell [0][0] = {80}, { element = {\"ELE_ACT_CLICK\"}; color = {rect, RGB(255,0,0,255)};"
                  " print(rect, onclick=\"act1\"); };"));
  const QImage page = Look();
  parent_.ShowWindow(ui::SW_HIDE);
  ASSERT_TRUE(window_.GetRenderEngine().Relayout());
  parent_.ShowWindow(ui::SW_SHOW);
  Move(40, 50);
  EXPECT_EQ(Look(), page);
  EXPECT_EQ(Pixel(40, 50), RGB(0, 0, 255));
  Click(40, 50);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"act1"}));
}

// The elements' action texts belong to the engine, which frees them when it
// compiles another script: the hot element must keep its own copies.
TEST_F(ScriptMouseTest, TheHotElementKeepsItsActionWhenTheEngineCompilesAnotherScript) {
  Show(OneRowPage(100, "cell [0][0] = {80}, { element = {\"ELE_ACT_CLICK\"}; print(rect, onclick=\"act1\"); };"));
  Move(40, 50);
  const std::string other = OneRowPage(100, "cell [0][0] = {80}, { print(rect, onclick=\"other\"); };");
  ASSERT_TRUE(window_.GetRenderEngine().Compile(other.data(), static_cast<int>(other.size())));
  Click(40, 50);
  EXPECT_EQ(Actions(), (std::vector<std::string>{"act1"}));
}

TEST_F(ScriptMouseTest, MouseBeforeAnyPageIsIgnored) {
  ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 100, 100}));
  ASSERT_TRUE(window_.Create(&parent_, kId, "", ui::UiRect{0, 0, 100, 100}));
  driver_.SetTarget(&parent_);
  Move(10, 10);
  Click(10, 10);
  EXPECT_TRUE(Actions().empty());
}

class ScriptBoxTest : public ScriptWindowTest {};

TEST_F(ScriptBoxTest, WithoutCallbackTheActionShowsInABox) {
  Show(OneRowPage(100, "cell [0][0] = {80}, { element = {\"ELE_ACT_CLICK\"}; print(rect, onclick=\"act1\"); };"));
  driver_.ExpectMessageBox("act1", ui::IDOK);
  ASSERT_TRUE(driver_.MoveMouse(kId, ui::UiPoint{40, 50}));
  ASSERT_TRUE(ui::TestClick(window_, ui::MK_LBUTTON, ui::UiPoint{40, 50}));
  EXPECT_EQ(driver_.BoxTexts(), (std::vector<std::string>{"act1"}));
}

TEST_F(ScriptBoxTest, AResizeLaysThePageOutAgain) {
  Show(OneRowPage(100, "cell [0][0] = {80, 1}, { print(rect); };"), 200, 100);
  EXPECT_EQ(Elements()[0].bounds, (RenderRect{0, 0, 200, 100}));
  window_.MoveWindow(ui::UiRect{0, 0, 300, 100});
  driver_.Flush();
  ASSERT_EQ(Elements().size(), 1u);
  EXPECT_EQ(Elements()[0].bounds, (RenderRect{0, 0, 300, 100}));
}

}  // namespace
