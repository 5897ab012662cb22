// The picture button on a small page, probed on its grabbed picture: where
// the picture and the caption sit, the hover, pressed and disabled looks,
// the tooltip and the clicks.

#include "gui/controls/buttons/gdip_button.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kPageForm = 9341;
constexpr int kPictureId = 1195;
constexpr int kPlainId = 1196;
constexpr int kWidth = 80, kHeight = 24;

// Two buttons of equal size, one above the other; `clicks` keeps the ids in the order their
// notifications arrive.
class CGdipPage : public ui::CUiDialog {
 public:
  CGdipPage() : ui::CUiDialog(kPageForm, nullptr) {
    ui::UiForm form{kPageForm, "gdip", 200, 80};
    form.items = {{kPictureId, ui::UiItemKind::kButton, "up", {8, 8, 8 + kWidth, 8 + kHeight}},
                  {kPlainId, ui::UiItemKind::kButton, "down", {8, 40, 8 + kWidth, 40 + kHeight}}};
    // The form has to be in the catalog before Create is called for its id.
    ui::UiFormCatalog::Add(form);
  }
  CGdipButton picture, plain;
  std::vector<int> clicks;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override {
    dx.Bind(kPictureId, picture);
    dx.Bind(kPlainId, plain);
  }
  bool OnCommand(int id, int code) override {
    if (code == ui::BN_CLICKED) clicks.push_back(id);
    return true;
  }
};

// Columns holding a pixel that differs from the face, in rows 4..h-5.
struct Ink {
  // Both stay -1 when no column holds ink, so a test can tell a blank area from ink at column 0.
  int left = -1, right = -1;
};
// Skipping 4 pixels at the edges keeps the frame out of the result, and `from_x` lets a caller
// start right of the picture. The face is expected to be exactly 240 in each channel.
Ink InkColumns(const QImage& image, int from_x) {
  const QRgb face = qRgb(240, 240, 240);
  Ink ink;
  for (int x = from_x; x < image.width() - 4; ++x)
    for (int y = 4; y < image.height() - 4; ++y)
      if (image.pixel(x, y) != face) {
        if (ink.left < 0) ink.left = x;
        ink.right = x;
      }
  return ink;
}

class GdipButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / ("gdip_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    png_ = (folder_ / "red.png").string();
    ASSERT_TRUE(ui::CUiTestDriver::SavePng(red, png_));
    // Picture and tooltip are set before Create on purpose: this covers the path where the button
    // has no window yet and must keep both.
    ASSERT_TRUE(page_.picture.SetImage(png_.c_str()));
    EXPECT_FALSE(page_.plain.SetImage((folder_ / "missing.png").string().c_str()));
    page_.picture.SetToolTipText("up one");
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override {
    page_.DestroyWindow();
    std::filesystem::remove_all(folder_);
  }
  QImage Grab(CGdipButton& button) {
    // Pending events are handled first, so the grabbed picture shows the latest state.
    driver_.Flush();
    return ui::CUiTestDriver::Grab(button);
  }

  std::filesystem::path folder_;
  std::string png_;
  ui::CUiTestDriver driver_;
  CGdipPage page_;
};

TEST_F(GdipButtonTest, PictureAtTheLeftScaledDownAndCaptionRightOfIt) {
  QImage image = Grab(page_.picture);
  // 32 × 32 scaled to 24 - 8 = 16, from x = 4, centred: rows 4..19.
  EXPECT_EQ(image.pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(19, 19), qRgb(255, 0, 0));
  // Column 20 and row 20 are the first ones past the picture, which covers 4 to 19 both ways.
  EXPECT_NE(image.pixel(20, 12), qRgb(255, 0, 0));
  EXPECT_NE(image.pixel(12, 20), qRgb(255, 0, 0));
  Ink caption = InkColumns(image, 21);
  // The picture ends at 20 and the gap is 4, so no caption ink may come before 24.
  EXPECT_GE(caption.left, 24);
  // A caption centred in the room from 24 to 76 would have its middle at 50, past this limit of
  // 48; one aligned left ends before it.
  EXPECT_LT(caption.right, kWidth / 2 + 8);
}

