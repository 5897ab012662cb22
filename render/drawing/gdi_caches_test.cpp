// The brush, pen and font caches and the picture session.

#include <gtest/gtest.h>

#include <string>

#include "render/drawing/brush_cache.h"
#include "render/drawing/font_cache.h"
#include "render/drawing/gdiplus_session.h"
#include "render/drawing/pen_cache.h"

namespace {

TEST(GdiCaches, OneBrushPerColourKeptInSignedOrder) {
  // The cache lives as long as the process: colours of their own on each run.
  static uint32_t run = 0;
  const uint32_t light = 0xFFFF00u | ++run, high = 0x80000000u | run;
  CBrushCache& cache = CBrushCache::Instance();
  size_t before = cache.Size();
  ui::CUiBrush* white = cache.GetBrush(light);
  EXPECT_EQ(cache.GetBrush(light), white);
  EXPECT_EQ(white->Color(), light);
  // A colour with the top bit sorts first as a signed value and still finds itself.
  ui::CUiBrush* odd = cache.GetBrush(high);
  EXPECT_EQ(cache.GetBrush(high), odd);
  EXPECT_EQ(cache.GetBrush(light), white);
  EXPECT_EQ(cache.Size(), before + 2);
}

TEST(GdiCaches, PensAreKeyedByColourWidthAndStyle) {
  CPenCache& cache = CPenCache::Instance();
  ui::CUiPen* solid = cache.GetPen(0xFF, 1, ui::PS_SOLID);
  EXPECT_EQ(cache.GetPen(0xFF, 1, ui::PS_SOLID), solid);
  EXPECT_NE(cache.GetPen(0xFF, 2, ui::PS_SOLID), solid);
  ui::CUiPen* dot = cache.GetPen(0xFF, 1, ui::PS_DOT);
  EXPECT_NE(dot, solid);
  EXPECT_EQ(dot->Style(), ui::PS_DOT);
  EXPECT_EQ(dot->Color(), 0xFFu);
}

TEST(GdiCaches, FacesEqualInTheirFirst31BytesShareTheFirstFont) {
  CFontCache& cache = CFontCache::Instance();
  std::string stem(31, 'F');
  ui::CUiFont* first = cache.GetFont((stem + "one").c_str(), -12);
  size_t size = cache.Size();
  EXPECT_EQ(cache.GetFont((stem + "two").c_str(), -12), first);
  EXPECT_EQ(cache.Size(), size);
  EXPECT_EQ(first->Face(), stem + "one");
  EXPECT_NE(cache.GetFont((stem + "two").c_str(), 13), first);
  ui::CUiFont* song = cache.GetFont("宋体", -12);
  EXPECT_EQ(song->PixelSize(), 12);
  EXPECT_EQ(song->Weight(), ui::FW_NORMAL);
}

TEST(GdiplusSession, StartsOnceTheApplicationExists) {
  CGdiplusSession session;
  EXPECT_EQ(session.Token(), 0u);
  EXPECT_TRUE(session.Startup());
  EXPECT_NE(session.Token(), 0u);
  EXPECT_TRUE(session.Shutdown());
  EXPECT_EQ(session.Token(), 0u);
}

}  // namespace
