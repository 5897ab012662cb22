// Colours a dialog answers for itself and its controls, owner drawing, and
// the golden-image comparison.

#include <gtest/gtest.h>

#include <QImage>

#include "tools/testing/test_support.h"
#include "ui/controls/ui_static.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_sample_forms.h"
#include "ui/testing/ui_test_driver.h"

namespace ui {
namespace {

constexpr COLORREF kDialogBlue = RGB(195, 218, 249);
constexpr int kPaintForm = 9200;

class ColourDialog : public CUiDialog {
 public:
  ColourDialog() : CUiDialog(kPaintForm, nullptr) {}
  // Holds control ids in the order of asking, not kinds; an id may appear more than once.
  std::vector<int> kinds_asked;

 protected:
  // Gives the same background for whichever control it is asked about; only control 13 also gets
  // red text.
  bool OnCtlColor(CUiDC& dc, CUiWindow& control, int /*kind*/, COLORREF* background) override {
    kinds_asked.push_back(control.GetDlgCtrlID());
    if (control.GetDlgCtrlID() == 13) dc.SetTextColor(RGB(255, 0, 0));
    *background = kDialogBlue;
    return true;
  }
  void OnDrawItem(int id, UiDrawItem& item) override {
    if (id == 12) item.dc->FillSolidRect(item.rect, RGB(0, 128, 0));
  }
};

void AddPaintForm() {
  UiForm form{kPaintForm, "颜色", 120, 60};
  form.items = {
      {11, UiItemKind::kStatic, "", {8, 8, 56, 24}},
      {12, UiItemKind::kStatic, "", {64, 8, 112, 24}, WS_VISIBLE | SS_OWNERDRAW},
      {13, UiItemKind::kButton, "", {8, 32, 56, 52}, WS_VISIBLE | BS_AUTOCHECKBOX},
      {IDOK, UiItemKind::kButton, "确定", {64, 32, 112, 52}, WS_VISIBLE | BS_DEFPUSHBUTTON},
  };
  UiFormCatalog::Add(form);
}

// COLORREF keeps red in its low byte and QRgb keeps blue there, so the channels are repacked:
// 0x00F9DAC3 becomes 0xFFC3DAF9.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

TEST(UiPaint, DialogLabelsChecksAndOwnerDrawGetTheirColours) {
  AddPaintForm();
  CUiTestDriver driver;
  ColourDialog dialog;
  // Registered before DoModal, which the handler's click on IDOK ends with that result. The
  // colours are grabbed while the dialog is up.
  driver.ExpectDialog(kPaintForm, [&](CUiDialog&) {
    QImage image = CUiTestDriver::Grab(dialog);
    ASSERT_EQ(image.size(), QSize(120, 60));
    // (2, 2) lies outside every item; the other points fall inside the item rectangles of
    // AddPaintForm, such as (54, 50), two pixels in from the bottom right corner of control 13.
    EXPECT_EQ(image.pixel(2, 2), Rgb(kDialogBlue));        // the dialog
    EXPECT_EQ(image.pixel(50, 20), Rgb(kDialogBlue));      // the label
    EXPECT_EQ(image.pixel(100, 20), Rgb(RGB(0, 128, 0)));  // drawn by the parent
    EXPECT_EQ(image.pixel(54, 50), Rgb(kDialogBlue));      // the check box
    EXPECT_NE(image.pixel(88, 42), Rgb(kDialogBlue));      // a push button is not asked
    driver.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Searched rather than compared as a list, so repeated or reordered questions do not matter.
  for (int id : {11, 13}) {
    EXPECT_NE(std::find(dialog.kinds_asked.begin(), dialog.kinds_asked.end(), id), dialog.kinds_asked.end()) << id;
  }
  EXPECT_EQ(std::find(dialog.kinds_asked.begin(), dialog.kinds_asked.end(), IDOK), dialog.kinds_asked.end());
}

// A window that paints a fixed picture.
class Picture : public CUiWindow {
 protected:
  bool OnEraseBkgnd(CUiDC& dc) override {
    dc.FillSolidRect(GetClientRect(), kDialogBlue);
    return true;
  }
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(UiRect{4, 4, 20, 12}, RGB(255, 0, 0)); }
};

TEST(UiPaint, GrabMatchesTheGoldenImage) {
  Picture picture;
  ASSERT_TRUE(picture.Create(nullptr, 0, "", UiRect{0, 0, 32, 16}));
  QImage image = CUiTestDriver::Grab(picture);
  std::string golden = ZEL_SOURCE_DIR "/ui/testdata/picture.png";
  EXPECT_TRUE(CUiTestDriver::ComparePng(image, golden, 0));
  // A changed pixel beyond the tolerance fails; within it passes.
  zel_test::TempDir dir;
  // Red goes from 195 to 198, a difference of 3, which lies between the two tolerances tried
  // below: 4 accepts it and 2 does not.
  image.setPixel(0, 0, qRgb(GetRValue(kDialogBlue) + 3, GetGValue(kDialogBlue), GetBValue(kDialogBlue)));
  ASSERT_TRUE(CUiTestDriver::SavePng(image, dir / "near.png"));
  EXPECT_TRUE(CUiTestDriver::ComparePng(image, golden, 4));
  EXPECT_FALSE(CUiTestDriver::ComparePng(image, golden, 2));
  // No channel can differ by more than 255, so the false result comes from the missing file and
  // not from a pixel.
  EXPECT_FALSE(CUiTestDriver::ComparePng(image, dir / "missing.png", 255));
}

}  // namespace
}  // namespace ui
