// The skin tab strip: its painted tabs, outline and background, and where a
// change of tab goes.

#include "gui/controls/buttons/skin_tab_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "gui/kit/tree_item_attr_table.h"
#include "gui/testing/pixel_count.h"
#include "render/drawing/font_cache.h"
#include "ui/dialogs/ui_ddx.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"

namespace {

using ui::RGB;

constexpr int kForm = 9403;
constexpr int kTab = 1001;

class CTabPage : public ui::CUiDialog {
 public:
  // The form is put in the catalog here, so it is there before SetUp calls Create on the page.
  CTabPage() : ui::CUiDialog(kForm, nullptr) {
    ui::UiForm form{kForm, "tabs", 420, 140};
    form.items = {{kTab, ui::UiItemKind::kTabCtrl, "", {8, 8, 408, 128}, ui::WS_VISIBLE | ui::WS_TABSTOP}};
    ui::UiFormCatalog::Add(form);
  }
  CSkinTabCtrl tab;
  int selchanges = 0;  // TCN_SELCHANGE that reached the page

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(kTab, tab); }
  // Returns false after counting, so the page only observes the notification and does not claim
  // it.
  bool OnNotify(int id, ui::UiNotify& notify) override {
    if (id == kTab && notify.code == ui::TCN_SELCHANGE) ++selchanges;
    return false;
  }
};

// The callback is a plain function pointer that gets only the control, so the count has to be
// global; SetUp clears it for each test.
int g_callbacks = 0;
void CountCallback(CSkinTabCtrl*) { ++g_callbacks; }

class SkinTabTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
    g_callbacks = 0;
  }
  void TearDown() override { page_.DestroyWindow(); }
  // Invalidates first because a change in the attribute table does not pass through the control,
  // and flushes so that the repaint is done before the picture is taken.
  QImage Grab() {
    tab().Invalidate();
    driver_.Flush();
    return ui::CUiTestDriver::Grab(tab());
  }
  // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are moved one
  // by one.
  static QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }
  CSkinTabCtrl& tab() { return page_.tab; }

  ui::CUiTestDriver driver_;
  CTabPage page_;
};

TEST_F(SkinTabTest, SchemesAndTheOutlineOfTheSelectedTab) {
  // Empty captions keep text out of the middle of each tab, where the fill colour is probed.
  for (int i = 0; i < 3; ++i) tab().InsertItem(i, "");
  tab().SetCurSel(1);
  ui::UiRect s, other;
  ASSERT_TRUE(tab().GetItemRect(1, &s));
  const QImage image = Grab();
  const QRgb black = qRgb(0, 0, 0);
  const int mid = (s.left + s.right) / 2;
  EXPECT_EQ(image.pixel(mid, s.bottom / 2), Rgb(RGB(195, 218, 249)));
  for (int i : {0, 2}) {
    ASSERT_TRUE(tab().GetItemRect(i, &other));
    EXPECT_EQ(image.pixel((other.left + other.right) / 2, other.bottom / 2), Rgb(RGB(140, 174, 227))) << i;
  }
  // One point on each stroke: left side, top, right side, then the line two pixels to the left and
  // to the right of the tab.
  const struct {
    int x, y;
  } kBlack[] = {
      {s.left, s.bottom / 2}, {mid, 0}, {s.right, s.bottom / 2}, {s.left - 2, s.bottom}, {s.right + 2, s.bottom}};
  for (const auto& p : kBlack) EXPECT_EQ(image.pixel(p.x, p.y), black) << p.x << "," << p.y;
  EXPECT_NE(image.pixel(mid, s.bottom), black);  // the selected tab is open below
}

TEST_F(SkinTabTest, OnlyABackgroundEntryFillsTheBackground) {
  tab().InsertItem(0, "一");
  const ui::UiRect c = tab().GetClientRect();
  // Near the bottom right corner of the client area, away from the single tab, so the pixel shows
  // background only.
  const int x = c.right - 4, y = c.bottom - 4;
  const QRgb plain = Grab().pixel(x, y);
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();
  // This creates an entry for (control, 0) without a background colour; the pixel must stay as it
  // was.
  attrs.SetTextColor(&tab(), 0, RGB(255, 0, 0));
  EXPECT_EQ(Grab().pixel(x, y), plain);
  attrs.SetBkColor(&tab(), 0, RGB(0, 128, 0));
  EXPECT_EQ(Grab().pixel(x, y), qRgb(0, 128, 0));
  // The table is a single shared instance looked up by control pointer, so an entry left behind
  // could be found by a later control at the same address.
  attrs.RemoveAll(&tab());
}

TEST_F(SkinTabTest, EmptyStripDrawsNoOutline) {
  // With a white background and no tabs, a single outline pixel anywhere would break the scan
  // below.
  CTreeItemAttrTable::Instance().SetBkColor(&tab(), 0, RGB(255, 255, 255));
  const QImage image = Grab();
  EXPECT_EQ(tab().GetCurSel(), -1);
  ui::UiRect c = tab().GetClientRect();
  for (int y = 0; y < c.bottom; ++y)
    for (int x = 0; x < c.right; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  CTreeItemAttrTable::Instance().RemoveAll(&tab());
}

TEST_F(SkinTabTest, LongCaptionDrawsItsFirst254Bytes) {
  std::string caption;
  for (int i = 0; i < 150; ++i) caption += "页";  // 300 bytes
  tab().SetFont("宋体", 13);
  tab().InsertItem(0, caption.c_str());
  tab().InsertItem(1, "b");
  ui::UiRect r;
  ASSERT_TRUE(tab().GetItemRect(1, &r));
  // Here r is still the rectangle of tab 1, so both pictures reach past tab 0 and would also show
  // paint that spilled beyond it.
  ui::CUiMemDC drawn(r.right + 8, 40), expected(r.right + 8, 40);
  tab().DrawTab(drawn, 0);

  ASSERT_TRUE(tab().GetItemRect(0, &r));
  expected.SelectObject(CFontCache::Instance().GetFont("宋体", 13));
  // These are the selected tab's colours: tab 0 is expected to be current after the inserts, with
  // no SetCurSel call.
  expected.FillSolidRect(r, RGB(195, 218, 249));
  expected.SetTextColor(RGB(60, 37, 6));
  expected.SetBkColor(RGB(195, 218, 249));
  // 254 is even, so substr ends after 127 whole characters. DT_END_ELLIPSIS is left out here, so
  // the pictures match only while the cut caption fits the tab and DrawTab has nothing to shorten.
  expected.DrawText(caption.substr(0, 254).c_str(), r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
  EXPECT_EQ(gui_test::CountDiff(drawn, expected, {0, 0, r.right + 8, 40}), 0);
}

TEST_F(SkinTabTest, ACallbackTakesTheChangeFromTheParent) {
  for (int i = 0; i < 3; ++i) tab().InsertItem(i, "页");
  tab().SetSelChangeCallback(CountCallback);
  // The click stands for a user's change of tab; the selection must move even though the parent
  // hears nothing of it.
  ASSERT_TRUE(driver_.ClickTab(kTab, 2));
  EXPECT_EQ(tab().GetCurSel(), 2);
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_EQ(page_.selchanges, 0);

  // Without a callback the next change must reach the page, while the callback count stays at 1.
  tab().SetSelChangeCallback(nullptr);
  ASSERT_TRUE(driver_.ClickTab(kTab, 0));
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_EQ(page_.selchanges, 1);
}

}  // namespace
