// Where a drop-down hangs from its control within the screen's work area.

#include "ui/windows/ui_drop_down.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(UiPlaceDropDown, StaysWithinTheWorkArea) {
  // Most cases use this area. At its right edge a width of 360 moves left to 1280 - 360 = 920. The
  // anchor below it has 800 - 874 = -74 pixels under it, so the drop-down goes above at 850 - 220
  // = 630 and is then pulled up to 800 - 220 = 580. In the 300 pixel high area, 176 below beats
  // 100 above, so the height is cut from 220 to 176.
  const UiRect kScreen{0, 0, 1280, 800};
  const struct {
    const char* name;
    UiRect anchor;
    int width, height;
    UiRect work;
    UiRect placed;
  } kCases[] = {
      {"room below", {100, 100, 260, 124}, 360, 220, kScreen, {100, 124, 460, 344}},
      {"at the right edge: moved left", {1100, 100, 1260, 124}, 360, 220, kScreen, {920, 124, 1280, 344}},
      {"wider than the screen: as wide", {100, 100, 260, 124}, 1500, 220, kScreen, {0, 124, 1280, 344}},
      {"no room below: above", {100, 700, 260, 724}, 360, 220, kScreen, {100, 480, 460, 700}},
      {"room on neither side: the roomier, cut",
       {100, 100, 260, 124},
       360,
       220,
       {0, 0, 1280, 300},
       {100, 124, 460, 300}},
      {"a panel above the work area", {100, 60, 260, 84}, 360, 220, {0, 40, 1280, 800}, {100, 84, 460, 304}},
      {"an anchor below the work area", {100, 850, 260, 874}, 360, 220, kScreen, {100, 580, 460, 800}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const UiRect placed = UiPlaceDropDown(c.anchor, c.width, c.height, c.work);
    // Edges are compared one by one, so a failure shows which edge is off and by how much.
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.right, c.placed.right);
    EXPECT_EQ(placed.bottom, c.placed.bottom);
  }
}

}  // namespace
}  // namespace ui
