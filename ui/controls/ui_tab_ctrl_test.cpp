/*
 * Runs a real tab control inside a small parent window and checks selection, item editing, hosted
 * pages, owner drawing and the sunken edge. Make builds the parent, then the control, then three
 * tabs, and a test calls it first with the window style it needs. Clicks go through the test
 * driver and pass the control's OnReflect before the parent's OnNotify; both sides keep records,
 * so a test can tell which one saw a change. Drawing is checked on grabbed images, pixel by pixel.
 */
#include "ui/controls/ui_tab_ctrl.h"

#include <gtest/gtest.h>

#include <vector>

#include "ui/drawing/ui_dc.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// The driver addresses the control by this id, and the parent records only the notifications that
// carry it.
constexpr int kTab = 1237;

// Stands in for a dialog that owns the tabs: it logs notification codes and draw requests in the
// order they arrive.
class TabParent : public CUiWindow {
 public:
  std::vector<int> codes;
  std::vector<UiDrawItem> drawn;

 protected:
  bool OnNotify(int id, UiNotify& notify) override {
    if (id == kTab) codes.push_back(notify.code);
    return true;
  }
  void OnDrawItem(int, UiDrawItem& item) override {
    drawn.push_back(item);
    // The selected fill is the colour the owner-draw test looks for in the middle of tab 1. No
    // text is drawn over it, so that pixel stays plain.
    item.dc->FillSolidRect(item.rect, item.selected ? RGB(195, 218, 249) : RGB(255, 255, 255));
  }
};

// A tab control that keeps its selection changes for itself when asked to.
class ReflectingTab : public CUiTabCtrl {
 public:
  // Becomes the answer of OnReflect; true keeps the change from reaching the parent.
  bool consume = false;
  int reflected = 0;

 protected:
  bool OnReflect(UiNotify& notify) override {
    // Counted before the answer is given, so the count grows whether or not the change is
    // consumed.
    if (notify.code == TCN_SELCHANGE) ++reflected;
    return consume;
  }
};

class UiTabCtrlTest : public testing::Test {
 protected:
  void Make(uint32_t style) {
    ASSERT_TRUE(parent_.Create(nullptr, 0, "tabs", UiRect{0, 0, 400, 300}));
    ASSERT_TRUE(tab_.CreateFromItem(&parent_, UiFormItem{kTab, UiItemKind::kCustom, "", {8, 8, 392, 292}, style}));
    // Inserting at the current count appends, so the tabs keep the list's order. The first one
    // becomes selected, which is why the tests start from selection 0.
    for (const char* t : {"工作时间", "排除时间", "其他"}) tab_.InsertItem(tab_.GetItemCount(), t);
    driver_.SetTarget(&parent_);
    driver_.Flush();
  }

  CUiTestDriver driver_;
  // Members are destroyed in reverse order, so the tab control goes before the parent it was
  // created in.
  TabParent parent_;
  ReflectingTab tab_;
};

TEST_F(UiTabCtrlTest, AClickNotifiesTheParentOnceAfterReflection) {
  Make(WS_VISIBLE);
  EXPECT_EQ(tab_.GetCurSel(), 0);
  EXPECT_EQ(tab_.SetCurSel(2), 0);
  // With three tabs, 7 is out of range and tab 2 stays selected, so the click on tab 1 below is a
  // real change.
  EXPECT_EQ(tab_.SetCurSel(7), -1);
  ASSERT_TRUE(driver_.ClickTab(kTab, 1));
  ASSERT_TRUE(driver_.ClickTab(kTab, 1));  // the selected tab again: no change
  EXPECT_EQ(driver_.CurSel(kTab), 1);
  // A single code covers the whole sequence: neither the SetCurSel calls nor the second click on
  // tab 1 added one.
  EXPECT_EQ(parent_.codes, std::vector<int>{TCN_SELCHANGE});
  EXPECT_EQ(tab_.reflected, 1);

  tab_.consume = true;
  ASSERT_TRUE(driver_.ClickTab(kTab, 0));
  EXPECT_EQ(tab_.reflected, 2);
  // The parent still has only the code from the first click, while the selection has moved to 0:
  // consuming the notification does not undo the change.
  EXPECT_EQ(parent_.codes.size(), 1u);
  EXPECT_EQ(tab_.GetCurSel(), 0);
}

