/*
 * Checks the table file codec in both directions: reading a whole text into field and index
 * entries, splitting record lines into values, and turning values and field declarations into text
 * and back. Most reading tests build on kHeader, append record lines and pass the text through
 * ScanText; SplitText then turns one line's slices into strings. The expectations separate faults
 * that empty both lists from faults that cost a single record line. The later tests call the
 * escape, format and store functions directly, with small buffers to pin their limits.
 */
#include "zora/zora_table_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// 75 bytes long, so a record line appended to it starts at offset 75. Its column line names
// exactly the two declared fields.
const std::string kHeader =
    "entity t version 1\r\n{\r\n\tint\ta;\r\n\tstring[16]\tb;\r\n};\r\n\r\nversion\tflag\tid\ta\tb\r\n";
// Built from kHeader during static initialisation, so it has to stay below it in this file.
const std::string kExample = kHeader + "1\t0001\t1\t5\tabc\r\n";

struct Scan {
  std::vector<ZORAFieldEntry> fields;
  std::vector<ZORAIndexEntry> index;
};

Scan ScanText(const std::string& text) {
  Scan scan;
  ScanZORATableFile(text.data(), static_cast<int32_t>(text.size()), &scan.fields, &scan.index);
  return scan;
}

// Takes the line by value because unescaping rewrites its bytes in place, and the slices are
// offsets into that rewritten copy. The result of the split is dropped, so a faulty line yields
// the values found before the fault.
std::vector<std::string> SplitText(std::string line, bool unescape) {
  std::vector<ZORAValueSlice> slices;
  SplitZORARecordLine(line.data(), static_cast<int32_t>(line.size()), &slices, unescape);
  std::vector<std::string> values;
  for (const ZORAValueSlice& s : slices) values.emplace_back(line.data() + s.start, s.length);
  return values;
}

std::vector<int32_t> Ids(const Scan& scan) {
  std::vector<int32_t> ids;
  for (const ZORAIndexEntry& e : scan.index) ids.push_back(e.id);
  return ids;
}

TEST(ZoraTableCodec, ReadsTheSystemsOwnFile) {
  // The 75 header bytes and the 16 of the record line; the line_end check below relies on this
  // total.
  ASSERT_EQ(kExample.size(), 91u);
  Scan scan = ScanText(kExample);
  ASSERT_EQ(scan.fields.size(), 2u);
  EXPECT_EQ(scan.fields[0].type, ZORA_INT);
  EXPECT_STREQ(scan.fields[0].name, "a");
  // Only string and memory declarations carry a bracketed size; for other types it stays 0.
  EXPECT_EQ(scan.fields[0].size, 0);
  EXPECT_EQ(scan.fields[1].type, ZORA_STRING);
  EXPECT_STREQ(scan.fields[1].name, "b");
  EXPECT_EQ(scan.fields[1].size, 16);
  ASSERT_EQ(scan.index.size(), 1u);
  const ZORAIndexEntry& e = scan.index[0];
  EXPECT_EQ(e.id, 1);
  EXPECT_EQ(e.version, 1);
  EXPECT_EQ(e.flag, ZORA_LINE_LIVE);
  // Counts the values after the id, not the version, flag and id columns.
  EXPECT_EQ(e.column_count, 2);
  EXPECT_EQ(e.line_start, static_cast<int32_t>(kHeader.size()));
  // The end offset lies past the CR LF, so here it equals the length of the text.
  EXPECT_EQ(e.line_end, 91);
  EXPECT_EQ(SplitText(kExample.substr(e.line_start), true), (std::vector<std::string>{"5", "abc"}));
}

