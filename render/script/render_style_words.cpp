/*
 * Turns style words into numbers by table lookup. Each public function hands its own table to
 * Lookup, with a flag that says whether values are ORed together or the last one replaces the
 * others. The flag has to suit the table: bit values can be joined, numbered choices cannot. The
 * text, image, table and element tables repeat as literals the values of the enum in the header,
 * so the two must change together.
 */
#include "render/script/render_style_words.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/text/text_split.h"

namespace {

struct StyleWord {
  int32_t value;
  const char* word;
};

constexpr StyleWord kTextWords[] = {{1, "TXT_LEFT"},     {2, "TXT_CENTER"},  {4, "TXT_RIGHT"},   {8, "TXT_TOP"},
                                    {16, "TXT_VCENTER"}, {32, "TXT_BOTTOM"}, {64, "TXT_BOUNDER"}};
constexpr StyleWord kImageWords[] = {{1, "IMG_LEFT"},      {2, "IMG_CENTER"},       {4, "IMG_RIGHT"},
                                     {8, "IMG_TOP"},       {16, "IMG_VCENTER"},     {32, "IMG_BOTTOM"},
                                     {64, "IMG_SCALE_UP"}, {128, "IMG_SCALE_DOWN"}, {256, "IMG_STRETCH"}};
// Consecutive numbers, not bits: 3 is PS_DASHDOT, not PS_DASH with PS_DOT, so this table is looked
// up with or_words false.
constexpr StyleWord kPenWords[] = {{0, "PS_SOLID"},       {1, "PS_DASH"},       {2, "PS_DOT"},
                                   {3, "PS_DASHDOT"},     {4, "PS_DASHDOTDOT"}, {5, "PS_NULL"},
                                   {6, "PS_INSIDEFRAME"}, {7, "PS_USERSTYLE"},  {8, "PS_ALTERNATE"}};
// The only value is 0, so to_rect_style returns 0 whatever the text; an unlisted word shows only
// in the printed line.
constexpr StyleWord kRectWords[] = {{0, "000"}};
constexpr StyleWord kTableWords[] = {{1, "TABLE_LEFT"}, {2, "TABLE_CENTER"},   {4, "TABLE_RIGHT"},
                                     {8, "TABLE_TOP"},  {16, "TABLE_VCENTER"}, {32, "TABLE_BOTTOM"}};
constexpr StyleWord kElementWords[] = {{0, "ELE_STATIC"},        {1, "ELE_HOT_TRACK"},   {2, "ELE_HOT_BORDER"},
                                       {4, "ELE_ACT_ENTRY"},     {8, "ELE_ACT_LEAVE"},   {16, "ELE_ACT_MOVE"},
                                       {32, "ELE_ACT_CLICK"},    {64, "ELE_ACT_DCLICK"}, {128, "ELE_ACT_R_CLICK"},
                                       {256, "ELE_ACT_R_DCLICK"}};

// Words are compared as their first 63 bytes.
constexpr size_t kMaxWord = 63;

// With or_words, "TXT_LEFT|TXT_TOP" gives 1 | 8 = 9; without it, "PS_DASH PS_DOT" gives 2. An
// unknown word leaves the result so far as it was, so "PS_DASH foo" still gives 1. The text must
// not be null, since strlen reads it.
template <size_t N>
int32_t Lookup(const StyleWord (&table)[N], const char* text, bool or_words) {
  std::vector<std::string> words;
  base::SplitIdentifierStrings(text, std::strlen(text), words);
  int32_t result = 0;
  for (std::string& word : words) {
    // No table word is this long, so a cut word cannot match; the cut only shortens what is
    // printed.
    if (word.size() > kMaxWord) word.resize(kMaxWord);
    const StyleWord* found = nullptr;
    for (const StyleWord& entry : table) {
      if (word == entry.word) found = &entry;
    }
    if (found == nullptr) {
      std::printf("unknow style: %s\n", word.c_str());
    } else {
      result = or_words ? (result | found->value) : found->value;
    }
  }
  return result;
}

}  // namespace

int32_t to_font_style(const char* text) { return Lookup(kTextWords, text, true); }
int32_t to_image_style(const char* text) { return Lookup(kImageWords, text, true); }
int32_t to_pen_style(const char* text) { return Lookup(kPenWords, text, false); }
int32_t to_rect_style(const char* text) { return Lookup(kRectWords, text, false); }
int32_t to_table_style(const char* text) { return Lookup(kTableWords, text, true); }
int32_t to_element_style(const char* text) { return Lookup(kElementWords, text, true); }
