// The drawings of the script window, read back from its pixels and from the
// bounds its elements recorded.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdlib>

#include "render/testing/script_window_fixture.h"
#include "tools/testing/test_support.h"

namespace {

using ui::RGB;

constexpr ui::COLORREF kWhite = RGB(255, 255, 255);
constexpr ui::COLORREF kBlue = RGB(0, 0, 255);

bool Near(ui::COLORREF a, ui::COLORREF b, int tolerance) {
  return std::abs(ui::GetRValue(a) - ui::GetRValue(b)) <= tolerance &&
         std::abs(ui::GetGValue(a) - ui::GetGValue(b)) <= tolerance &&
         std::abs(ui::GetBValue(a) - ui::GetBValue(b)) <= tolerance;
}

class ScriptDrawTest : public ScriptWindowTest {};

// Cell (1, 1) of a 200 × 200 page is (50, 50, 150, 150).
std::string MiddleCell(const std::string& body) {
  return "layer = \"L\" : table = \"t\" : { row [0] = {50}, {100}; cell [1][0] = {50};"
         " cell [1][1] = {100}, { " +
         body + " }; };";
}

// A page run while its top-level window is hidden is measured without its
// pixels and drawn at its first paint: it must print and paint what a run
// in a shown window does.
TEST_F(ScriptDrawTest, APageRunWhileHiddenPrintsAndPaintsAsARunShown) {
  const std::string script = MiddleCell(
      "color = {rect, RGB(255,0,0,255)}, {text, RGB(255,255,0,0)}; print(rect);"
      " font = {\"Arial\", 12, \"TXT_CENTER TXT_VCENTER TXT_BOUNDER\"}; print(\"middle\");");
  ui::CUiWindow hidden_parent;
  CRenderWndScript hidden(&CImageCache::Instance());
  ASSERT_TRUE(hidden_parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 200, 200}, 0));
  ASSERT_TRUE(hidden.Create(&hidden_parent, kId, "", ui::UiRect{0, 0, 200, 200}));
  ASSERT_TRUE(hidden.GetRenderEngine().Compile(script.data(), static_cast<int>(script.size())));
  ASSERT_TRUE(hidden.GetRenderEngine().Relayout());
  ASSERT_FALSE(hidden_parent.IsWindowVisible());
  const std::vector<PrintedElement> measured = hidden.GetRenderEngine().printed_elements();
  const QImage hidden_look = ui::CUiTestDriver::Grab(hidden);

  Show(script, 200, 200);
  ASSERT_TRUE(parent_.IsWindowVisible());
  ASSERT_EQ(measured.size(), 2u);
  ASSERT_EQ(Elements().size(), measured.size());
  for (size_t i = 0; i < measured.size(); ++i) {
    EXPECT_EQ(measured[i].number, Elements()[i].number);
    EXPECT_EQ(measured[i].bounds, Elements()[i].bounds);
    EXPECT_EQ(measured[i].element_style, Elements()[i].element_style);
  }
  EXPECT_EQ(hidden_look, Look());
  EXPECT_EQ(At(hidden_look, 60, 60), RGB(0, 0, 255));
  // The first paint ran the page again: it still holds the same elements.
  ASSERT_EQ(hidden.GetRenderEngine().printed_elements().size(), measured.size());
  EXPECT_EQ(hidden.GetRenderEngine().printed_elements()[1].bounds, measured[1].bounds);
  hidden.DestroyWindow();
  hidden_parent.DestroyWindow();
}

TEST_F(ScriptDrawTest, FilledRectanglesBlendTheirAlphaOverTheWhiteBuffer) {
  Show(MiddleCell("color = {rect, RGB(255,255,0,0)}; print(rect);"
                  " color = {rect, RGB(128,255,0,0)}; rect = {0, \"000\"}; print(rect);"),
       200, 200);
  ASSERT_EQ(Elements().size(), 2u);
  EXPECT_EQ(Elements()[0].bounds, (RenderRect{50, 50, 150, 150}));
  EXPECT_EQ(Pixel(10, 10), kWhite);
  // The second, half-transparent fill lies over the first: still red.
  EXPECT_EQ(Pixel(100, 100), RGB(255, 0, 0));
}

TEST_F(ScriptDrawTest, HalfTransparentFillOverWhite) {
  Show(MiddleCell("color = {rect, RGB(128,255,0,0)}; print(rect);"), 200, 200);
  // 128/255 of red over white.
  EXPECT_TRUE(Near(Pixel(100, 100), RGB(255, 127, 127), 1)) << std::hex << Pixel(100, 100);
  EXPECT_EQ(Pixel(49, 100), kWhite);
}

