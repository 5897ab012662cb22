/*
 * Hands out the shared stock brushes, five solid ones from white to black and a hollow one, built
 * on first use.
 */
#include "ui/drawing/ui_brush.h"

namespace ui {

CUiBrush* CUiBrush::Stock(int id) {
  static CUiBrush brushes[] = {CUiBrush(RGB(255, 255, 255)), CUiBrush(RGB(192, 192, 192)), CUiBrush(RGB(128, 128, 128)),
                               CUiBrush(RGB(64, 64, 64)), CUiBrush(0)};
  static CUiBrush hollow;
  if (id == NULL_BRUSH) return &hollow;
  // The id is the array index, so the colours must stay in the order of the ids.
  if (id >= WHITE_BRUSH && id <= BLACK_BRUSH) return &brushes[id];
  return nullptr;
}

}  // namespace ui
