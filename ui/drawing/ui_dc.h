#pragma once
// A drawing context handed to OnPaint, OnEraseBkgnd, OnDrawItem and
// OnCtlColor, or a memory context (CUiMemDC): GDI drawing in client
// coordinates with selected pens, brushes and fonts that it never owns.
// Rectangles exclude their right and bottom edges, lines their end point.

#include <memory>
#include <string>

#include "ui/drawing/ui_dc_defs.h"
#include "ui/windows/ui_defs.h"

namespace ui {

struct UiDcImpl;
class CUiPen;
class CUiBrush;
class CUiFont;

enum : int { TRANSPARENT = 1, OPAQUE = 2 };

class CUiDC {
 public:
  explicit CUiDC(std::unique_ptr<UiDcImpl> impl);
  virtual ~CUiDC();
  CUiDC(const CUiDC&) = delete;
  CUiDC& operator=(const CUiDC&) = delete;

  // Each setter answers the previous value.
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  int SetROP2(int mode);
  COLORREF GetTextColor() const;
  COLORREF GetBkColor() const;
  int GetROP2() const;

  // Each selection answers the previously selected object.
  CUiPen* SelectObject(CUiPen* pen);
  CUiBrush* SelectObject(CUiBrush* brush);
  CUiFont* SelectObject(CUiFont* font);
  // Selects the stock object `id` (a pen, brush or font of ui_dc_defs.h).
  void SelectStockObject(int id);

  void FillSolidRect(const UiRect& rect, COLORREF color);
  // Fills `rect` with `brush` (nothing for the hollow brush).
  void FillRect(const UiRect& rect, CUiBrush* brush);
  // Outlines `rect` one pixel wide with `brush`.
  void FrameRect(const UiRect& rect, CUiBrush* brush);
  // Outlines `rect` with the pen and fills its inside with the brush.
  void Rectangle(const UiRect& rect);
  void Ellipse(const UiRect& rect);
  void MoveTo(int x, int y);
  // Draws with the pen from the current position up to, not including,
  // (x, y), which becomes the current position.
  void LineTo(int x, int y);
  void SetPixel(int x, int y, COLORREF color);
  // The colour at (x, y) of a memory context; CLR_INVALID elsewhere.
  COLORREF GetPixel(int x, int y) const;

  // Draws the 3-D edge `edge` (EDGE_*, BDR_*) on the sides `flags` (BF_*)
  // of `rect`; BF_ADJUST shrinks `rect` to the inside.
  void DrawEdge(UiRect* rect, uint32_t edge, uint32_t flags);
  // Draws a standard frame control: `type` DFC_BUTTON or DFC_SCROLL and
  // `state` its DFCS_* kind and state bits.
  void DrawFrameControl(const UiRect& rect, uint32_t type, uint32_t state);

  // Draws one line of GBK text in `rect` aligned by DT_* `format`.
  void DrawText(const char* text, const UiRect& rect, uint32_t format);
  // As above; DT_CALCRECT measures only and sets `rect`'s right and bottom.
  // Answers the height of the text.
  int DrawText(const char* text, UiRect* rect, uint32_t format);
  void TextOut(int x, int y, const char* text);
  // Width and height of `text` in the current font, in pixels.
  UiPoint GetTextExtent(const char* text) const;
  UiTextMetric GetTextMetrics() const;

  // Copies `width` × `height` pixels at (sx, sy) of memory context `source`
  // to (x, y); only SRCCOPY.
  void BitBlt(int x, int y, int width, int height, const CUiDC& source, int sx, int sy, uint32_t rop = SRCCOPY);

  // True when the context draws (false for a colour query).
  bool CanDraw() const;

  UiDcImpl* Impl() const { return impl_.get(); }

 private:
  void OutlineRect(const UiRect& rect);
  std::unique_ptr<UiDcImpl> impl_;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

}  // namespace ui