TEST_F(GdipButtonTest, SmallPictureIsNeverEnlarged) {
  QImage small(8, 8, QImage::Format_ARGB32);
  small.fill(qRgb(0, 0, 255));
  std::string path = (folder_ / "small.png").string();
  ASSERT_TRUE(ui::CUiTestDriver::SavePng(small, path));
  ASSERT_TRUE(page_.picture.SetImage(path.c_str()));
  QImage image = Grab(page_.picture);
  // Drawn at its own 8 x 8: the top is (24 - 8) / 2 = 8 and the columns are 4 to 11.
  EXPECT_EQ(image.pixel(4, 8), qRgb(0, 0, 255));  // rows 8..15
  EXPECT_EQ(image.pixel(11, 15), qRgb(0, 0, 255));
  EXPECT_NE(image.pixel(12, 12), qRgb(0, 0, 255));
  EXPECT_NE(image.pixel(6, 16), qRgb(0, 0, 255));
}

TEST_F(GdipButtonTest, WithoutPictureTheCaptionIsCentred) {
  EXPECT_FALSE(page_.plain.HasImage());
  Ink caption = InkColumns(Grab(page_.plain), 4);
  ASSERT_GE(caption.left, 0);
  // For centred ink the first and last columns mirror each other about the middle of columns 0 to
  // 79, so their sum is near 79; the 3 allows for rounding and uneven glyph edges.
  EXPECT_NEAR(caption.left + caption.right, kWidth - 1, 3);
}

TEST_F(GdipButtonTest, HoverFramesAndPressShiftsByOnePixel) {
  const QRgb highlight = qRgb(51, 153, 255);
  // Column 0 at half height lies on the left side of the highlight frame and away from picture and
  // caption.
  EXPECT_NE(Grab(page_.picture).pixel(0, 12), highlight);
  driver_.MoveMouse(kPictureId, {40, 12});
  EXPECT_EQ(Grab(page_.picture).pixel(0, 12), highlight);

  driver_.Press(kPictureId, {40, 12});
  QImage pressed = Grab(page_.picture);
  // Pressed, the picture covers 5 to 20 instead of 4 to 19: (4, 4) loses its red and (20, 20)
  // gains it.
  EXPECT_EQ(pressed.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_NE(pressed.pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(pressed.pixel(20, 20), qRgb(255, 0, 0));
  driver_.Release(kPictureId, {40, 12});
  EXPECT_EQ(Grab(page_.picture).pixel(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(page_.clicks, std::vector<int>{kPictureId});
}

TEST_F(GdipButtonTest, DisabledShowsGreyHalfPictureAndShadowCaptionAndIgnoresClicks) {
  page_.picture.EnableWindow(false);
  QImage image = Grab(page_.picture);
  // Red's grey (76) halfway to the face (240).
  EXPECT_EQ(image.pixel(10, 10), qRgb(158, 158, 158));
  // Smoothed glyph edges have mixed colours, so one pixel in the full shadow colour is enough.
  bool shadow_caption = false;
  for (int x = 24; x < kWidth - 4; ++x)
    for (int y = 4; y < kHeight - 4; ++y) shadow_caption |= image.pixel(x, y) == qRgb(160, 160, 160);
  EXPECT_TRUE(shadow_caption);
  EXPECT_FALSE(driver_.Click(kPictureId));
  // Checks the programmatic click as well as the mouse click of the line before; neither may reach
  // the page.
  page_.picture.Click();
  EXPECT_TRUE(page_.clicks.empty());

  page_.picture.EnableWindow(true);
  // Red again, so the greying touched the paint buffer and not the shared picture.
  EXPECT_EQ(Grab(page_.picture).pixel(10, 10), qRgb(255, 0, 0));
}

TEST_F(GdipButtonTest, TooltipAndClickNotification) {
  EXPECT_EQ(driver_.ToolTip(kPictureId), "up one");
  // Set with the window already there, unlike the first button's tooltip, which CreateFromItem had
  // to hand over.
  page_.plain.SetToolTipText("later");
  EXPECT_EQ(driver_.ToolTip(kPlainId), "later");
  EXPECT_TRUE(driver_.Click(kPlainId));
  EXPECT_TRUE(driver_.Click(kPictureId));
  EXPECT_EQ(page_.clicks, (std::vector<int>{kPlainId, kPictureId}));
}

}  // namespace

namespace {

// At 16 high these pictures fit a button of 24 or more without scaling, since the button leaves
// its height - 8 for them.
TEST(GdipButtonPictures, TheDialogsPicturesAre16x16Glyphs) {
  const char* names[] = {"__bt_add",   "__bt_modify",   "__bt_delete",     "__arrow_up",   "__arrow_down",
                         "__bt_login", "__bt_register", "__bt_reg_finace", "__bt_try_demo"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    QImage image(QString::fromStdString(std::string(ZEL_SOURCE_DIR "/runtime/files/pic/") + name + ".png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(16, 16));
  }
}

}  // namespace