// Blanks between header tokens are free, bare LFs included, and a type keyword may serve as a
// field name ("int int"). A size must start with 1 to 9, which rules out both "0" and "016".
TEST(ZoraTableCodec, HeaderForms) {
  const std::string columns = "version\tflag\tid\ta\r\n";
  struct Case {
    const char* header;
    size_t fields;
    // Tells an accepted header without fields from a refused one, since both leave `fields` empty.
    bool readable;
  } cases[] = {
      {"entity t version 1 { string [ 16 ] a ; memory[4] b;bool c ;int int; } ;\r\n", 4, true},
      {"entity t version 1\n{\n\tint\ta;\n};\n\n", 1, true},
      {"entity t version 1\r\n{\r\n};\r\n", 0, true},
      {"ENTITY t version 1 { int a; };\r\n", 0, false},
      {"entity t version 1 { float a; };\r\n", 0, false},
      {"entity t version 1 { string[0] a; };\r\n", 0, false},
      {"entity t version 1 { string[016] a; };\r\n", 0, false},
      {"entity t version 1 { string a; };\r\n", 0, false},
      {"entity t version 1 { bool[1] a; };\r\n", 0, false},
      {"entity t version 1 { int a\xB0\xA1; };\r\n", 0, false},
      {"entity t version 1 { int a };\r\n", 0, false},
      {"entity t version 1 { int a; }; entity u version 1 { };\r\n", 0, false},
      {"entity t version 1 { int a; } // note\r\n;\r\n", 0, false},
      {"entityt version 1 { int a; };\r\n", 0, false},
  };
  for (const Case& c : cases) {
    // The same columns and single value serve headers with four, one or no fields: the reader does
    // not compare the column names or the value count with the declarations.
    Scan scan = ScanText(std::string(c.header) + columns + "1\t0001\t1\t5\r\n");
    EXPECT_EQ(scan.fields.size(), c.fields) << c.header;
    EXPECT_EQ(scan.index.size(), c.readable ? 1u : 0u) << c.header;
  }
}

TEST(ZoraTableCodec, FatalFaultsEmptyBothLists) {
  std::string lf =
      "entity t version 1\n{\n\tint\ta;\n\tstring[16]\tb;\n};\n\nversion\tflag\tid\ta\tb\n1\t0001\t1\t5\tabc\n";
  const std::string cases[] = {
      lf,
      kExample.substr(0, kExample.size() - 2),                  // last line without CR LF
      kExample.substr(0, kExample.size() - 1),                  // after a bare CR
      kHeader.substr(0, kHeader.find("version\t")),             // no column line
      "entity t version 1 { int a; };\r\nversion\t\tflag\r\n",  // doubled TAB
      "entity t version 1 { int a; };\r\nversion\tflag\t\r\n",  // trailing TAB
      "entity t version 1 { int a; };\r\nversion\tfl-ag\r\n",
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // In the fourth case the search for "version" with a TAB passes over the header's "version 1",
    // so the cut falls just before the column line and the text still ends with CR LF.
    Scan scan = ScanText(cases[i]);
    EXPECT_TRUE(scan.fields.empty()) << i;
    EXPECT_TRUE(scan.index.empty()) << i;
  }
  EXPECT_EQ(ScanText(kHeader + "\r\n").fields.size(), 2u);  // a blank line after the column line is fine
}

TEST(ZoraTableCodec, MalformedRecordLinesAreSkippedAlone) {
  std::string text = kHeader + "1\t0001\t1\t5\tabc\r\n" + "1\t000a\t2\t5\tx\r\n" +  // lower-case flag
                     "1\t001\t3\t5\tx\r\n" +                                        // three digits
                     "1\t00001\t4\t5\tx\r\n" +                                      // five digits
                     "1\t0001\t0\t5\tx\r\n" +                                       // id 0
                     "01\t0001\t6\t5\tx\r\n" +                                      // version with a leading zero
                     "1\t0001\t7\t5\t\\q\r\n" +                                     // unknown escape
                     "1\t0001\t8\t5*x\r\n" +                                        // '*' then a value byte
                     "1\t0001\t9\r\n" +                                             // no value
                     "1\t0001\t10\t5\tx\n" +                                        // bare LF: skipped alone
                     "1\t0001\t11\t5\tx\r\n" + "1\t0001\t12\t5\ta\rb\r\n" +         // CR without LF
                     "\r\n" + "3\t\t0002\t\t13\t5\t\r\n" +                          // several TABs, empty last value
                     "1\t0001\t14\t5\t**\r\n" +                                     // second value empty, padded
                     "1\t0001\t15\t5**\r\n" +  // padding right after the first value
                     "70000\t0001\t16\t5\tx\r\n" + "1\t0001\t16\t6\ty\r\n";
  Scan scan = ScanText(text);
  // Id 16 appears twice because the reader keeps every well-formed line and does not merge equal
  // ids. The lines with ids 10 and 12 cost nothing beyond themselves, as reading resumes after the
  // next LF.
  EXPECT_EQ(Ids(scan), (std::vector<int32_t>{1, 11, 13, 14, 15, 16, 16}));
  ASSERT_EQ(scan.index.size(), 7u);
  EXPECT_EQ(scan.index[2].version, 3);
  EXPECT_EQ(scan.index[2].flag, ZORA_LINE_DEAD);
  // Several TABs may separate version, flag and id, but after the id each TAB starts a value: "5",
  // then an empty one.
  EXPECT_EQ(scan.index[2].column_count, 2);
  EXPECT_EQ(scan.index[3].column_count, 2);
  // The stars directly after "5" are padding and open no second value.
  EXPECT_EQ(scan.index[4].column_count, 1);
  // The version keeps its low 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(scan.index[5].version, 4464);
}

