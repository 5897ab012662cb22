#include "ui/windows/ui_drop_down.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

// Windows are kept by serial: a destroyed one is then simply not found.
struct OpenDropDown {
  uint64_t drop_down = 0;
  uint64_t control = 0;
  std::function<void()> close;
};

std::vector<OpenDropDown>& Open() {
  static std::vector<OpenDropDown> open;
  return open;
}

void Forget(uint64_t serial) {
  auto& open = Open();
  open.erase(
      std::remove_if(open.begin(), open.end(), [serial](const OpenDropDown& d) { return d.drop_down == serial; }),
      open.end());
}

// The control's window becomes the active one (the drop-down may have had
// the focus as a window of its own) and the control takes the focus.
void FocusControl(uint64_t serial) {
  CUiWindow* control = UiWindowImpl::FromSerial(serial);
  if (control == nullptr || !control->IsWindow()) return;
  QWidget* widget = control->Impl()->widget;
  if (widget->window()->isVisible()) widget->window()->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

}  // namespace

UiRect UiPlaceDropDown(const UiRect& anchor, int width, int height, const UiRect& work) {
  width = std::clamp(width, 0, std::max(0, work.Width()));
  height = std::clamp(height, 0, std::max(0, work.Height()));
  const int left = std::max(work.left, std::min(anchor.left, work.right - width));
  const int below = work.bottom - anchor.bottom;
  const int above = anchor.top - work.top;
  int top = anchor.bottom;
  if (height > below && height <= above) {
    top = anchor.top - height;
  } else if (height > below) {
    // Room for neither: the roomier side, cut to it.
    height = std::max(0, std::max(below, above));
    top = below >= above ? anchor.bottom : anchor.top - height;
  }
  // An anchor outside the work area still gives a place inside it.
  top = std::clamp(top, work.top, std::max(work.top, work.bottom - height));
  return UiRect{left, top, left + width, top + height};
}

void UiDropDownOpened(CUiWindow* drop_down, CUiWindow* control, std::function<void()> close) {
  if (drop_down == nullptr || !drop_down->IsWindow()) return;
  const uint64_t serial = drop_down->Impl()->serial;
  Forget(serial);
  Open().push_back({serial, control != nullptr ? control->Impl()->serial.load() : 0, std::move(close)});
}

void UiDropDownClosed(CUiWindow* drop_down) {
  if (drop_down != nullptr && drop_down->Impl()->serial != 0) Forget(drop_down->Impl()->serial);
}

bool UiCloseLastDropDown() {
  auto& open = Open();
  while (!open.empty()) {
    OpenDropDown last = std::move(open.back());
    open.pop_back();
    CUiWindow* drop_down = UiWindowImpl::FromSerial(last.drop_down);
    if (drop_down == nullptr || !drop_down->IsWindowVisible()) continue;
    if (last.close) last.close();
    FocusControl(last.control);
    return true;
  }
  return false;
}

}  // namespace ui