TEST_F(ScriptDrawTest, BorderOutlinesTheCellOneShortOfItsRightAndBottom) {
  Show(MiddleCell("color = {rect, RGB(0,0,0,0)}, {rect_border, RGB(255,0,0,255)}; rect = {2, \"000\"};"
                  " print(\"a\"); print(rect);"),
       200, 200);
  ASSERT_EQ(Elements().size(), 2u);
  // Without fill the rectangle keeps the bounds of the text before it.
  EXPECT_EQ(Elements()[1].bounds, Elements()[0].bounds);
  const QImage look = Look();
  // A pen of width 2 centred on x = 50 and x = 149, y = 50 and y = 149.
  for (auto [x, y] : {std::pair{50, 100}, {149, 100}, {100, 149}, {49, 100}, {148, 100}}) {
    EXPECT_EQ(At(look, x, y), kBlue) << x << "," << y;
  }
  EXPECT_EQ(At(look, 100, 100), kWhite);
  EXPECT_EQ(At(look, 151, 100), kWhite);
  EXPECT_EQ(At(look, 100, 151), kWhite);
}

std::string Png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data.toStdString();
}

TEST_F(ScriptDrawTest, PicturesAreFittedPlacedOrStretchedInTheirCell) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "p.png", Png(100, 50)));
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "broken.png", "not a picture"));
  const std::string path = dir / "p.png";
  const struct {
    const char* style;
    int cell_width, cell_height;
    RenderRect bounds;
  } kCases[] = {
      {"", 400, 200, {0, 0, 100, 50}},  // never enlarged
      {"IMG_SCALE_UP IMG_CENTER IMG_VCENTER", 400, 200, {0, 0, 400, 200}},
      {"IMG_SCALE_UP IMG_CENTER IMG_VCENTER", 400, 100, {100, 0, 300, 100}},
      {"IMG_RIGHT IMG_BOTTOM", 400, 200, {300, 150, 400, 200}},
      {"IMG_CENTER", 60, 200, {0, 0, 60, 30}},  // shrunk to the width
      {"IMG_STRETCH", 300, 120, {0, 0, 300, 120}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.style);
    CRenderWndScript window(&CImageCache::Instance());
    ui::CUiWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 400, 200}));
    ASSERT_TRUE(window.Create(&parent, kId, "", ui::UiRect{0, 0, 400, 200}));
    const std::string script =
        OneRowPage(c.cell_height, "cell [0][0] = {" + std::to_string(c.cell_width) + "}, { image = {\"" + c.style +
                                      "\"}; print(image, \"" + path + "\"); };");
    CRenderScriptEngine& engine = window.GetRenderEngine();
    ASSERT_TRUE(engine.Compile(script.data(), static_cast<int>(script.size())));
    ASSERT_TRUE(engine.Relayout());
    ASSERT_EQ(engine.printed_elements().size(), 1u);
    const RenderRect b = engine.printed_elements()[0].bounds;
    EXPECT_EQ(b, c.bounds);
    driver_.Flush();
    const QImage look = ui::CUiTestDriver::Grab(window);
    EXPECT_EQ(At(look, (b.left + b.right) / 2, (b.top + b.bottom) / 2), kBlue);
    if (b.right < 400) {
      EXPECT_EQ(At(look, b.right + 1, b.top), kWhite);
    }
  }
}

TEST_F(ScriptDrawTest, MissingOrUndecodablePictureIsReportedAndKeepsTheBounds) {
  zel_test::TempDir dir;
  ASSERT_TRUE(zel_test::WriteTextFile(dir / "broken.png", "not a picture"));
  const std::string missing = dir / "none.png";
  const std::string broken = dir / "broken.png";
  Show(OneRowPage(100,
                  "cell [0][0] = {60}, { color = {rect, RGB(255,0,255,0)}; print(rect); };"
                  " cell [0][1] = {100}, { print(image, \"" +
                      missing + "\"); print(image, \"" + broken + "\"); };"));
  EXPECT_EQ(printed_, "can't find image " + missing + "\ncan't find image " + broken + "\n");
  ASSERT_EQ(Elements().size(), 3u);
  EXPECT_EQ(Elements()[1].bounds, (RenderRect{0, 0, 60, 100}));
  EXPECT_EQ(Elements()[2].bounds, (RenderRect{0, 0, 60, 100}));
  EXPECT_EQ(Pixel(100, 50), kWhite);
}

