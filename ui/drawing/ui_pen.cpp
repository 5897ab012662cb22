/*
 * Hands out shared pens, all built on the first call; the caller must not delete the returned
 * pointer.
 */
#include "ui/drawing/ui_pen.h"

namespace ui {

CUiPen* CUiPen::Stock(int id) {
  static CUiPen white(PS_SOLID, 1, RGB(255, 255, 255));
  static CUiPen black(PS_SOLID, 1, 0);
  static CUiPen none(PS_NULL, 1, 0);
  switch (id) {
    case WHITE_PEN: return &white;
    case BLACK_PEN: return &black;
    case NULL_PEN: return &none;
    default: return nullptr;
  }
}

}  // namespace ui
