#pragma once
// A GDI font. Heights keep the Win32 meaning: -h asks for pixel size h, +h
// for the largest pixel size whose ascent + descent is at most h; points
// convert at 96 dpi. The pixel size is resolved when first asked for, so a
// font may be made before the application exists.

#include <string>

#include "ui/drawing/ui_dc_defs.h"

namespace ui {

class CUiFont {
 public:
  // A font of GBK `face` and Win32 `height`, as CreateFont makes it.
  CUiFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false, bool antialias = true);
  // A font of `points` size (negative Win32 height at 96 dpi).
  static CUiFont FromPoints(const char* face, int points, int weight = FW_NORMAL, bool italic = false);

  const std::string& Face() const { return face_; }
  int Height() const { return height_; }
  int Weight() const { return weight_; }
  bool Italic() const { return italic_; }
  bool Antialias() const { return antialias_; }
  // The pixel size the height resolves to; needs the application.
  int PixelSize() const;
  // Ascent, descent and mean character width; needs the application.
  UiTextMetric Metrics() const;

  // The stock font `id` (DEFAULT_GUI_FONT: the dialog font); null for
  // another id.
  static CUiFont* Stock(int id);

 private:
  std::string face_;
  int height_ = 0;
  int weight_ = FW_NORMAL;
  bool italic_ = false;
  bool antialias_ = true;
  mutable int pixel_size_ = 0;
};

}  // namespace ui
