// The standard look of controls drawn into a memory context.

#include <gtest/gtest.h>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_tab_ctrl.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace ui {
namespace {

// Opens modal dialogs built from forms and draws their controls into white memory contexts with
// DefaultPaint, then counts pixels to show that a look was drawn. Each test adds its form to the
// catalogue, hands the driver a callback and then calls DoModal, so the checks run while the
// dialog is open. The callback must end the dialog, or DoModal would not come back. Looks are
// compared by counts above a threshold instead of exact images.
constexpr int kDefaultPaintForm = 9471;

// Walks the size of `a`, so both contexts should have the same size. A pixel counts once however
// far apart its two colours are.
int Differing(const CUiMemDC& a, const CUiMemDC& b) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
  return count;
}

// Relies on a new memory context being white, so the comparison with an untouched one counts the
// pixels that were drawn on.
int NotWhite(const CUiMemDC& dc) {
  CUiMemDC white(dc.Width(), dc.Height());
  return Differing(dc, white);
}

// A window of ours that would paint red if its OnPaint ran.
class RedWindow : public CUiWindow {
 protected:
  // Red can reach the context only by way of this handler, which makes a red pixel the sign that
  // DefaultPaint ran OnPaint.
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(GetClientRect(), RGB(255, 0, 0)); }
};

