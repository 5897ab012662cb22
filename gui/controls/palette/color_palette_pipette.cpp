/*
 * Draws the eyedropper by formula instead of from a stored bitmap: PipetteInk classifies a point
 * of the 16 x 16 picture, and MakePipetteCursor turns the answers into the AND and XOR planes of a
 * monochrome cursor.
 */
#include "gui/controls/palette/color_palette_pipette.h"

#include <cstdlib>
#include <vector>

#include "ui/windows/ui_sys.h"

namespace gui_controls {

namespace {

enum class Ink { kNone, kOutline, kInside };

// The eyedropper: a band along the diagonal x + y = 15 ending in a round
// bulb at the top right.
Ink PipetteInk(int x, int y) {
  const int dx = x - 12, dy = y - 3;
  const int bulb = dx * dx + dy * dy;
  if (bulb <= 4) return Ink::kInside;
  if (bulb <= 10) return Ink::kOutline;
  const int band = std::abs(x + y - 15);
  // Must come before the band test: the tip lies on the diagonal with band 0 and would otherwise
  // turn white.
  if (x == 0 && y == 15) return Ink::kOutline;  // the tip
  if (band <= 1) return Ink::kInside;
  if (band == 2) return Ink::kOutline;
  return Ink::kNone;
}

}  // namespace

std::unique_ptr<ui::CUiCursor> MakePipetteCursor() {
  const int width = ui::UiSys::GetSystemMetrics(ui::SM_CXCURSOR);
  const int height = ui::UiSys::GetSystemMetrics(ui::SM_CYCURSOR);
  if (width < 16 || width > 99 || height < 16 || height > 99) return nullptr;
  // A width of 32 gives 4 bytes, a width of 33 gives 6.
  const int stride = (width + 15) / 16 * 2;  // whole 16-bit words per row
  // AND 1 with XOR 0 leaves the screen showing through, so pixels outside the picture need no
  // further work.
  std::vector<uint8_t> and_plane(static_cast<size_t>(stride * height), 0xFF);
  std::vector<uint8_t> xor_plane(and_plane.size(), 0);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Ink ink = PipetteInk(x, y);
      if (ink == Ink::kNone) continue;
      const size_t byte = static_cast<size_t>(y * stride + x / 8);
      // The leftmost pixel is the highest bit: x = 10 is bit 0x20 of the row's second byte.
      const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
      // A cleared AND bit alone gives black; with the XOR bit set as well it gives white.
      and_plane[byte] &= static_cast<uint8_t>(~bit);
      if (ink == Ink::kInside) xor_plane[byte] |= bit;
    }
  }
  return ui::UiSys::CreateMonoCursor(0, 15, width, height, and_plane.data(), xor_plane.data());
}

}  // namespace gui_controls
