// ARGB fills and outlines, strings in points and pictures from bytes.

#include "ui/drawing/ui_graphics.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <limits>

#include "ui/drawing/ui_dc_impl.h"
#include "ui/drawing/ui_image.h"
#include "ui/drawing/ui_mem_dc.h"

namespace ui {
namespace {

// Encodes a plain picture in memory, so the test needs no file. PNG is lossless, so the colour
// reads back exactly.
std::shared_ptr<const std::vector<char>> PngBytes(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::make_shared<const std::vector<char>>(data.begin(), data.end());
}

TEST(UiGraphics, ArgbFillsBlendAndOutlinesCoverTheirEdges) {
  CUiMemDC dc(40, 40);
  CUiGraphics graphics(dc);
  // Only the low 8 bits of the alpha count: 0x150 becomes 0x50.
  EXPECT_EQ(MakeArgb(0x150, RGB(1, 2, 3)), 0x50010203u);
  graphics.FillRectangle(MakeArgb(0x50, RGB(0, 0, 255)), UiRectF{0, 0, 20, 20});
  COLORREF blended = dc.GetPixel(5, 5);
  // Alpha 0x50 is 80 of 255, so blue over white keeps 255 - 80 = 175 of the red while blue stays
  // full. The tolerance allows for rounding in the blend.
  EXPECT_NEAR(GetRValue(blended), 255 - 80, 2);
  EXPECT_EQ(GetBValue(blended), 255);
  EXPECT_EQ(dc.GetPixel(20, 20), RGB(255, 255, 255));

  // An opaque black ground replaces the blend, so the outline and its untouched inside can be told
  // apart.
  graphics.FillRectangle(0xFF000000, UiRectF{0, 0, 40, 40});
  graphics.DrawRectangle(0xFFFF0000, 1, UiRectF{10, 10, 9, 9});
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(255, 0, 0));
  // The right and bottom edges are drawn at 10 + 9 = 19, one pixel further than a fill of the same
  // rectangle would reach.
  EXPECT_EQ(dc.GetPixel(19, 19), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(14, 14), RGB(0, 0, 0));
}

// Opaque fills on whole pixels skip the painter; every other fill goes
// through it. Either way the pixels are the painter's own.
TEST(UiGraphics, OpaqueFillsLeaveThePaintersPixels) {
  constexpr int kWidth = 40, kHeight = 30;
  // Rectangles inside, across and beyond the bitmap's edges, then empty, negative, fractional and
  // huge ones. {-5, -6, 12, 10} is cut to columns 0 to 6 and rows 0 to 3; {41, 0, 5, 5} leaves
  // nothing. The fractional ones and those of 1e10 fail the whole-number check and need the
  // painter.
  const UiRectF cases[] = {
      {0, 0, 40, 30},        {3, 4, 10, 8},        {3, 4, 1, 1},    {3, 4, 7, 2},    {-5, -6, 12, 10},
      {35, 25, 20, 20},      {30, 2, 1e6f, 3},     {41, 0, 5, 5},   {0, 31, 5, 5},   {-20, 0, 10, 5},
      {3, 4, 0, 5},          {3, 4, 5, -3},        {12, 9, -4, -4}, {2.5f, 3, 4, 4}, {2, 3.25f, 4.5f, 4},
      {-1e10f, 0, 2e10f, 5}, {0, 0, 1e10f, 1e10f},
  };
  for (const UiRectF& rect : cases) {
    SCOPED_TRACE(testing::Message() << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height);
    CUiMemDC dc(kWidth, kHeight);
    CUiGraphics graphics(dc);
    graphics.FillRectangle(0xFF204060, rect);

    // The reference starts white like the memory context, and its painter keeps antialiasing off,
    // as a new CUiGraphics does.
    QImage expected(kWidth, kHeight, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.fillRect(QRectF(rect.x, rect.y, rect.width, rect.height), QColor::fromRgba(0xFF204060));
    painter.end();
    // Counting the differences gives one failure per rectangle instead of one per pixel.
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) differing += dc.GetPixel(x, y) != FromQColor(expected.pixelColor(x, y));
    EXPECT_EQ(differing, 0);
  }
}

// A fill given whole numbers writes what the fill of the same numbers as
// floats writes, straight or through the painter, whatever the size.
TEST(UiGraphics, WholeNumberFillsMatchTheFloatFill) {
  constexpr int kWidth = 40, kHeight = 30;
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // 16777216 is the last value the straight path accepts. The wider numbers, and sizes that are
  // not positive, go through the float fill, where kMax itself rounds up to 2147483648.
  const struct {
    int32_t x, y, width, height;
  } kCases[] = {
      {0, 0, 40, 30},
      {3, 4, 10, 8},
      {-5, -6, 12, 10},
      {35, 25, 20, 20},
      {41, 0, 5, 5},
      {3, 4, 0, 5},
      {12, 9, -4, -4},
      {30, 2, kMax, 3},
      {-20000000, 0, 40000000, 5},
      {16777216, 0, -16777200, 5},
      {kMin, kMin, kMax, kMax},
  };
  // The second colour has alpha 0x80, so it is never written straight and covers the blending
  // path.
  for (const ARGB color : {0xFF204060u, 0x80204060u}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(testing::Message() << std::hex << color << std::dec << " " << c.x << "," << c.y << " " << c.width
                                      << "x" << c.height);
      CUiMemDC whole(kWidth, kHeight);
      CUiGraphics(whole).FillRectangle(color, c.x, c.y, c.width, c.height);
      CUiMemDC floats(kWidth, kHeight);
      CUiGraphics(floats).FillRectangle(color, UiRectF{static_cast<float>(c.x), static_cast<float>(c.y),
                                                       static_cast<float>(c.width), static_cast<float>(c.height)});
      // Compares the bitmaps' contents, not the pointers to them.
      EXPECT_EQ(*whole.Impl()->image, *floats.Impl()->image);
    }
  }
}

