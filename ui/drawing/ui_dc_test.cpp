// GDI drawing on a memory context, checked pixel by pixel.

#include "ui/drawing/ui_dc.h"

#include <gtest/gtest.h>

#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/drawing/ui_pen.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// Draws into memory contexts and reads the pixels back, so GDI's rules on edges, end points and
// corners are checked at exact coordinates. The tests lean on new contexts being white and draw in
// colours that stand out from it. Text is checked by the box around its ink and by measured sizes,
// because glyph shapes depend on the font. Pens, brushes and fonts are selected without being
// owned, so each must live as long as something draws with it.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A positive height bounds the whole cell, ascent and descent together, while a negative one gives
// the pixel size directly. Nine points come to 9 × 96 / 72 = 12 pixels.
TEST(UiFont, Win32HeightsResolveToPixelSizes) {
  CUiFont cell("宋体", 13);
  UiTextMetric metric = cell.Metrics();
  EXPECT_LE(metric.ascent + metric.descent, 13);
  EXPECT_EQ(CUiFont("宋体", -12).PixelSize(), 12);
  EXPECT_EQ(CUiFont::FromPoints("宋体", 9).PixelSize(), 12);
}

TEST(UiFont, CellHeightIsTheLargestThatFits) {
  for (int height : {10, 13, 16, 24}) {
    CUiFont font("宋体", height);
    UiTextMetric fits = font.Metrics();
    EXPECT_LE(fits.height, height) << height;
    // The minus sign asks for an exact pixel size, one above the size chosen. Its cell has to be
    // too high, which proves that no larger step would have fitted.
    UiTextMetric next = CUiFont("宋体", -(font.PixelSize() + 1)).Metrics();
    EXPECT_GT(next.height, height) << height;
  }
}

TEST(UiDc, LinesStopBeforeTheirEndPointInEveryPenStyle) {
  CUiMemDC dc(64, 16);
  struct Case {
    int style;
    std::vector<int> on;   // x offsets that are drawn
    std::vector<int> off;  // x offsets that are not
  };
  // Offsets count from the line's start at x = 10, so 39 is the last pixel and 40 is the end point
  // at x = 50. The dashed cases probe both sides of a change: PS_DASH is on to 17, off from 18 to
  // 23 and on again at 24.
  const Case cases[] = {
      {PS_SOLID, {0, 1, 30, 39}, {40}},
      {PS_DASH, {0, 17, 24}, {18, 23}},
      {PS_DOT, {0, 2, 6}, {3, 5}},
      {PS_DASHDOT, {0, 8, 15, 17}, {9, 14, 18}},
      {PS_DASHDOTDOT, {0, 8, 12, 18}, {9, 11, 15}},
      {PS_ALTERNATE, {0, 2, 38}, {1, 39}},
      {PS_NULL, {}, {0, 10}},
      {PS_INSIDEFRAME, {0, 39}, {40}},
  };
  for (const Case& c : cases) {
    dc.FillSolidRect(UiRect{0, 0, 64, 16}, kWhite);
    // The pen lives for one pass, and the next pass selects its own before drawing a line; the
    // white fill in between uses no pen.
    CUiPen pen(c.style, 1, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(10, 5);
    dc.LineTo(50, 5);
    for (int x : c.on) EXPECT_EQ(dc.GetPixel(10 + x, 5), kRed) << "style " << c.style << " x " << x;
    for (int x : c.off) EXPECT_EQ(dc.GetPixel(10 + x, 5), kWhite) << "style " << c.style << " x " << x;
  }
}

TEST(UiDc, RectangleOutlinesWithThePenAndFillsWithTheBrush) {
  CUiMemDC dc(40, 40);
  CUiPen pen(PS_SOLID, 2, kRed);
  CUiBrush brush(kBlue);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  dc.Rectangle(UiRect{10, 10, 30, 30});
  EXPECT_EQ(dc.GetPixel(10, 10), kRed);
  EXPECT_EQ(dc.GetPixel(11, 11), kRed);
  // Last pixel inside the excluded right and bottom edges; (30, 30) below must stay white.
  EXPECT_EQ(dc.GetPixel(29, 29), kRed);
  EXPECT_EQ(dc.GetPixel(12, 12), kBlue);
  // The outline takes 28 and 29, so 27 is the last pixel of the fill.
  EXPECT_EQ(dc.GetPixel(27, 27), kBlue);
  EXPECT_EQ(dc.GetPixel(30, 30), kWhite);
  EXPECT_EQ(dc.GetPixel(9, 9), kWhite);

  // A hollow brush leaves the inside; a null pen fills one pixel short.
  dc.FillSolidRect(UiRect{0, 0, 40, 40}, kWhite);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(UiRect{10, 10, 30, 30});
  EXPECT_EQ(dc.GetPixel(20, 20), kWhite);
  dc.SelectStockObject(NULL_PEN);
  dc.SelectObject(&brush);
  dc.Rectangle(UiRect{0, 0, 5, 5});
  EXPECT_EQ(dc.GetPixel(3, 3), kBlue);
  EXPECT_EQ(dc.GetPixel(4, 4), kWhite);
}

TEST(UiDc, BrushesFillAndFrameExactly) {
  CUiMemDC dc(20, 20);
  CUiBrush brush(kBlue);
  dc.FillRect(UiRect{2, 2, 8, 8}, &brush);
  EXPECT_EQ(dc.GetPixel(2, 2), kBlue);
  EXPECT_EQ(dc.GetPixel(7, 7), kBlue);
  EXPECT_EQ(dc.GetPixel(8, 8), kWhite);
  dc.FrameRect(UiRect{10, 10, 16, 16}, CUiBrush::Stock(BLACK_BRUSH));
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(12, 12), kWhite);
  // Covers the whole context with the hollow brush; the blue from the first fill has to survive.
  dc.FillRect(UiRect{0, 0, 20, 20}, CUiBrush::Stock(NULL_BRUSH));
  EXPECT_EQ(dc.GetPixel(2, 2), kBlue);
}

