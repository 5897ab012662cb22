/*
 * Shows one pop-up for many registered windows, driven by the mouse messages they relay and by two
 * timers. A move arms the show timer; its tick calls Show, which copies the tool's text into the
 * window text, places the pop-up and makes it visible, and then the hide timer is armed. Ways out
 * of waiting or showing go through Hide, which stops both timers and sets the next state. Tools
 * are kept by address, so a list of live controls lets each one drop a window that is destroyed.
 */
#include "ui/controls/ui_tool_tip_ctrl.h"

#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/drawing/ui_brush.h"
#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_sys.h"
#include "ui/windows/ui_text.h"
#include "ui/windows/ui_window_hooks.h"

namespace ui {

namespace {

constexpr int kBelowCursor = 20;  // the tip's top below the cursor's hot spot
// Added on both sides: a text 60 pixels wide gives a pop-up of 68.
constexpr int kPadX = 4;
constexpr int kPadY = 2;

}  // namespace

// The live tooltip controls, so a destroyed tool leaves none of them holding
// its address.
struct UiToolTipRegistry {
  static std::vector<CUiToolTipCtrl*>& Live() {
    static std::vector<CUiToolTipCtrl*> live;
    return live;
  }
  // Runs for windows that were never tools too; DelTool returns early for those. The pointer
  // serves only as a key and is not dereferenced.
  static void ToolGone(const CUiWindow* window) {
    for (CUiToolTipCtrl* tip : Live()) tip->DelTool(window);
  }
};

CUiToolTipCtrl::CUiToolTipCtrl() {
  UiAddWindowGoneHook(&UiToolTipRegistry::ToolGone);
  UiToolTipRegistry::Live().push_back(this);
}

CUiToolTipCtrl::~CUiToolTipCtrl() {
  auto& live = UiToolTipRegistry::Live();
  // Leaves the list before the base class destructor runs, so ToolGone can no longer reach this
  // control.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool CUiToolTipCtrl::Create() {
  // The one-pixel size is a placeholder; Place sets the real one at each Show.
  if (!CreateTopmostPopup(0, "", UiRect{0, 0, 1, 1}, 0)) return false;
  QWidget* widget = Impl()->widget;
  // Input passes through to the window beneath, so a tip under the cursor does not take the mouse
  // from its tool. Qt hides a widget whose flags change, which does no harm before the first
  // showing.
  widget->setWindowFlags(widget->windowFlags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->setFont(DialogFont());
  return true;
}

void CUiToolTipCtrl::AddTool(CUiWindow* tool, const char* text) {
  if (tool == nullptr || tool == this) return;
  // The tool is stored even if no pop-up could be made; RelayMouseMove then does nothing.
  if (!IsWindow()) Create();
  tools_[tool] = text != nullptr ? text : "";
  if (ShownTool() == tool) Show();
}

void CUiToolTipCtrl::DelTool(const CUiWindow* tool) {
  if (tools_.erase(tool) == 0) return;
  // Applies while waiting as well as while shown, so a pending show timer does not fire for a
  // dropped tool.
  if (tool_ == tool) {
    Hide(State::kIdle);
    tool_ = nullptr;
  }
}

void CUiToolTipCtrl::UpdateTipText(const char* text, const CUiWindow* tool) {
  auto found = tools_.find(tool);
  if (found == tools_.end()) return;
  found->second = text != nullptr ? text : "";
  if (ShownTool() == tool) Show();
}

std::string CUiToolTipCtrl::GetText(const CUiWindow* tool) const {
  auto found = tools_.find(tool);
  return found != tools_.end() ? found->second : std::string();
}

void CUiToolTipCtrl::SetDelayTime(int which, int ms) {
  // Zero is kept as given. A new delay counts from the next time the timer is set, not for one
  // already running.
  if (which == TTDT_INITIAL) initial_ms_ = ms < 0 ? kDefaultInitialMs : ms;
  if (which == TTDT_AUTOPOP) autopop_ms_ = ms < 0 ? kDefaultAutoPopMs : ms;
}

int CUiToolTipCtrl::GetDelayTime(int which) const {
  if (which == TTDT_INITIAL) return initial_ms_;
  return which == TTDT_AUTOPOP ? autopop_ms_ : 0;
}

void CUiToolTipCtrl::RelayMouseMove(CUiWindow* tool) {
  if (!HasTool(tool) || !IsWindow()) return;
  // Must come before the state check: Hide resets shown or done to idle, so the new tool gets its
  // own wait.
  if (tool != tool_) Hide(State::kIdle);
  tool_ = tool;
  if (state_ == State::kShown || state_ == State::kDone) return;
  state_ = State::kWaiting;
  // Setting the same timer again restarts it: with a 500 ms delay, moves at 0 and 300 ms show the
  // tip at 800 ms.
  SetTimer(kShowTimer, initial_ms_);
}

void CUiToolTipCtrl::RelayButtonDown(const CUiWindow* tool) {
  // A press during the wait also leads to done, so no tip appears after the click.
  if (tool == tool_ && state_ != State::kIdle) Hide(State::kDone);
}

void CUiToolTipCtrl::RelayMouseLeave(const CUiWindow* tool) {
  // A late leave from the previous tool must not cancel the tool the mouse is on now.
  if (tool != tool_) return;
  Hide(State::kIdle);
  tool_ = nullptr;
}

void CUiToolTipCtrl::Pop() {
  if (state_ != State::kIdle) Hide(State::kIdle);
}

void CUiToolTipCtrl::OnTimer(uintptr_t id) {
  if (id == kShowTimer && state_ == State::kWaiting) {
    KillTimer(kShowTimer);
    // Ending in done rather than idle keeps further moves on a tool without text from arming the
    // timer again.
    if (GetText(tool_).empty()) return Hide(State::kDone);
    Show();
    SetTimer(kHideTimer, autopop_ms_);
  } else if (id == kHideTimer && state_ == State::kShown) {
    Hide(State::kDone);
  }
}

void CUiToolTipCtrl::Show() {
  state_ = State::kShown;
  // The text has to be set before Place, which measures the window text. The timers are left
  // alone, so a text changed while shown does not prolong the display.
  SetWindowText(GetText(tool_).c_str());
  Place();
  ShowWindow(SW_SHOW);
  Invalidate();
}

void CUiToolTipCtrl::Hide(State next) {
  KillTimer(kShowTimer);
  KillTimer(kHideTimer);
  state_ = next;
  if (IsWindow() && IsWindowVisible()) ShowWindow(SW_HIDE);
}

void CUiToolTipCtrl::Place() {
  const QFontMetrics metrics(Impl()->widget->font());
  const QString text = UiText::ToQt(GetWindowText().c_str());
  const int width = metrics.horizontalAdvance(text) + 2 * kPadX;
  const int height = metrics.height() + 2 * kPadY;
  const UiPoint cursor = UiSys::GetCursorPos();
  const int screen_width = UiSys::GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = UiSys::GetSystemMetrics(SM_CYSCREEN);
  // On a screen 1024 wide, a tip of 100 with the cursor at 1000 starts at 924. A tip wider than
  // the screen starts at 0.
  const int left = std::max(0, std::min(cursor.x, screen_width - width));
  int top = cursor.y + kBelowCursor;
  if (top + height > screen_height) top = std::max(0, cursor.y - height);  // above the cursor instead
  MoveWindow(UiRect{left, top, left + width, top + height});
}

// Reports the background as done, since OnPaint fills the whole client area itself.
bool CUiToolTipCtrl::OnEraseBkgnd(CUiDC&) { return true; }

void CUiToolTipCtrl::OnPaint(CUiDC& dc) {
  const UiRect client = GetClientRect();
  dc.FillSolidRect(client, UiSys::GetSysColor(COLOR_INFOBK));
  CUiBrush frame(UiSys::GetSysColor(COLOR_WINDOWFRAME));
  // Drawn after the fill, which would otherwise cover it.
  dc.FrameRect(client, &frame);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(UiSys::GetSysColor(COLOR_INFOTEXT));
  dc.DrawText(GetWindowText().c_str(), client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

}  // namespace ui
