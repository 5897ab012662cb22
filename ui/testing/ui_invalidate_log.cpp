/*
 * Routes the window layer's invalidate hook to the one live log, which files rectangles under the
 * window's address in the order they arrive.
 */
#include "ui/testing/ui_invalidate_log.h"

#include "ui/windows/ui_window_hooks.h"

namespace ui {
namespace {

CUiInvalidateLog* current = nullptr;

}  // namespace

CUiInvalidateLog::CUiInvalidateLog() {
  current = this;
  UiSetInvalidateHook(&CUiInvalidateLog::Record);
}

CUiInvalidateLog::~CUiInvalidateLog() {
  UiSetInvalidateHook(nullptr);
  current = nullptr;
}

std::vector<UiRect> CUiInvalidateLog::Rects(const CUiWindow& window) const {
  // A window with no entry gives an empty list.
  auto it = rects_.find(&window);
  return it != rects_.end() ? it->second : std::vector<UiRect>();
}

void CUiInvalidateLog::Record(const CUiWindow* window, const UiRect& rect) {
  if (current != nullptr) current->rects_[window].push_back(rect);
}

}  // namespace ui
