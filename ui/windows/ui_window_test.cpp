#include "ui/windows/ui_window.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/ui_button.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_dc.h"
#include "ui/layout/ui_window_moves.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/testing/ui_test_mouse.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

// A window that writes every message it gets into a log that outlives it.
class LogWindow : public CUiWindow {
 public:
  explicit LogWindow(std::vector<std::string>* log) : log_(log) {}
  uintptr_t kill_on_timer = 0;
  bool one_shot = false;  // every timer is killed when it fires
  int reflect_code = -1;  // a notification this window keeps for itself
  bool track_on_move = false;
  UiPoint last_move{-999, -999};
  int hovers = 0;
  int leaves = 0;

 protected:
  void OnTimer(uintptr_t id) override {
    log_->push_back("timer " + std::to_string(id));
    if (id == kill_on_timer || one_shot) KillTimer(id);
  }
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override {
    if (msg == WM_COMMAND) return CUiWindow::OnPosted(msg, wparam, lparam);
    log_->push_back("post " + std::to_string(msg - WM_USER) + " " + std::to_string(wparam));
  }
  bool OnCommand(int id, int code) override {
    log_->push_back("command " + std::to_string(id) + " " + std::to_string(code));
    return true;
  }
  bool OnNotify(int id, UiNotify& notify) override {
    log_->push_back("notify " + std::to_string(id) + " " + std::to_string(notify.code));
    return true;
  }
  bool OnReflect(UiNotify& notify) override { return notify.code == reflect_code; }
  void OnMouseMove(uint32_t, UiPoint p) override {
    last_move = p;
    if (track_on_move) {
      track_on_move = false;
      TrackMouse(5000);
    }
  }
  void OnMouseHover(uint32_t, UiPoint) override { ++hovers; }
  void OnMouseLeave() override { ++leaves; }

 private:
  std::vector<std::string>* log_;
};

class UiWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(top_.Create(nullptr, 0, "top", UiRect{0, 0, 400, 300}));
    ASSERT_TRUE(child_.Create(&top_, 100, "", UiRect{10, 10, 110, 60}));
    driver_.SetTarget(&top_);
    driver_.Flush();
  }

  std::vector<std::string> log_;
  CUiTestDriver driver_;
  LogWindow top_{&log_};
  LogWindow child_{&log_};
};

TEST_F(UiWindowTest, TimersFireInDueOrder) {
  top_.one_shot = true;
  top_.SetTimer(1, 60);
  top_.SetTimer(2, 20);
  top_.SetTimer(3, 40);
  ASSERT_TRUE(driver_.RunUntil([&] { return log_.size() >= 3; }));
  EXPECT_EQ(log_, (std::vector<std::string>{"timer 2", "timer 3", "timer 1"}));
}

TEST_F(UiWindowTest, ZeroTimerFiresAfterEarlierPostsAndNeverInsideTheCaller) {
  top_.Post(WM_USER + 1, 0, 0);
  top_.kill_on_timer = 7;
  top_.SetTimer(7, 100000);
  top_.SetTimer(7, 0);  // replaces the long one
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(driver_.Flush());
  EXPECT_EQ(log_, (std::vector<std::string>{"post 1 0", "timer 7"}));
  // Killed inside OnTimer: nothing more, and the long one is gone too.
  EXPECT_FALSE(driver_.FireTimer(top_, 7));
}

TEST_F(UiWindowTest, PostedCommandReachesOnCommand) {
  top_.Post(WM_COMMAND, MakeWParam(1013, BN_CLICKED), 0);
  driver_.Flush();
  EXPECT_EQ(log_, (std::vector<std::string>{"command 1013 0"}));
}

TEST_F(UiWindowTest, NotificationsReachTheParentUnlessReflected) {
  child_.reflect_code = 7;
  EXPECT_TRUE(child_.SendNotify(-2));
  EXPECT_TRUE(child_.SendNotify(7));
  child_.NotifyParent(EN_CHANGE);
  child_.NotifyParent(7);
  EXPECT_EQ(log_, (std::vector<std::string>{"notify 100 -2", "command 100 768"}));
}

TEST_F(UiWindowTest, PostsFromFourThreadsKeepTheirOrder) {
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kPerThread; ++i) top_.Post(WM_USER + t, static_cast<uintptr_t>(i), 0);
    });
  }
  for (auto& th : threads) th.join();
  driver_.Flush();
  ASSERT_EQ(log_.size(), 4u * kPerThread);
  int next[4] = {0, 0, 0, 0};
  for (const std::string& entry : log_) {
    int t = 0;
    int i = 0;
    ASSERT_EQ(std::sscanf(entry.c_str(), "post %d %d", &t, &i), 2);
    EXPECT_EQ(i, next[t]++) << "thread " << t;
  }
}

