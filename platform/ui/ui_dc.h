#pragma once
// A drawing context handed to OnPaint, OnEraseBkgnd, OnDrawItem and
// OnCtlColor: colours, fills and single-line text in client coordinates.
// It lives only for the call it is handed to.

#include <memory>
#include <string>

#include "platform/ui/ui_defs.h"

namespace ui {

struct UiDcImpl;

enum : int { TRANSPARENT = 1, OPAQUE = 2 };

class CUiDC {
 public:
  explicit CUiDC(std::unique_ptr<UiDcImpl> impl);
  ~CUiDC();
  CUiDC(const CUiDC&) = delete;
  CUiDC& operator=(const CUiDC&) = delete;

  // Each setter answers the previous value.
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  COLORREF GetTextColor() const;
  COLORREF GetBkColor() const;
  void FillSolidRect(const UiRect& rect, COLORREF color);
  // Draws one line of GBK text in `rect` aligned by DT_* `format`.
  void DrawText(const char* text, const UiRect& rect, uint32_t format);
  void TextOut(int x, int y, const char* text);
  // Width and height of `text` in the current font, in pixels.
  UiPoint GetTextExtent(const char* text) const;
  // True when the context draws (false for a colour query).
  bool CanDraw() const;

  UiDcImpl* Impl() const { return impl_.get(); }

 private:
  std::unique_ptr<UiDcImpl> impl_;
};

}  // namespace ui