TEST_F(ScriptDrawTest, TextWiderThanItsCellIsCutAtTheRightEdge) {
  const std::string kLong = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (const char* style : {"TXT_RIGHT", "TXT_CENTER", "TXT_LEFT"}) {
    SCOPED_TRACE(style);
    CRenderWndScript window(&CImageCache::Instance());
    ui::CUiWindow parent;
    ASSERT_TRUE(parent.Create(nullptr, 0, "", ui::UiRect{0, 0, 400, 200}));
    ASSERT_TRUE(window.Create(&parent, kId, "", ui::UiRect{0, 0, 400, 200}));
    const std::string script = OneRowPage(100, "cell [0][0] = {30}; cell [0][1] = {60}, { font = {\"宋体\", 13, \"" +
                                                   std::string(style) + "\"}; print(\"" + kLong + "\"); };");
    CRenderScriptEngine& engine = window.GetRenderEngine();
    ASSERT_TRUE(engine.Compile(script.data(), static_cast<int>(script.size())));
    ASSERT_TRUE(engine.Relayout());
    ASSERT_EQ(engine.printed_elements().size(), 1u);
    const RenderRect b = engine.printed_elements()[0].bounds;
    EXPECT_EQ(b.left, 30);
    EXPECT_EQ(b.right, 90);
    EXPECT_EQ(b.top, 0);
    EXPECT_GT(b.bottom, 10);
  }
}

// Fault guarded: "支出: 123456789012.00" in a narrower cell wrapped after
// "支出:" and the number went to a second line the cell cut away; a
// one-line text now shows its start and "..." across the cell.
TEST_F(ScriptDrawTest, AOneLineTextWiderThanItsCellShowsItsStartAcrossTheCell) {
  Show(OneRowPage(40,
                  "cell [0][0] = {120}, { font = {\"宋体\", 12, \"TXT_LEFT TXT_VCENTER\"};"
                  " color = {text, RGB(255,0,0,0)}; print(\"支出: 123456789012.00\"); };"));
  ASSERT_EQ(Elements().size(), 1u);
  const RenderRect b = Elements()[0].bounds;
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.right, 120);
  // Ink near the cell's right edge: the digits after "支出:" are drawn.
  const QImage look = Look();
  int ink = 0;
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = 90; x < 120; ++x) ink += At(look, x, y) != kWhite ? 1 : 0;
  }
  EXPECT_GT(ink, 20);
}

TEST_F(ScriptDrawTest, TextIsPlacedByItsStyleAndOutlinedWithBounder) {
  Show(OneRowPage(100,
                  "cell [0][0] = {200}, { color = {rect_border, RGB(255,0,0,255)};"
                  " font = {\"宋体\", 13, \"TXT_RIGHT TXT_BOTTOM TXT_BOUNDER\"}; print(\"i\"); };"
                  " cell [0][1] = {200}, { font = {\"宋体\", 13, \"TXT_CENTER TXT_VCENTER\"}; print(\"ii\"); };"));
  ASSERT_EQ(Elements().size(), 2u);
  const RenderRect right = Elements()[0].bounds;
  // The offsets are truncated: the box ends less than a pixel short.
  EXPECT_NEAR(right.right, 200, 1);
  EXPECT_NEAR(right.bottom, 100, 1);
  EXPECT_GT(right.left, 150);
  EXPECT_EQ(Pixel(right.left, right.top), kBlue);
  const RenderRect centred = Elements()[1].bounds;
  EXPECT_NEAR((centred.left + centred.right) / 2, 300, 1);
  EXPECT_NEAR((centred.top + centred.bottom) / 2, 50, 1);
}

// The back buffer is kept across relayouts of the same size: what the last
// page drew must not show through the next.
TEST_F(ScriptDrawTest, ARelayoutStartsFromWhite) {
  Show(MiddleCell("color = {rect, RGB(255,255,0,0)}; print(rect);"), 200, 200);
  ASSERT_EQ(Pixel(100, 100), RGB(255, 0, 0));
  const std::string empty = MiddleCell("print(crlf);");
  CRenderScriptEngine& engine = window_.GetRenderEngine();
  ASSERT_TRUE(engine.Compile(empty.data(), static_cast<int>(empty.size())));
  ASSERT_TRUE(engine.Relayout());
  driver_.Flush();
  EXPECT_EQ(Pixel(100, 100), kWhite);
}

}  // namespace
