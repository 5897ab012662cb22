#pragma once
// A memory drawing context over its own bitmap (a back buffer): draw into
// it, then BitBlt it onto a window's context. Resize replaces the bitmap.

#include "ui/drawing/ui_dc.h"

namespace ui {

class CUiMemDC : public CUiDC {
 public:
  // A context over a white bitmap of `width` × `height` pixels.
  CUiMemDC(int width, int height);

  // Replaces the bitmap with a white one of the new size; the selected
  // objects and colours stay.
  void Resize(int width, int height);
  int Width() const;
  int Height() const;
};

}  // namespace ui