TEST(ZoraTableCodec, EscapesRoundTrip) {
  const char text[] = "a\tb\nc\rd*e\\f'\xB0\\\xFF";
  // Zero-filled because EscapeBytes writes no terminator, while UnescapeZORAText below needs one
  // to find the end.
  char escaped[64] = {};
  int32_t n = zora::EscapeBytes(text, static_cast<int32_t>(strlen(text)), escaped, sizeof(escaped), nullptr);
  // Six of the 15 input bytes become pairs, giving 21 bytes. The star is escaped because a bare
  // one would end the value as padding; the quote stays as it is.
  EXPECT_EQ(std::string(escaped, n), "a\\tb\\nc\\rd\\*e\\\\f'\xB0\\\\\xFF");
  std::string line = "1\t0001\t1\t" + std::string(escaped, n) + "\t**\r\n";
  EXPECT_EQ(SplitText(line, true), (std::vector<std::string>{text, ""}));
  // Without unescaping, the slice covers the bytes exactly as they stand in the line.
  EXPECT_EQ(SplitText(line, false), (std::vector<std::string>{std::string(escaped, n), ""}));
  char back[64] = {};
  EXPECT_EQ(UnescapeZORAText(back, sizeof(back), escaped), static_cast<int32_t>(strlen(text)));
  EXPECT_STREQ(back, text);
}

TEST(ZoraTableCodec, EscapeAndUnescapeBounds) {
  char out[8] = {};
  // Goes on while fewer than capacity - 1 bytes are written: a pair begun
  // at capacity - 2 is written whole.
  EXPECT_EQ(zora::EscapeBytes("ab\\cd", 5, out, 4, nullptr), 4);
  EXPECT_EQ(std::string(out, 4), "ab\\\\");
  memset(out, 0, sizeof(out));
  // The pair "\q" is dropped whole and the final backslash ends the text, which leaves "a" and
  // "b".
  EXPECT_EQ(UnescapeZORAText(out, 8, "a\\qb\\"), 2);
  EXPECT_EQ(std::string(out, 2), "ab");
  // Unescaping fills the whole capacity and keeps no byte back for a terminator.
  EXPECT_EQ(UnescapeZORAText(out, 2, "xyz"), 2);
}

TEST(ZoraTableCodec, SplitReportsWhetherTheLineIsWhole) {
  std::vector<ZORAValueSlice> slices;
  std::string good = "1\t0001\t1\t5\tab\r\n";
  EXPECT_TRUE(SplitZORARecordLine(good.data(), static_cast<int32_t>(good.size()), &slices, false));
  std::string faulty = "1\t0001\t1\t5\ta\\qb\r\n";
  EXPECT_FALSE(SplitZORARecordLine(faulty.data(), static_cast<int32_t>(faulty.size()), &slices, false));
  // The two slices of the good line are cleared first. Then "5" is recorded, and the unknown
  // escape stops the second value before its slice is added.
  EXPECT_EQ(slices.size(), 1u);
}

TEST(ZoraTableCodec, FixedValueTexts) {
  char out[128];
  // A time before the epoch is written as the epoch itself.
  int32_t time = -5;
  zora::FormatFixedValue(ZORA_TIME, &time, out);
  EXPECT_STREQ(out, "1970-01-01 00:00:00");
  double d = 1.5;
  zora::FormatFixedValue(ZORA_DOUBLE, &d, out);
  EXPECT_STREQ(out, "1.500000");
  // Six fixed decimals would show this value as zero, so the exponent form is expected.
  d = 1e-7;
  zora::FormatFixedValue(ZORA_DOUBLE, &d, out);
  EXPECT_STREQ(out, "1e-07");
  // Written out in full this number has 301 digits, far more than the 128-byte buffer holds.
  d = 1e300;
  zora::FormatFixedValue(ZORA_DOUBLE, &d, out);
  EXPECT_STREQ(out, "1e+300");
  int8_t b = -3;
  zora::FormatFixedValue(ZORA_BYTE, &b, out);
  EXPECT_STREQ(out, "-3");
  uint8_t flag = 2;
  zora::FormatFixedValue(ZORA_BOOL, &flag, out);
  EXPECT_STREQ(out, "true");
  EXPECT_EQ(zora::FormatFixedValue(ZORA_STRING, &flag, out), -1);
}

