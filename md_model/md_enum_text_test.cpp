// Enumeration values as text and back.

#include "md_model/md_enum_text.h"

#include <gtest/gtest.h>

#include <string>

#include "md/md_test_shapes.h"

namespace {

TEST(MdEnumText, ValuesBecomeNamesOrDecimals) {
  struct Case {
    const MdEnumDef* def;
    int32_t value;
    const char* text;
  };
  const Case cases[] = {
      {&md_enum_TestAlign, 0, "0"},  // the two zero items share no bit with 0
      {&md_enum_TestAlign, 6, "TALIGN_RIGHT | TALIGN_VCENTER"},
      {&md_enum_TestAlign, 5, "TALIGN_CENTER | TALIGN_VCENTER"},
      {&md_enum_TestAlign, 64, "64"},
      {&md_enum_TestPen, 2, "TPEN_DOT"},  // unsorted: found by a scan
      {&md_enum_TestPen, 5, "TPEN_NULL"},
      {&md_enum_TestPen, 0, "TPEN_SOLID"},
      {&md_enum_TestPen, 3, "3"},
      {&md_enum_ShapeKind, 7, "SHAPE_AREA"},  // sorted: binary search
      {&md_enum_ShapeKind, 0, "SHAPE_NONE"},
      {&md_enum_ShapeKind, 3, "3"},
      {&md_enum_ShapeKind, -4, "-4"},
      {nullptr, 12, "12"},
  };
  for (const Case& c : cases) EXPECT_EQ(MdEnumValueToText(c.def, c.value), c.text) << c.value;
}

TEST(MdEnumText, TextsBecomeValues) {
  struct Case {
    const MdEnumDef* def;
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {&md_enum_TestAlign, "TALIGN_RIGHT | TALIGN_VCENTER", 6},
      {&md_enum_TestAlign, "TALIGN_BOTTOM,TALIGN_CENTER unknown", 9},
      {&md_enum_TestAlign, "TALIGN_TOP", 0},
      {&md_enum_TestAlign, "talign_right", 0},        // names are case-sensitive
      {&md_enum_TestPen, "TPEN_DASH | TPEN_DOT", 1},  // not a bit set: the first word only
      {&md_enum_TestPen, "nothing TPEN_DOT", 0},      // first word unknown, no leading number
      {&md_enum_ShapeKind, "12", 12},
      {&md_enum_ShapeKind, "  -7 apples", -7},
      {&md_enum_ShapeKind, "", 0},
      {&md_enum_ShapeKind, "UNKNOWN", 0},
      {&md_enum_ShapeKind, "4294967297", 1},                                   // low 32 bits of an overlong number
      {&md_enum_ShapeKind, "0000000000000000000000000000000000000000009", 0},  // only 31 bytes are read
      {nullptr, "SHAPE_AREA", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MdEnumTextToValue(c.def, c.text), c.value) << c.text;
}

TEST(MdEnumText, DoubleByteCharactersSeparateWordsWhole) {
  // "\xb0\x41" is one GBK character whose trail byte is the letter 'A'; a
  // scan byte by byte would read the word "ATALIGN_RIGHT".
  EXPECT_EQ(MdEnumTextToValue(&md_enum_TestAlign, "\xb0\x41TALIGN_RIGHT"), 2);
  EXPECT_EQ(MdEnumTextToValue(&md_enum_TestAlign, "TALIGN_CENTER\xb0"), 1);  // lone lead byte at the end
}

TEST(MdEnumText, NamesAreFoundInByteOrder) {
  ASSERT_NE(MdEnumFindName(&md_enum_TestAlign, "TALIGN_LEFT"), nullptr);
  EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, "TALIGN_LEFT")->value, 0);
  EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, "TALIGN_LEF"), nullptr);
  EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, "TALIGN_LEFTX"), nullptr);
  EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, std::string_view("TALIGN_LEFT\0", 12)), nullptr);
  EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, ""), nullptr);
  // Every name is found from a text of its own length, and no shorter or
  // longer text of it is.
  for (int32_t i = 0; i < md_enum_TestAlign.count; ++i) {
    const std::string name = md_enum_TestAlign.by_name[i].name;
    EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, name), &md_enum_TestAlign.by_name[i]) << name;
    EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, name.substr(0, name.size() - 1)), nullptr) << name;
    EXPECT_EQ(MdEnumFindName(&md_enum_TestAlign, name + "A"), nullptr) << name;
  }
  for (int32_t i = 1; i < md_enum_TestAlign.count; ++i) {
    EXPECT_LT(std::string(md_enum_TestAlign.by_name[i - 1].name), std::string(md_enum_TestAlign.by_name[i].name));
  }
}

}  // namespace