TEST_F(UiWindowTest, NothingReachesADestroyedWindow) {
  child_.Post(WM_USER + 1, 0, 0);
  child_.SetTimer(3, 0);
  child_.SetTimer(4, 10);
  child_.DestroyWindow();
  EXPECT_FALSE(child_.IsWindow());
  EXPECT_EQ(top_.GetDlgItem(100), nullptr);
  driver_.Flush();
  EXPECT_FALSE(driver_.FireTimer(child_, 4));
  EXPECT_TRUE(log_.empty());
  child_.Post(WM_USER + 2, 0, 0);
  child_.SetTimer(5, 0);
  driver_.Flush();
  EXPECT_TRUE(log_.empty());
}

TEST_F(UiWindowTest, HoverOncePerTrackAndLeaveOnExit) {
  child_.track_on_move = true;
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{20, 20}));
  EXPECT_EQ(child_.last_move, (UiPoint{20, 20}));
  driver_.Flush();
  EXPECT_EQ(child_.hovers, 0);  // its 5 s are not up
  EXPECT_TRUE(driver_.FireHover(child_));
  EXPECT_FALSE(driver_.FireHover(child_));
  EXPECT_EQ(child_.hovers, 1);
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{200, 200}));  // over the top window
  EXPECT_EQ(child_.leaves, 1);
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{20, 20}));
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{250, 250}));
  EXPECT_EQ(child_.leaves, 1);  // no leave without a new TrackMouse
}

// The toolkit drops a move to where the cursor already is; a test's first
// move went nowhere when the test before had left the cursor on that spot.
TEST(UiTestDriverMouse, EachTestsFirstMoveArrivesWhereTheTestBeforeLeftTheCursor) {
  for (int test = 0; test < 2; ++test) {
    std::vector<std::string> log;
    CUiTestDriver driver;
    LogWindow top{&log};
    LogWindow child{&log};
    ASSERT_TRUE(top.Create(nullptr, 0, "top", UiRect{0, 0, 400, 300}));
    ASSERT_TRUE(child.Create(&top, 100, "", UiRect{10, 10, 110, 60}));
    driver.SetTarget(&top);
    driver.Flush();
    ASSERT_TRUE(driver.MoveMouse(100, UiPoint{20, 20}));
    EXPECT_EQ(child.last_move, (UiPoint{20, 20})) << "test " << test;
  }
}

TEST_F(UiWindowTest, UnderCaptureMovesOutsideArriveInClientCoordinates) {
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{5, 5}));
  child_.SetCapture();
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{250, 150}));
  EXPECT_EQ(child_.last_move, (UiPoint{250, 150}));
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{-5, -8}));
  EXPECT_EQ(child_.last_move, (UiPoint{-5, -8}));
  CUiWindow::ReleaseCapture();
  ASSERT_TRUE(driver_.MoveMouse(100, UiPoint{250, 150}));
  EXPECT_EQ(child_.last_move, (UiPoint{-5, -8}));  // the top window has it now
}

TEST_F(UiWindowTest, CursorTooltipAndTextReadBack) {
  child_.SetCursor(IDC_HAND);
  child_.SetToolTip("http://example.com/帮助");
  child_.SetWindowText("中文ab");
  EXPECT_EQ(driver_.Cursor(100), IDC_HAND);
  EXPECT_EQ(driver_.ToolTip(100), "http://example.com/帮助");
  char buffer[4];
  EXPECT_EQ(child_.GetWindowText(buffer, sizeof(buffer)), 2u);
  EXPECT_STREQ(buffer, "中");
  EXPECT_EQ(top_.GetDlgItem(-1), nullptr);
  EXPECT_EQ(driver_.Rect(100), (UiRect{10, 10, 110, 60}));
  UiPoint screen = child_.ClientToScreen(UiPoint{1, 2});
  EXPECT_EQ(child_.ScreenToClient(screen), (UiPoint{1, 2}));
}

// A window filled with one colour.
class SolidWindow : public CUiWindow {
 public:
  explicit SolidWindow(COLORREF colour) : colour_(colour) {}

 protected:
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(GetClientRect(), colour_); }

 private:
  COLORREF colour_;
};

// A page whose three children keep to its bottom right corner.
class CornerPage : public SolidWindow {
 public:
  CornerPage() : SolidWindow(RGB(255, 255, 255)) {}
  SolidWindow children[3] = {SolidWindow(RGB(255, 0, 0)), SolidWindow(RGB(0, 160, 0)), SolidWindow(RGB(0, 0, 255))};

 protected:
  void OnSize(int cx, int cy) override {
    MoveChildrenAfterResize(*this, [&] {
      for (int i = 0; i < 3; ++i)
        if (children[i].IsWindow())
          children[i].MoveWindow({cx - 40 * (i + 1), cy - 30, cx - 40 * i - 4, cy - 4}, false);
    });
  }
};