TEST(UiDefaultPaint, ControlsDrawTheirStandardLookIntoAnyContext) {
  UiForm form{kDefaultPaintForm, "默认", 160, 80};
  form.items = {
      {11, UiItemKind::kButton, "", {8, 8, 28, 28}, WS_VISIBLE | BS_AUTOCHECKBOX},
      {IDOK, UiItemKind::kButton, "确定", {40, 8, 120, 32}, WS_VISIBLE | BS_DEFPUSHBUTTON},
  };
  UiFormCatalog::Add(form);
  CUiTestDriver driver;
  CUiDialog dialog(kDefaultPaintForm, nullptr);
  driver.ExpectDialog(kDefaultPaintForm, [&](CUiDialog&) {
    auto* check = static_cast<CUiButton*>(dialog.GetDlgItem(11));
    // The sizes match the items' rectangles in the form: 28 - 8 = 20 each way for the check box,
    // 120 - 40 = 80 by 32 - 8 = 24 for the button.
    CUiMemDC unchecked(20, 20), checked(20, 20), button(80, 24);
    check->DefaultPaint(unchecked);
    check->SetCheck(BST_CHECKED);
    check->DefaultPaint(checked);
    EXPECT_GT(NotWhite(unchecked), 20);           // the box
    EXPECT_GT(Differing(unchecked, checked), 5);  // the tick
    dialog.GetDlgItem(IDOK)->DefaultPaint(button);
    EXPECT_GT(NotWhite(button), 100);

    RedWindow own;
    // The window is a child of the open dialog, so it has a real widget; without one DefaultPaint
    // returns before drawing and the colour check would prove nothing.
    ASSERT_TRUE(own.Create(&dialog, 12, "", UiRect{0, 40, 20, 60}));
    CUiMemDC plain(20, 20);
    own.DefaultPaint(plain);
    EXPECT_NE(plain.GetPixel(10, 10), RGB(255, 0, 0));
    // `own` is local to this callback, so its window goes before the callback returns and before
    // the dialog closes.
    own.DestroyWindow();
    driver.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

// Non-white pixels of `dc` inside `r`.
int InkIn(const CUiMemDC& dc, const UiRect& r) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += dc.GetPixel(x, y) != RGB(255, 255, 255);
  return count;
}

// What `window` draws of itself into a fresh context of its size.
std::unique_ptr<CUiMemDC> LookOf(CUiWindow& window) {
  // The context takes the client size, so item rectangles in client coordinates can be looked up
  // in it directly.
  UiRect r = window.GetClientRect();
  auto dc = std::make_unique<CUiMemDC>(r.Width(), r.Height());
  window.DefaultPaint(*dc);
  return dc;
}

TEST(UiDefaultPaint, FormsDeclareTheLargerControlsThatDrawTheirLookAnywhere) {
  constexpr int kForm = 9473;
  UiForm form{kForm, "控件", 400, 300};
  form.items = {
      {21, UiItemKind::kComboBox, "", {8, 8, 128, 32}, WS_VISIBLE | CBS_DROPDOWNLIST},
      {22, UiItemKind::kDateTime, "", {136, 8, 296, 32}},
      {23, UiItemKind::kTabCtrl, "", {8, 40, 200, 140}},
      {24, UiItemKind::kListView, "", {208, 40, 392, 140}, uint32_t{WS_VISIBLE} | LVS_REPORT},
      {25, UiItemKind::kTreeView, "", {8, 148, 200, 292}},
  };
  UiFormCatalog::Add(form);
  CUiTestDriver driver;
  CUiDialog dialog(kForm, nullptr);
  driver.ExpectDialog(kForm, [&](CUiDialog&) {
    // A dynamic_cast gives null when the form made another class for the item, so the assertion
    // below also checks the kind of each control.
    auto* combo = dynamic_cast<CUiComboBox*>(dialog.GetDlgItem(21));
    auto* picker = dynamic_cast<CUiDateTime*>(dialog.GetDlgItem(22));
    auto* tab = dynamic_cast<CUiTabCtrl*>(dialog.GetDlgItem(23));
    auto* list = dynamic_cast<CUiListView*>(dialog.GetDlgItem(24));
    auto* tree = dynamic_cast<CUiTreeView*>(dialog.GetDlgItem(25));
    ASSERT_TRUE(combo && picker && tab && list && tree);

    // The text in the field of a combo box and of a picker is part of the look.
    combo->AddString("甲乙丙");
    combo->AddString("WWWWWW");
    combo->SetCurSel(0);
    auto first = LookOf(*combo);
    combo->SetCurSel(1);
    EXPECT_GT(Differing(*first, *LookOf(*combo)), 20);
    // The format is set before the first picture, so the two pictures differ by the date and not
    // by the format.
    picker->SetFormat("yyy-MM-dd");
    picker->SetTime(0);
    auto epoch = LookOf(*picker);
    // 40 × 365 = 14600 days in seconds, far enough that the date in the field changes.
    picker->SetTime(int64_t{40} * 86400 * 365);
    EXPECT_GT(Differing(*epoch, *LookOf(*picker)), 20);

    // Tabs along the top; the pages below are windows that paint themselves.
    CUiWindow page;
    ASSERT_TRUE(page.Create(tab, 30, "", UiRect{4, 28, 188, 96}));
    // Taken after the page exists, so the page is there in both pictures and the difference comes
    // from the two tabs.
    auto bare = LookOf(*tab);
    tab->InsertItem(0, "账户");
    tab->InsertItem(1, "人员");
    auto tabs = LookOf(*tab);
    EXPECT_GT(Differing(*bare, *tabs), 40);
    UiRect second;
    ASSERT_TRUE(tab->GetItemRect(1, &second));
    // Looks inside the second tab's own rectangle, so ink from the first tab cannot satisfy it.
    EXPECT_GT(InkIn(*tabs, second), 10);

    // Rows with their text.
    list->InsertColumn(0, "名称", LVCFMT_LEFT, 120);
    list->InsertItem(0, "现金");
    UiRect cell;
    ASSERT_TRUE(list->GetSubItemRect(0, 0, LVIR_LABEL, &cell));
    EXPECT_GT(InkIn(*LookOf(*list), cell), 10);
    HTREEITEM root = tree->InsertItem("收入类别");
    UiRect label;
    ASSERT_TRUE(tree->GetItemRect(root, &label, true));
    EXPECT_GT(InkIn(*LookOf(*tree), label), 10);
    page.DestroyWindow();
    // This form has no OK button to click, so the callback ends the dialog itself with the value
    // DoModal is expected to answer.
    dialog.EndDialog(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
}  // namespace ui