// Reads as many bytes as the type occupies and widens them with their sign, so all types compare
// as int64_t. The copies go through memcpy because a char buffer promises no alignment.
int64_t ReadBack(int32_t type, const char* field) {
  int8_t i8 = 0;
  int16_t i16 = 0;
  int32_t i32 = 0;
  switch (type) {
    case ZORA_BOOL: return static_cast<uint8_t>(field[0]);
    case ZORA_BYTE: memcpy(&i8, field, 1); return i8;
    case ZORA_SHORT: memcpy(&i16, field, 2); return i16;
    default: memcpy(&i32, field, 4); return i32;
  }
}

// Numbers may have leading blanks and a sign, and end at the first other byte. A byte field keeps
// the low 8 bits: 321 - 256 = 65. Only the exact spelling "true" sets a bool.
TEST(ZoraTableCodec, ValueTextsConvertBack) {
  struct Case {
    int32_t type;
    const char* text;
    int64_t expected;
  } cases[] = {
      {ZORA_BOOL, "true", 1},
      {ZORA_BOOL, "True", 0},
      {ZORA_BYTE, " 321", 65},
      {ZORA_SHORT, "-2", -2},
      {ZORA_INT, "+12x", 12},
      {ZORA_INT, "abc", 0},
      {ZORA_LONG, "-2147483648", INT32_MIN},
  };
  for (const Case& c : cases) {
    char field[8] = {};
    zora::StoreValueText(c.type, 4, c.text, static_cast<int32_t>(strlen(c.text)), field);
    int64_t got = ReadBack(c.type, field);
    EXPECT_EQ(got, c.expected) << c.text;
  }
  double d = 0;
  // The text is the one FormatFixedValue gives for 1e-7, so the value has to survive the round
  // trip exactly.
  zora::StoreValueText(ZORA_DOUBLE, 8, "1e-07", 5, &d);
  EXPECT_EQ(d, 1e-7);
  char time_text[128];
  int32_t t = 1700000000, back = 0;
  zora::FormatFixedValue(ZORA_TIME, &t, time_text);
  zora::StoreValueText(ZORA_TIME, 4, time_text, static_cast<int32_t>(strlen(time_text)), &back);
  // Compares the numbers and not the text between them, so no particular spelling of the date is
  // assumed.
  EXPECT_EQ(back, t);
  char s[4] = {'x', 'x', 'x', 'x'};
  zora::StoreValueText(ZORA_STRING, 4, "abcdef", 6, s);
  // The field is filled to its last byte without a terminator, hence the explicit length.
  EXPECT_EQ(std::string(s, 4), "abcd");
  zora::StoreValueText(ZORA_STRING, 4, "xy", 2, s);
  // The zeros must replace the "cd" left by the previous store, or a shorter value would keep an
  // old tail.
  EXPECT_EQ(std::string(s, 4), std::string("xy\0\0", 4));
}

TEST(ZoraTableCodec, FieldLinesAndTypeNames) {
  char buffer[64];
  ZORAFieldEntry s{ZORA_STRING, "b", 16, 0};
  // The same bytes as the second field line in kHeader, so a written declaration has the form the
  // reader accepts.
  EXPECT_STREQ(zora::FormatFieldDecl(s, buffer, sizeof(buffer)), "\tstring[16]\tb;\r\n");
  ZORAFieldEntry i{ZORA_TIME, "t", 0, 0};
  EXPECT_STREQ(zora::FormatFieldDecl(i, buffer, sizeof(buffer)), "\ttime\tt;\r\n");
  // 9 is the first code past ZORA_MEMORY, the last valid type.
  ZORAFieldEntry bad{9, "x", 0, 0};
  EXPECT_STREQ(zora::FormatFieldDecl(bad, buffer, sizeof(buffer)), "");
  EXPECT_STREQ(ZORATypeName(8), "memory");
  EXPECT_STREQ(ZORATypeName(9), "");
  char token[4];
  // Four bytes of room hold three characters and the terminator.
  EXPECT_EQ(CopyTokenText(token, sizeof(token), "abcdef", "abcdef" + 6), 3);
  EXPECT_STREQ(token, "abc");
}

}  // namespace