// What the screen shows of top-level `window`: the toolkit's own picture
// of it, which only the repaints it was asked for bring up to date.
QImage Screen(CUiWindow& window) {
  QWidget* widget = window.Impl()->widget;
  return QGuiApplication::primaryScreen()->grabWindow(widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Children moved right after a resize while the page's repaints are held
// must still show at their new places, and the page must be left repainting
// as it was: one whose caller turned repainting off keeps it off.
TEST(UiWindowResize, ChildrenMovedAfterAResizeShowWhereTheyAreAndRepaintingIsLeftAsItWas) {
  for (bool off_before : {false, true}) {
    SCOPED_TRACE(off_before ? "repainting off" : "repainting on");
    CUiTestDriver driver;
    SolidWindow top(RGB(200, 200, 200));
    ASSERT_TRUE(top.Create(nullptr, 0, "top", UiRect{0, 0, 320, 240}));
    CornerPage page;
    ASSERT_TRUE(page.Create(&top, 1, "", UiRect{0, 0, 200, 150}));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(page.children[i].Create(&page, 10 + i, "", UiRect{0, 0, 10, 10}));
    page.MoveWindow({0, 0, 201, 151}, false);
    driver.Flush();
    ASSERT_EQ(Screen(top), CUiTestDriver::Grab(top));

    if (off_before) page.SetRedraw(false);
    page.MoveWindow({0, 0, 300, 220}, false);
    driver.Flush();
    driver.SetTarget(&page);
    EXPECT_EQ(driver.Rect(10), (UiRect{260, 190, 296, 216}));
    EXPECT_EQ(page.Impl()->widget->updatesEnabled(), !off_before);
    if (off_before) {
      page.SetRedraw(true);
      driver.Flush();
    }
    EXPECT_EQ(Screen(top), CUiTestDriver::Grab(top));
  }
}

struct Counts {
  int sizes = 0;
  int presses = 0;
  int focus_outs = 0;
};

// A window of kind `W` that counts some of its messages.
template <class W>
class Counted : public W {
 public:
  Counts counts;

 protected:
  void OnSize(int cx, int cy) override {
    ++counts.sizes;
    W::OnSize(cx, cy);
  }
  void OnLButtonDown(uint32_t flags, UiPoint p) override {
    ++counts.presses;
    W::OnLButtonDown(flags, p);
  }
  void OnKillFocus() override { ++counts.focus_outs; }
};

// Our own widget classes (a plain window, a static's label) hand their events
// over themselves, a standard control (a push button) through a filter:
// each kind must hear every event once, neither missed nor doubled.
TEST_F(UiWindowTest, EveryWidgetKindHearsAResizeAndAClickOnce) {
  Counted<CUiWindow> plain;
  ASSERT_TRUE(plain.Create(&top_, 11, "", UiRect{10, 70, 90, 100}));
  Counted<CUiStatic> label;
  ASSERT_TRUE(label.CreateFromItem(&top_, {12, UiItemKind::kStatic, "a", {100, 70, 180, 100}, WS_VISIBLE | SS_NOTIFY}));
  Counted<CUiButton> button;
  ASSERT_TRUE(button.CreateFromItem(&top_, {13, UiItemKind::kButton, "b", {190, 70, 270, 100}}));
  driver_.Flush();
  struct Case {
    CUiWindow& window;
    const Counts& counts;
    std::vector<std::string> parent_hears;  // of the click
  };
  const Case cases[] = {
      {plain, plain.counts, {}}, {label, label.counts, {"command 12 0"}}, {button, button.counts, {"command 13 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.GetDlgCtrlID());
    const int sizes = c.counts.sizes;
    const UiRect at = driver_.Rect(c.window.GetDlgCtrlID());
    c.window.MoveWindow({at.left, at.top, at.right + 7, at.bottom + 3}, false);
    EXPECT_EQ(c.counts.sizes, sizes + 1);
    log_.clear();
    ASSERT_TRUE(TestClick(c.window, MK_LBUTTON, {5, 5}));
    driver_.Flush();
    EXPECT_EQ(c.counts.presses, 1);
    EXPECT_EQ(log_, c.parent_hears);
  }
}

// A focused window of our own widget class, taken down with a toolkit
// parent that belongs to no window, still hears the focus leave it.
TEST_F(UiWindowTest, AFocusedWindowTakenDownWithItsToolkitParentHearsTheFocusLeave) {
  auto* holder = new QWidget(top_.Impl()->widget);
  holder->setGeometry(0, 100, 200, 100);
  holder->show();
  Counted<CUiWindow> inner;
  ASSERT_TRUE(inner.Create(&top_, 14, "", UiRect{0, 0, 50, 50}));
  inner.Impl()->widget->setParent(holder);
  inner.Impl()->widget->setFocusPolicy(Qt::StrongFocus);
  inner.Impl()->widget->show();
  top_.Impl()->widget->activateWindow();
  driver_.Flush();
  inner.SetFocus();
  driver_.Flush();
  ASSERT_TRUE(inner.HasFocus());
  delete holder;
  EXPECT_EQ(inner.counts.focus_outs, 1);
  EXPECT_FALSE(inner.IsWindow());
}

}  // namespace
}  // namespace ui
