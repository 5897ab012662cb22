#pragma once
// The drawing state of a render run, handed to the owner's drawing calls.

#include <algorithm>
#include <cstdint>

struct RenderTableDef;

struct RenderRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return right == left || bottom == top; }
  // Clamped to the 32-bit range, however far apart the edges lie.
  int32_t Width() const { return Clamp32(int64_t{right} - left); }
  int32_t Height() const { return Clamp32(int64_t{bottom} - top); }
  static int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  }
  bool operator==(const RenderRect&) const = default;
};

struct RenderContext {
  RenderRect window_rect;
  char font[32] = "宋体";
  int32_t font_size = 13;  // points
  int32_t text_style = 5;  // TXT_ bits
  int32_t pen_width = 1;
  int32_t pen_style = 0;    // PS_ value
  int32_t image_style = 0;  // IMG_ bits
  int32_t rect_style = 0;
  int32_t border_width = 0;
  int32_t table_style = 0;
  int32_t element_style = 0;  // ELE_ bits
  uint32_t text_color = 0;    // COLORREF 0x00BBGGRR
  int32_t text_alpha = 255;
  uint32_t pen_color = 0;
  int32_t pen_alpha = 255;
  uint32_t fill_color = 0xFFFFFF;
  int32_t fill_alpha = 255;
  uint32_t border_color = 0;
  int32_t border_alpha = 255;
  const RenderTableDef* current_table = nullptr;
  RenderRect current_rect;
  RenderRect last_drawn_bounds;  // written by the drawings that cover something
  int32_t current_row = 0;
  int32_t current_col = 0;
};
