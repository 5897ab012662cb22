// The scroll bar reports the user's requests and leaves the position to its
// owner.

#include "ui/controls/ui_scroll_bar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ui/testing/ui_test_driver.h"

namespace ui {
namespace {

TEST(UiScrollBarTest, AClickBelowTheThumbAsksForAPageAndTheOwnerSetsThePosition) {
  CUiTestDriver driver;
  CUiWindow host;
  ASSERT_TRUE(host.Create(nullptr, 1, "host", {0, 0, 100, 300}));
  CUiScrollBar bar(false);
  ASSERT_TRUE(bar.CreateAsItem(&host, 5, {0, 0, 17, 200}, 0));
  bar.SetScrollRange(0, 100, 30);
  std::vector<std::pair<int, int>> asked;
  bar.SetHandler([&](int code, int thumb) {
    asked.emplace_back(code, thumb);
    bar.SetScrollPos(7);
  });
  driver.SetTarget(&host);
  ASSERT_TRUE(driver.Press(5, {8, 150}));
  driver.Release(5, {8, 150});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.front().first, SB_PAGEDOWN);
  EXPECT_EQ(bar.GetScrollPos(), 7);
  bar.SetScrollPos(50);  // the owner's own moves report nothing
  EXPECT_EQ(asked.size(), 1u);
  host.DestroyWindow();
}

}  // namespace
}  // namespace ui