TEST(UiDc, NotMixDrawnTwiceRestoresEveryPixel) {
  CUiMemDC dc(60, 40);
  // Every column gets its own colour, so a pixel left inverted or copied from the wrong column
  // shows up. At x = 59 the largest product is 236, which still fits a colour byte.
  for (int x = 0; x < 60; ++x) dc.FillSolidRect(UiRect{x, 0, x + 1, 40}, RGB(x * 4, 255 - x * 4, x * 2));
  CUiMemDC before(60, 40);
  before.BitBlt(0, 0, 60, 40, dc, 0, 0);
  auto draw = [&] {
    dc.SetROP2(R2_NOT);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(UiRect{5, 5, 40, 30});  // a rubber band
    // `dotted` ends with the lambda though it is still selected. The second call selects the stock
    // pen before it draws, so the old pointer is not drawn with.
    CUiPen dotted(PS_DOT, 1, 0);
    dc.SelectObject(&dotted);
    dc.MoveTo(0, 39);
    dc.LineTo(59, 0);
  };
  draw();
  // Column 5 started as (20, 235, 10), and its inverse is (235, 20, 245). A corner covered by two
  // sides would be back at its first colour.
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255 - 20, 20, 255 - 10));  // the corner is inverted once
  // Where the dotted line crosses the band, a pixel is inverted twice in each round, which still
  // comes out even.
  draw();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(dc.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
}

