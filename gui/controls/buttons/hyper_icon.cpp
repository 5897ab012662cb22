/*
 * Turns an icon grey and blends it over a context pixel by pixel, working on the packed colour
 * values directly.
 */
#include "gui/controls/buttons/hyper_icon.h"

namespace {

// Entry i of the grey ramp is the grey 255 - i.
uint32_t RampGrey(int average) {
  int index = 255 - average;
  // Index 0 is not used, so white comes out as 254, the same as an average of 254; an average of 0
  // stays 0.
  if (index == 0) index = 1;
  uint32_t v = static_cast<uint32_t>(255 - index);
  return (v << 16) | (v << 8) | v;
}

uint32_t Channel(uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

}  // namespace

CHyperIcon CHyperIcon::MakeGrey() const {
  CHyperIcon grey = *this;
  for (uint32_t& p : grey.pixels) {
    if (p == 0) continue;  // transparent black stays as it is
    int average = static_cast<int>((Channel(p, 16) + Channel(p, 8) + Channel(p, 0)) / 3);
    p = (p & 0xFF000000u) | RampGrey(average);
  }
  return grey;
}

void CHyperIcon::Draw(ui::CUiDC& dc, int x, int y) const {
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      uint32_t p = pixels[static_cast<size_t>(row) * width + col];
      uint32_t alpha = Channel(p, 24);
      if (alpha == 0) continue;
      ui::COLORREF under = dc.GetPixel(x + col, y + row);
      if (under == ui::CLR_INVALID) continue;
      // Weighted mean of icon and background: alpha 255 gives the icon's value, and 255 at alpha
      // 128 over 0 gives 128.
      auto mix = [alpha](uint32_t top, uint32_t bottom) { return (top * alpha + bottom * (255 - alpha)) / 255; };
      dc.SetPixel(x + col, y + row,
                  ui::RGB(mix(Channel(p, 16), ui::GetRValue(under)), mix(Channel(p, 8), ui::GetGValue(under)),
                          mix(Channel(p, 0), ui::GetBValue(under))));
    }
  }
}
