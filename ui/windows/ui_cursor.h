#pragma once
// A mouse cursor: a system one (UiSys::LoadCursor, never freed) or one made
// from monochrome bit planes (UiSys::CreateMonoCursor, owned by the caller).
// CUiWindow::SetCursor shows it over a window.

#include <memory>

namespace ui {

struct UiCursorImpl;

class CUiCursor {
 public:
  explicit CUiCursor(std::unique_ptr<UiCursorImpl> impl);
  ~CUiCursor();
  CUiCursor(const CUiCursor&) = delete;
  CUiCursor& operator=(const CUiCursor&) = delete;

  // The IDC_* id of a system cursor; 0 for a made one.
  int Id() const;

  UiCursorImpl* Impl() const { return impl_.get(); }

 private:
  std::unique_ptr<UiCursorImpl> impl_;
};

}  // namespace ui
