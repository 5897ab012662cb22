// Colours of a CDlgBase dialog and its children, probed on the grabbed
// picture.

#include <gtest/gtest.h>

#include <QImage>

#include "gui/kit/dlg_base.h"
#include "gui/kit/tree_item_attr_table.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using ui::RGB;
using ui::UiItemKind;

constexpr int kColourForm = 9102;
constexpr ui::COLORREF kRed = RGB(255, 0, 0);
constexpr ui::COLORREF kYellow = RGB(250, 240, 20);

class CColourDlg : public CDlgBase {
 public:
  CColourDlg() : CDlgBase(kColourForm, nullptr) {}
  const char* GetDlgClassName() const override { return "CColourDlg"; }
  int GetDlgId() const override { return 98; }
};

QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

// True when some pixel of the rectangle is near `c` (text is antialiased).
bool AnyNear(const QImage& image, const ui::UiRect& r, ui::COLORREF c) {
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - ui::GetRValue(c)) < 40 && std::abs(qGreen(p) - ui::GetGValue(c)) < 40 &&
          std::abs(qBlue(p) - ui::GetBValue(c)) < 40)
        return true;
    }
  }
  return false;
}

TEST(DlgBaseColours, LabelsEditsAndTheDialogTakeTheirEntries) {
  ui::UiForm form{kColourForm, "colours", 200, 100};
  form.items = {
      {1, UiItemKind::kStatic, "x", {8, 8, 96, 24}},
      {2, UiItemKind::kStatic, "WWW", {104, 8, 192, 24}},
      {3, UiItemKind::kStatic, "  x", {8, 40, 96, 56}},
      {4, UiItemKind::kEdit, "", {104, 40, 192, 64}, ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  ui::CUiTestDriver driver;
  CColourDlg dialog;
  ASSERT_TRUE(dialog.Create(nullptr));
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();
  attrs.SetTextColor(dialog.GetDlgItem(2), 0, kRed);
  attrs.SetBkColor(dialog.GetDlgItem(3), 0, kYellow);
  attrs.SetBkColor(dialog.GetDlgItem(4), 0, kYellow);
  dialog.Invalidate();
  driver.Flush();
  const QImage image = ui::CUiTestDriver::Grab(dialog);

  EXPECT_EQ(image.pixel(2, 2), Rgb(kDlgBackground));    // the dialog
  EXPECT_EQ(image.pixel(90, 12), Rgb(kDlgBackground));  // a plain label
  EXPECT_TRUE(AnyNear(image, {104, 8, 192, 24}, kRed));
  EXPECT_EQ(image.pixel(188, 12), Rgb(kDlgBackground));  // same background behind coloured text
  EXPECT_EQ(image.pixel(9, 48), Rgb(kYellow));           // the leading blanks of "  x"
  EXPECT_EQ(image.pixel(90, 48), Rgb(kYellow));
  EXPECT_EQ(image.pixel(180, 52), Rgb(kYellow));  // inside the editable edit
  dialog.DestroyWindow();
}

}  // namespace
