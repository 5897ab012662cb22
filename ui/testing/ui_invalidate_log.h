#pragma once
// Test-only: records the rectangles each window invalidates with
// InvalidateRect while the log lives. One log at a time.

#include <map>
#include <vector>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiInvalidateLog {
 public:
  CUiInvalidateLog();
  ~CUiInvalidateLog();
  CUiInvalidateLog(const CUiInvalidateLog&) = delete;
  CUiInvalidateLog& operator=(const CUiInvalidateLog&) = delete;

  // The rectangles `window` invalidated since the log began or was cleared.
  std::vector<UiRect> Rects(const CUiWindow& window) const;
  void Clear() { rects_.clear(); }

 private:
  static void Record(const CUiWindow* window, const UiRect& rect);

  std::map<const CUiWindow*, std::vector<UiRect>> rects_;
};

}  // namespace ui
