// The PNG button tints its picture while the mouse is over it.

#include "gui/unused/png_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"

namespace {

constexpr int kButtonId = 400;

class PngButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("png_button_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    // Plain white makes the expected colours easy to work out and the same at every pixel, however
    // the picture is stretched.
    QImage white(8, 8, QImage::Format_ARGB32);
    white.fill(qRgb(255, 255, 255));
    ASSERT_TRUE(white.save(QString::fromStdString((dir_ / "white.png").string()), "PNG"));
    ASSERT_TRUE(host_.Create(nullptr, 1, "host", {0, 0, 200, 100}));
    driver_.SetTarget(&host_);
  }
  void TearDown() override {
    host_.DestroyWindow();
    std::filesystem::remove_all(dir_);
  }
  // Flushes first so that a pending repaint is done before the pixel is read. The button is 40 by
  // 20, so (20, 10) is its middle.
  QRgb Centre(CPngButton& button) {
    driver_.Flush();
    return ui::CUiTestDriver::Grab(button).pixel(20, 10);
  }

  std::filesystem::path dir_;
  ui::CUiTestDriver driver_;
  ui::CUiWindow host_;
};

TEST_F(PngButtonTest, EnteringTintsOnceAndLeavingRestores) {
  CPngButton button((dir_ / "white.png").string());
  ASSERT_TRUE(button.Create(&host_, kButtonId, "", {10, 10, 50, 30}));
  EXPECT_EQ(Centre(button), qRgb(255, 255, 255));
  // The second move, one pixel on, must give the same colour: the tint may not build up.
  for (int move = 0; move < 2; ++move) {
    driver_.MoveMouse(kButtonId, {20 + move, 10});
    const QRgb tinted = Centre(button);
    EXPECT_EQ(qRed(tinted), 255);
    // White under the tint gives 255 * 225 / 255 + 128 * 30 / 255, about 240; the margin of 1
    // allows for rounding.
    EXPECT_NEAR(qGreen(tinted), 240, 1);
    EXPECT_NEAR(qBlue(tinted), 240, 1);
  }
  ASSERT_TRUE(ui::TestLeave(button));
  EXPECT_FALSE(button.IsHovering());
  EXPECT_EQ(Centre(button), qRgb(255, 255, 255));
}

TEST_F(PngButtonTest, AMissingPictureLeavesTheBackground) {
  CPngButton button((dir_ / "missing.png").string());
  ASSERT_TRUE(button.Create(&host_, kButtonId, "", {10, 10, 50, 30}));
  // With no picture, the erase colour is all that shows.
  EXPECT_EQ(Centre(button), qRgb(195, 218, 249));
}

}  // namespace