TEST(UiGraphics, StringsAreSizedInPointsAndStayInTheirBox) {
  CUiMemDC dc(200, 60);
  CUiGraphics graphics(dc);
  UiRectF small = graphics.MeasureString("汉字", UiFontFace{"宋体", 9});
  UiRectF large = graphics.MeasureString("汉字", UiFontFace{"宋体", 18});
  // Glyph widths may round differently at each size, hence the few pixels of tolerance.
  EXPECT_NEAR(large.width, 2 * small.width, 3);
  EXPECT_GE(small.height, 12);
  // An unknown family falls back to sans-serif instead of drawing nothing.
  EXPECT_GT(graphics.MeasureString("ab", UiFontFace{"NoSuchFace", 9}).width, 0);

  // At 96 dpi 12 points are 16 pixels, so three of the twelve characters fit a 50 pixel line. The
  // four lines are taller than the 30 pixel box, which puts both the wrapping and the clipping to
  // work.
  graphics.DrawString("汉字汉字汉字汉字汉字汉字", UiFontFace{"宋体", 12}, UiRectF{10, 10, 50, 30}, 0xFF000000);
  int inside = 0, outside = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      if (dc.GetPixel(x, y) == RGB(255, 255, 255)) continue;
      (x >= 10 && x < 60 && y >= 10 && y < 40 ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

TEST(UiImage, PicturesComeFromBytesAndDrawScaled) {
  auto bytes = PngBytes(10, 5, Qt::red);
  CUiImage image(bytes);
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetWidth(), 10);
  EXPECT_EQ(image.GetHeight(), 5);
  // Equal shared pointers mean the image hands back the very buffer it was given, not a copy.
  EXPECT_EQ(image.Bytes(), bytes);

  CUiMemDC dc(50, 50);
  CUiGraphics graphics(dc);
  EXPECT_TRUE(graphics.DrawImage(image, UiRectF{0, 0, 40, 20}));
  // The 10 × 5 picture is scaled four times each way, so (39, 19) is its last pixel and (40, 20)
  // the first one outside.
  EXPECT_EQ(dc.GetPixel(39, 19), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(40, 20), RGB(255, 255, 255));

  // Two bytes that form no picture leave an invalid image of width 0, which DrawImage turns down
  // before it touches the painter.
  CUiImage broken(std::make_shared<const std::vector<char>>(std::vector<char>{'n', 'o'}));
  EXPECT_FALSE(broken.IsValid());
  EXPECT_EQ(broken.GetWidth(), 0);
  EXPECT_FALSE(graphics.DrawImage(broken, UiRectF{0, 0, 10, 10}));
}

}  // namespace
}  // namespace ui
