#pragma once
// The style words of render scripts. Each lookup splits its text into words
// (runs of ASCII letters, digits and '_'; anything else separates) and
// looks each word up, case-sensitively; a word its table lacks prints
// "unknow style: <word>\n" and is passed over. The result starts at 0.

#include <cstdint>

// TXT_LEFT 1 ... TXT_BOUNDER 64, OR of all words.
int32_t to_font_style(const char* text);
// IMG_LEFT 1 ... IMG_STRETCH 256, OR of all words.
int32_t to_image_style(const char* text);
// PS_SOLID 0 ... PS_ALTERNATE 8; the last word wins.
int32_t to_pen_style(const char* text);
// "000" 0, the only word; the last word wins.
int32_t to_rect_style(const char* text);
// TABLE_LEFT 1 ... TABLE_BOTTOM 32, OR of all words.
int32_t to_table_style(const char* text);
// ELE_STATIC 0 ... ELE_ACT_R_DCLICK 256, OR of all words.
int32_t to_element_style(const char* text);

// Bits of the text, image, table and element styles.
enum : int32_t {
  TXT_LEFT = 1,
  TXT_CENTER = 2,
  TXT_RIGHT = 4,
  TXT_TOP = 8,
  TXT_VCENTER = 16,
  TXT_BOTTOM = 32,
  TXT_BOUNDER = 64,
  IMG_LEFT = 1,
  IMG_CENTER = 2,
  IMG_RIGHT = 4,
  IMG_TOP = 8,
  IMG_VCENTER = 16,
  IMG_BOTTOM = 32,
  IMG_SCALE_UP = 64,
  IMG_SCALE_DOWN = 128,
  IMG_STRETCH = 256,
  TABLE_LEFT = 1,
  TABLE_CENTER = 2,
  TABLE_RIGHT = 4,
  TABLE_TOP = 8,
  TABLE_VCENTER = 16,
  TABLE_BOTTOM = 32,
  ELE_STATIC = 0,
  ELE_HOT_TRACK = 1,
  ELE_HOT_BORDER = 2,
  ELE_ACT_ENTRY = 4,
  ELE_ACT_LEAVE = 8,
  ELE_ACT_MOVE = 16,
  ELE_ACT_CLICK = 32,
  ELE_ACT_DCLICK = 64,
  ELE_ACT_R_CLICK = 128,
  ELE_ACT_R_DCLICK = 256,
};
