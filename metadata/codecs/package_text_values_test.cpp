// The value texts of the package text form, on hand-made field descriptors.

#include "metadata/codecs/package_text_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "md_model/md_walk.h"

namespace {

using metadata::PackageTextEnumName;
using metadata::PackageTextEnumValue;
using metadata::PackageTextValue;
using metadata::StorePackageTextStrings;

// A fixed field of `count` elements of `type`, `elem_size` bytes each.
MdFieldDef Field(int32_t type, int32_t elem_size, int32_t count) {
  // Members not set below start at zero. With a count of 1 there is no dimension, which is what
  // makes a one-byte MD_CHAR a number instead of a text.
  MdFieldDef field{};
  field.name = "f";
  field.type = type;
  field.elem_size = elem_size;
  field.count = count;
  field.dim_count = count > 1 ? 1 : 0;
  field.dims[0] = count;
  return field;
}

// Value order and name order agree for these items, so one table serves as both by_value and
// by_name.
const MdEnumItem kBitItems[] = {{1, "A"}, {2, "B"}, {4, "C"}};
const MdEnumDef kBits = {nullptr, 1, 1, 3, kBitItems, kBitItems};
const MdEnumItem kKindByValue[] = {{0, "NONE"}, {3, "LINE"}, {7, "AREA"}};
// The name search halves this table, so its entries must stay in strcmp order: AREA, LINE, NONE.
const MdEnumItem kKindByName[] = {{7, "AREA"}, {3, "LINE"}, {0, "NONE"}};
const MdEnumDef kKind = {nullptr, 1, 0, 3, kKindByValue, kKindByName};

TEST(PackageTextValues, EscapesRoundTrip) {
  // Holds each of the five escaped bytes, and multi-byte characters that must pass through
  // unchanged.
  const std::string value = "a\tb\nc\rd\"e\\f记账";
  std::string quoted = "\"";
  metadata::PackageTextEscapeInto(value, &quoted);
  quoted += "\"";
  EXPECT_EQ(quoted, "\"a\\tb\\nc\\rd\\\"e\\\\f记账\"");
  EXPECT_EQ(metadata::PackageTextUnescape(quoted, std::string::npos), value);
  // Any other escaped byte stands for itself.
  EXPECT_EQ(metadata::PackageTextUnescape("\"\\q\\/x\"", std::string::npos), "q/x");
  // The limit stops the copy after two bytes, well before the closing quote.
  EXPECT_EQ(metadata::PackageTextUnescape("\"abc\"", 2), "ab");
}

TEST(PackageTextValues, EnumerationNamesAndValues) {
  EXPECT_EQ(PackageTextEnumName(&kBits, 5), "A | C");
  EXPECT_EQ(PackageTextEnumName(&kBits, 0), "0");
  // 8 shares no bit with 1, 2 or 4, so the number itself is written.
  EXPECT_EQ(PackageTextEnumName(&kBits, 8), "8");
  EXPECT_EQ(PackageTextEnumName(&kKind, 7), "AREA");
  EXPECT_EQ(PackageTextEnumName(&kKind, -4), "-4");
  // In the cases below "C,B" gives 4 | 2 = 6, whatever the separator. "-4" holds no matching name,
  // so the whole text is read as a number, sign included. The multi-byte character before AREA is
  // no part of the run, so the name still matches. "NONE AREA" stops at its first run, which is an
  // item of value 0.
  struct Case {
    const MdEnumDef* def;
    const char* text;
    int32_t value;
  } cases[] = {
      {&kBits, "A | C", 5}, {&kBits, "0", 0},      {&kBits, "C,B", 6},       {&kBits, "nothing", 0},
      {&kKind, "12", 12},   {&kKind, "-4", -4},    {&kKind, "LINE", 3},      {&kKind, "LINE | AREA", 3},
      {&kKind, "line", 0},  {&kKind, "记AREA", 7}, {&kKind, "NONE AREA", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PackageTextEnumValue(c.def, c.text), c.value) << c.text;
}

TEST(PackageTextValues, ScalarTexts) {
  const int32_t minus_one = -1;
  EXPECT_EQ(PackageTextValue(Field(MD_TIME, 4, 1), &minus_one), "1900-01-00 00:00:00");
  // One day, then one hour, one minute and one second after the epoch.
  const int32_t time = 86400 + 3661;
  EXPECT_EQ(PackageTextValue(Field(MD_TIME, 4, 1), &time), "1970-01-02 01:01:01");
  const float half = 1.5f;
  EXPECT_EQ(PackageTextValue(Field(MD_FLOAT, 4, 1), &half), "1.500000");
  const double huge = 1e300;
  // 301 digits before the point, the point and six decimals make 308 characters, more than the
  // small buffer in Formatted holds.
  EXPECT_EQ(PackageTextValue(Field(MD_DOUBLE, 8, 1), &huge).size(), 308u);
  const int8_t minus = -3;
  EXPECT_EQ(PackageTextValue(Field(MD_CHAR, 1, 1), &minus), "-3");
  const uint8_t two = 2;
  EXPECT_EQ(PackageTextValue(Field(MD_BOOL, 1, 1), &two), "true");
}

// The quoted tokens of `texts`.
std::vector<std::string> Quoted(std::initializer_list<const char*> texts) {
  std::vector<std::string> quoted;
  // Adds the quotes but escapes nothing, so callers spell out their escapes.
  for (const char* text : texts) quoted.push_back(std::string("\"") + text + "\"");
  return quoted;
}

void Store(const MdFieldDef& field, void* address, const std::vector<std::string>& quoted) {
  // The views point into `quoted`, whose strings live until the store has returned. `address` is
  // taken as the field's storage itself, with no offset added.
  std::vector<std::string_view> views(quoted.begin(), quoted.end());
  StorePackageTextStrings(field, static_cast<char*>(address), views);
}

TEST(PackageTextValues, BooleansReadOnlyTrueInAnyCase) {
  const MdFieldDef field = Field(MD_BOOL, 1, 6);
  // Starting from 9 shows that the false entries are written as 0 and not merely left alone.
  uint8_t flags[6] = {9, 9, 9, 9, 9, 9};
  Store(field, flags, Quoted({"TRUE", "True", "true", "yes", "1", "false"}));
  EXPECT_EQ(std::vector<uint8_t>(flags, flags + 6), (std::vector<uint8_t>{1, 1, 1, 0, 0, 0}));
}

TEST(PackageTextValues, FixedArraysTakeWhatFits) {
  const MdFieldDef field = Field(MD_INT, 4, 3);
  int32_t values[3] = {7, 8, 9};
  Store(field, values, Quoted({"1", "2"}));
  // Two strings for three elements leave the last one at 9.
  EXPECT_EQ(std::vector<int32_t>(values, values + 3), (std::vector<int32_t>{1, 2, 9}));
  Store(field, values, Quoted({"10", "-20", "30x", "40", "50"}));
  // "30x" gives its leading number, and the fourth and fifth strings find no element.
  EXPECT_EQ(std::vector<int32_t>(values, values + 3), (std::vector<int32_t>{10, -20, 30}));
  // The C library's conversion: no number gives 0, a huge one stays defined.
  Store(field, values, Quoted({"abc", "99999999999999999999", " 5"}));
  // values[1] is not checked, as its low 32 bits depend on the width of a long: -1 with 64 bits,
  // 2147483647 with 32.
  EXPECT_EQ(values[0], 0);
  EXPECT_EQ(values[2], 5);
}

TEST(PackageTextValues, FixedTextKeepsItsWidthMinusOneAndATerminator) {
  const MdFieldDef field = Field(MD_CHAR, 1, 8);
  // One byte longer than the field, so the literal's own NUL ends the comparison even if the store
  // were to write no terminator.
  char text[9] = "zzzzzzzz";
  Store(field, text, Quoted({"abcdefghijklmnopqrst"}));
  EXPECT_STREQ(text, "abcdefg");
  // The escape becomes one TAB byte, and the second string is not used.
  Store(field, text, Quoted({"a\\tb", "ignored"}));
  EXPECT_STREQ(text, "a\tb");
  const MdFieldDef one = Field(MD_CHAR, 1, 1);
  char c = 0;
  Store(one, &c, Quoted({"65"}));
  EXPECT_EQ(c, 'A');
}

TEST(PackageTextValues, FloatsBeyondTheirRangeBecomeInfinite) {
  const MdFieldDef field = Field(MD_FLOAT, 4, 2);
  float values[2] = {};
  // 1e300 is a finite double far above FLT_MAX, while -2.25 is exact in binary and can be compared
  // with ==.
  Store(field, values, Quoted({"1e300", "-2.25"}));
  EXPECT_TRUE(std::isinf(values[0]));
  EXPECT_EQ(values[1], -2.25f);
}

}  // namespace