TEST_F(UiTabCtrlTest, TextsRectanglesAndHostedPages) {
  Make(WS_VISIBLE);
  EXPECT_TRUE(tab_.SetItemText(2, "条件"));
  EXPECT_FALSE(tab_.SetItemText(3, "x"));
  EXPECT_EQ(driver_.Items(kTab), (std::vector<std::string>{"工作时间", "排除时间", "条件"}));
  // Removing the selected tab moves the selection and tells nobody.
  tab_.SetCurSel(2);
  // Tab 2 is both selected and last, so the selection falls back to tab 1. The same index then no
  // longer exists and the second call fails.
  EXPECT_TRUE(tab_.DeleteItem(2));
  EXPECT_FALSE(tab_.DeleteItem(2));
  EXPECT_EQ(driver_.Items(kTab), (std::vector<std::string>{"工作时间", "排除时间"}));
  EXPECT_EQ(tab_.GetCurSel(), 1);
  EXPECT_EQ(parent_.codes, std::vector<int>{});
  EXPECT_EQ(tab_.reflected, 0);
  UiRect first, second;
  ASSERT_TRUE(tab_.GetItemRect(0, &first));
  ASSERT_TRUE(tab_.GetItemRect(1, &second));
  // The checks below read second after this failed call, so they rely on it leaving the rectangle
  // of tab 1 in place.
  EXPECT_FALSE(tab_.GetItemRect(3, &second));
  EXPECT_GT(first.Width(), 0);
  EXPECT_GE(second.left, first.right - 2);  // styles may overlap tabs by a pixel or two
  EXPECT_EQ(second.top, first.top);

  CUiWindow page;
  // The page's rectangle is relative to the tab control. Without an edge the client area starts at
  // the control's corner, so the page lies exactly 4 and 28 pixels from it.
  ASSERT_TRUE(page.Create(&tab_, 177, "", UiRect{4, 28, 380, 280}));
  UiRect outer = tab_.GetWindowRect();
  UiRect inner = page.GetWindowRect();
  EXPECT_EQ(inner.left, outer.left + 4);
  EXPECT_EQ(inner.top, outer.top + 28);
  EXPECT_TRUE(page.IsWindowVisible());
}

TEST_F(UiTabCtrlTest, OwnerDrawnTabsAreDrawnByTheParent) {
  Make(WS_VISIBLE | TCS_OWNERDRAWFIXED);
  tab_.SetFont("宋体", -12);
  tab_.SetCurSel(1);
  QImage shot = CUiTestDriver::Grab(tab_);
  std::vector<int> selected;
  for (const UiDrawItem& d : parent_.drawn) {
    if (d.state & ODS_SELECTED) selected.push_back(d.item);
  }
  ASSERT_FALSE(selected.empty());
  // Make may already have had the tabs drawn with tab 0 selected, so only the latest selected
  // record has to be tab 1.
  EXPECT_EQ(selected.back(), 1);
  UiRect r;
  ASSERT_TRUE(tab_.GetItemRect(1, &r));
  EXPECT_EQ(shot.pixelColor((r.left + r.right) / 2, (r.top + r.bottom) / 2), QColor(195, 218, 249));
}

TEST_F(UiTabCtrlTest, AClientEdgeFramesTheControlAndTheTabRowUntilRemoved) {
  Make(WS_VISIBLE);
  EXPECT_EQ(tab_.GetExStyle(), 0u);
  // The rectangle and the image taken before any extended style are the baseline for both halves
  // of the test.
  UiRect plain;
  ASSERT_TRUE(tab_.GetItemRect(0, &plain));
  const QImage before = CUiTestDriver::Grab(tab_);
  const int right = before.width() - 1, bottom = before.height() - 1;
  // COLORREF holds red in its lowest byte and QRgb holds blue there, so the channels are taken
  // apart and put together again.
  const auto sys = [](int index) {
    const COLORREF c = UiSys::GetSysColor(index);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
  };

  tab_.ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  driver_.Flush();
  EXPECT_EQ(tab_.GetExStyle(), WS_EX_CLIENTEDGE);
  QImage shot = CUiTestDriver::Grab(tab_);
  // Sunken: dark on the left and top, light on the right and bottom.
  EXPECT_EQ(shot.pixel(0, 150), sys(COLOR_3DSHADOW));
  // The edge is two pixels wide, with its darker line on the inside.
  EXPECT_EQ(shot.pixel(1, 150), sys(COLOR_3DDKSHADOW));
  EXPECT_EQ(shot.pixel(200, 0), sys(COLOR_3DSHADOW));
  EXPECT_EQ(shot.pixel(right, 150), sys(COLOR_3DHIGHLIGHT));
  EXPECT_EQ(shot.pixel(200, bottom), sys(COLOR_3DHIGHLIGHT));
  UiRect inside;
  ASSERT_TRUE(tab_.GetItemRect(0, &inside));
  EXPECT_EQ(inside.left, plain.left + 2);
  EXPECT_EQ(inside.top, plain.top + 2);

  // What the panel strips apply: the edges off, transparent on.
  tab_.ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE, WS_EX_TRANSPARENT);
  driver_.Flush();
  // Taking off WS_EX_WINDOWEDGE, which was never set, changes nothing; what remains is exactly the
  // added style.
  EXPECT_EQ(tab_.GetExStyle(), WS_EX_TRANSPARENT);
  shot = CUiTestDriver::Grab(tab_);
  // The same five points that showed the edge must match the baseline image again.
  for (QPoint p : {QPoint(0, 150), QPoint(1, 150), QPoint(200, 0), QPoint(right, 150), QPoint(200, bottom)})
    EXPECT_EQ(shot.pixel(p), before.pixel(p)) << p.x() << "," << p.y();
  ASSERT_TRUE(tab_.GetItemRect(0, &inside));
  EXPECT_EQ(inside, plain);
}

}  // namespace
}  // namespace ui