TEST(UiDc, EdgesUseTheSystemColoursRingByRing) {
  CUiMemDC dc(20, 20);
  UiRect r{0, 0, 20, 20};
  dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
  // Two rings on four sides take 2 pixels from each side.
  EXPECT_EQ(r, (UiRect{2, 2, 18, 18}));
  EXPECT_EQ(dc.GetPixel(0, 5), UiSys::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dc.GetPixel(5, 0), UiSys::GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(dc.GetPixel(19, 5), UiSys::GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dc.GetPixel(1, 5), UiSys::GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(dc.GetPixel(18, 5), UiSys::GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(dc.GetPixel(10, 10), UiSys::GetSysColor(COLOR_BTNFACE));
  // Bottom and right win the corners they share with top and left.
  EXPECT_EQ(dc.GetPixel(19, 0), UiSys::GetSysColor(COLOR_BTNHIGHLIGHT));

  UiRect raised{0, 0, 20, 20};
  dc.DrawEdge(&raised, EDGE_RAISED, BF_LEFT | BF_BOTTOM);
  // Without BF_ADJUST the caller's rectangle stays as it was, although the rings were drawn
  // inwards from it.
  EXPECT_EQ(raised, (UiRect{0, 0, 20, 20}));
  EXPECT_EQ(dc.GetPixel(0, 5), UiSys::GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(dc.GetPixel(1, 5), UiSys::GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(dc.GetPixel(5, 19), UiSys::GetSysColor(COLOR_3DDKSHADOW));
  // Row 18 is the inner ring: the outer one took row 19, and the rectangle shrank at the bottom
  // because that side was drawn.
  EXPECT_EQ(dc.GetPixel(5, 18), UiSys::GetSysColor(COLOR_BTNSHADOW));
}

TEST(UiDc, FrameControlsDrawTheirMarks) {
  CUiMemDC dc(40, 20);
  dc.DrawFrameControl(UiRect{0, 0, 13, 13}, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  int ink = 0;
  // The sunken edge takes two pixels on each side of the 13 × 13 box, so columns and rows 2 to 10
  // are the inside.
  for (int y = 2; y < 11; ++y)
    for (int x = 2; x < 11; ++x) ink += dc.GetPixel(x, y) == UiSys::GetSysColor(COLOR_WINDOWTEXT);
  EXPECT_GT(ink, 5);
  dc.DrawFrameControl(UiRect{20, 0, 36, 16}, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
  // The edge leaves {22,2,34,14} with its centre at (28,8); the arrow's size is 12 / 4 = 3 and its
  // first row is 8 - 3 / 2 = 7.
  EXPECT_EQ(dc.GetPixel(28, 7), UiSys::GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(dc.GetPixel(22, 2), UiSys::GetSysColor(COLOR_BTNFACE));
}

// The box of the ink drawn in colour `ink`.
UiRect InkBox(const CUiMemDC& dc, COLORREF ink) {
  // Starts inside out, so the first matching pixel sets all four sides. With no ink it stays that
  // way, with `left` above `right`, and the alignment test's assertion catches it. Pixels must
  // match `ink` exactly, so blended edge pixels do not count.
  UiRect box{dc.Width(), dc.Height(), -1, -1};
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x) {
      if (dc.GetPixel(x, y) != ink) continue;
      box =
          UiRect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    }
  return box;
}

TEST(UiDc, DrawTextLandsInItsBoxForEachAlignment) {
  CUiFont font("宋体", -12, FW_NORMAL, false, false);
  const UiRect box{20, 10, 180, 70};
  struct Case {
    uint32_t format;
    bool left, right, top, bottom;  // which side the ink hugs
  };
  // DT_TOP is 0, so the right-aligned case, which names no vertical alignment, is expected at the
  // top.
  const Case cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, true, false, true, false},
      {DT_RIGHT | DT_SINGLELINE, false, true, true, false},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, false, false, false, false},
      {DT_LEFT | DT_BOTTOM | DT_SINGLELINE, true, false, false, true},
  };
  for (const Case& c : cases) {
    CUiMemDC dc(200, 80);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kRed);
    dc.DrawText("汉字&ab", box, c.format);
    UiRect ink = InkBox(dc, kRed);
    ASSERT_LT(ink.left, ink.right) << c.format;
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_GE(ink.top, box.top);
    EXPECT_LE(ink.bottom, box.bottom);
    int mid_x = (ink.left + ink.right) / 2, mid_y = (ink.top + ink.bottom) / 2;
    EXPECT_EQ(ink.left - box.left < 4, c.left) << c.format;
    EXPECT_EQ(box.right - ink.right < 4, c.right) << c.format;
    EXPECT_EQ(ink.top - box.top < 6, c.top) << c.format;
    EXPECT_EQ(box.bottom - ink.bottom < 6, c.bottom) << c.format;
    if (!c.left && !c.right) {
      // The middle of the box is (20 + 180) / 2 = 100 across and (10 + 70) / 2 = 40 down; the
      // margin of 3 allows for blank space around the glyphs.
      EXPECT_NEAR(mid_x, 100, 3) << c.format;
    }
    if (!c.top && !c.bottom) {
      EXPECT_NEAR(mid_y, 40, 3) << c.format;
    }
  }
}

TEST(UiDc, DrawTextMeasuresClipsAndDrawsAmpersands) {
  CUiMemDC dc(200, 40);
  CUiFont font("宋体", -12, FW_NORMAL, false, false);
  dc.SelectObject(&font);
  // An empty rectangle away from the origin shows that measuring keeps left and top and sets right
  // and bottom from them.
  UiRect calc{10, 5, 10, 5};
  int height = dc.DrawText("a&b", &calc, DT_CALCRECT | DT_SINGLELINE);
  UiPoint extent = dc.GetTextExtent("a&b");
  EXPECT_EQ(calc, (UiRect{10, 5, 10 + extent.x, 5 + extent.y}));
  EXPECT_EQ(height, extent.y);
  EXPECT_GT(extent.x, dc.GetTextExtent("ab").x);  // "&" is a character

  // Clipped to its box unless DT_NOCLIP.
  dc.SetTextColor(kRed);
  dc.SetBkMode(TRANSPARENT);
  dc.DrawText("WWWWWWWW", UiRect{0, 0, 10, 20}, DT_SINGLELINE);
  EXPECT_LE(InkBox(dc, kRed).right, 10);
  dc.DrawText("WWWWWWWW", UiRect{0, 20, 10, 40}, DT_SINGLELINE | DT_NOCLIP);
  // The box covers both lines of text, but the clipped one stopped at 10, so ink beyond that comes
  // from the DT_NOCLIP line.
  EXPECT_GT(InkBox(dc, kRed).right, 10);
}

TEST(UiMemDc, ResizeGivesAWhiteBufferAndBitBltCopies) {
  CUiMemDC back(10, 10);
  back.FillSolidRect(UiRect{0, 0, 10, 10}, kBlue);
  back.Resize(30, 20);
  EXPECT_EQ(back.Width(), 30);
  // The blue drawn before Resize is gone, so the old contents do not carry over.
  EXPECT_EQ(back.GetPixel(5, 5), kWhite);
  back.FillSolidRect(UiRect{10, 10, 12, 12}, kRed);
  CUiMemDC screen(30, 20);
  screen.BitBlt(0, 0, 2, 2, back, 10, 10);
  EXPECT_EQ(screen.GetPixel(1, 1), kRed);
  EXPECT_EQ(screen.GetPixel(2, 2), kWhite);
}

// Buffers of a megabyte and more hold their pixels apart from the toolkit's
// own bitmaps: they start white to the last pixel, keep every line's pixels
// in place and copy out as a small buffer does.
TEST(UiMemDc, LargeBuffersStartWhiteAndDrawAsSmallOnes) {
  // At four bytes a pixel, 513 × 512 is 1,050,624 bytes and 64 × 4097 is 1,048,832, both just
  // above 1,048,576. The sizes also vary from wide to very tall, to catch errors in finding the
  // start of a line.
  const struct { int width, height; } sizes[] = {{570, 700}, {513, 512}, {1201, 1000}, {64, 4097}};
  CUiMemDC reused(1, 1);
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    // `reused` comes into later rounds with red and blue on it, so this checks that Resize whitens
    // a used buffer, while `fresh` checks the constructor.
    reused.Resize(size.width, size.height);
    CUiMemDC fresh(size.width, size.height);
    for (CUiMemDC* dc : {&reused, &fresh}) {
      const int right = size.width - 1, bottom = size.height - 1;
      EXPECT_EQ(dc->GetPixel(0, 0), kWhite);
      EXPECT_EQ(dc->GetPixel(right, bottom), kWhite);
      EXPECT_EQ(dc->GetPixel(right, 0), kWhite);
      // Two by two pixels, in columns right - 2 and right - 1 and the last two rows. The copy
      // below starts at (right - 3, bottom - 2), so they arrive at x 1-2 and y 1-2 with white
      // around them.
      dc->FillSolidRect(UiRect{right - 2, bottom - 1, right, bottom + 1}, kRed);
      dc->FillSolidRect(UiRect{0, 1, 1, 2}, kBlue);
      CUiMemDC corner(4, 3);
      corner.BitBlt(0, 0, 4, 3, *dc, right - 3, bottom - 2);
      for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
          const bool red = y >= 1 && (x == 1 || x == 2);
          EXPECT_EQ(corner.GetPixel(x, y), red ? kRed : kWhite) << x << "," << y;
        }
      }
      // The start of the second line shows whether lines are kept apart: a wrong line length would
      // put the blue pixel elsewhere.
      EXPECT_EQ(dc->GetPixel(0, 1), kBlue);
      EXPECT_EQ(dc->GetPixel(1, 1), kWhite);
      EXPECT_EQ(dc->GetPixel(0, 0), kWhite);
    }
  }
}

}  // namespace
}  // namespace ui
