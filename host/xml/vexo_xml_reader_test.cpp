// The XML reader of records: documents in either form, or mixed and written
// by hand, into records of every field shape.

#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "host/testing/vexo_xml_test_util.h"

namespace {

using zel_test::CapturedStdout;
using zel_test::LoadText;
using zel_test::SaveText;

// Seconds of the UTC fields: what a time text reads as.
int32_t FieldsAsUtc(int year, int month, int day, int hour, int minute, int second) {
  struct tm parts = {};
  // `struct tm` counts years from 1900 and months from 0, so 2010/5/6 is stored as 110, 4 and 6.
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  // `timegm` takes the fields as UTC; `mktime` would apply the machine's time zone and make the
  // expected value differ between hosts.
  return static_cast<int32_t>(timegm(&parts));
}

// A record whose every value survives writing and reading.
Shapes RoundTripShapes() {
  Shapes r;
  r.c = -5;
  r.b = true;
  r.position = -1;
  r.i = -123;
  r.l = 2147483647;
  r.f = 1.25f;
  r.d = -1234567.875;
  r.t = 1300000000;
  // Markup characters, both kinds of quote, a line break, a tab and bytes above 0x7F must all come
  // back unchanged in both forms.
  r.s = "a<b> & \"c\" 'd'\r\n\t\xD6\xD0\xCE\xC4";
  r.kind = SHAPE_AREA;
  r.align = TALIGN_CENTER | TALIGN_BOTTOM;
  r.pen = TPEN_NULL;
  // Fifteen characters and the NUL are the most this field keeps: the 26 letters in the
  // hand-written document below are cut to the same length.
  std::strcpy(r.text, "0123456789abcde");
  r.pair[1] = -2;
  r.grid[1][2] = 7;
  r.corners[1] = {3, 4};
  r.base.id = 9;
  r.base.amount = 0.000001;
  std::strcpy(r.base.label, "<&>");
  r.bytes = {'h', 'i'};
  r.ids = {10, 20};
  // The empty string and the one with outer blanks would be lost if the reader skipped empty
  // elements or trimmed text.
  r.names = {"x", "", " y "};
  r.points = {{5, 6}, {0, 0}};
  r.rows.resize(2);
  r.rows[1].id = 3;
  return r;
}

TEST(VexoXmlReader, WriteReadWriteGivesTheSameTextInBothForms) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
    SCOPED_TRACE(form);
    // Comparing the two texts covers every written field at once, but a value that the writer left
    // out would be absent from both. The checks on `read` below therefore look at the record
    // itself.
    const std::string first = SaveText(engine.get(), RoundTripShapes(), form);
    Shapes* read = LoadText<Shapes>(engine.get(), first);
    ASSERT_NE(read, nullptr) << first;
    EXPECT_EQ(SaveText(engine.get(), *read, form), first);
    EXPECT_EQ(static_cast<uint16_t>(read->position), 65535);  // written "-1", "%d" of its 16 bits
    EXPECT_EQ(read->s, RoundTripShapes().s);
    EXPECT_EQ(read->names, RoundTripShapes().names);
    EXPECT_EQ(read->rows.size(), 2u);
    EXPECT_EQ(read->corners[1].y, 4);
    EXPECT_EQ(std::string(read->bytes.begin(), read->bytes.end()), "hi");
  }
}

// The negative maximum in "%f" is a sign, 309 digits, a point and six decimals, 317 characters.
// Cut at 255 it would lose digits before the point and read as a far smaller number.
TEST(VexoXmlReader, DoublesOfEveryMagnitudeReadBackAsWritten) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // "%f" of a double above 1e255 is longer than the 255 bytes other numbers
  // are read from.
  for (double value : {1e255, 1e300, -std::numeric_limits<double>::max()}) {
    for (int form : {kVexoXmlAttributeForm, kVexoXmlElementForm}) {
      SCOPED_TRACE(testing::Message() << value << " in form " << form);
      Shapes record;
      record.d = value;
      Shapes* read = LoadText<Shapes>(engine.get(), SaveText(engine.get(), record, form));
      ASSERT_NE(read, nullptr);
      EXPECT_EQ(read->d, value);
    }
  }
}

TEST(VexoXmlReader, HandWrittenDocumentMixingBothForms) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const std::string text =
      "<?xml version=\"1.0\"?>\n"
      "<Shapes i = \"0x7fffffff\" l=\"0xFFFFFFFF\" pair=\"9\" names=\"ignored\" base=\"ignored\" b=\"True\">\n"
      "  <!-- a comment -->\n"
      "  <i>5</i>\n"
      "  <position>70000</position>\n"
      "  <f>-2.5e1x</f>\n"
      "  <text>abcdefghijklmnopqrstuvwxyz</text>\n"
      "  <s>  two\r\n lines &amp; a <![CDATA[<raw & data>]]> </s>\n"
      "  <kind>SHAPE_LINE</kind>\n"
      "  <align>TALIGN_CENTER | TALIGN_BOTTOM | NO_SUCH_NAME</align>\n"
      "  <pen>TPEN_DASH</pen>\n"
      "  <corners x=\"1\"/><corners x=\"2\"/><corners x=\"3\"/><corners x=\"4\"/>\n"
      "  <points x=\"1\"/><points><x>2</x></points><points y=\"3\"/>\n"
      "  <rows id=\"7\"><label><![CDATA[<x&y>]]></label><amount>1.5<junk>2</junk></amount></rows>\n"
      "  <unknown i=\"1\"><i>99</i></unknown>\n"
      "  <t>2010/5/6 7.8.9</t>\n"
      "  <c>65</c>\n"
      "  <bytes>hello</bytes>\n"
      "  <ids>0x10</ids><ids>-7</ids>\n"
      "</Shapes>\n";
  Shapes* r = LoadText<Shapes>(engine.get(), text);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->i, 2147483647);  // attributes are applied last and win
  EXPECT_EQ(r->l, 2147483647);  // hexadecimal is clamped to 32 bits
  EXPECT_EQ(r->pair[0], 9);     // an attribute fills an array's first element
  // An attribute carries a single value, so it cannot fill a list of strings or a nested record;
  // both fields stay as they were created.
  EXPECT_TRUE(r->names.empty());
  EXPECT_EQ(r->base.id, 0);
  EXPECT_EQ(r->b, false);  // only the lower-case word is true
  // 70000 is 65536 + 4464, so the low 16 bits give 4464.
  EXPECT_EQ(r->position, static_cast<int16_t>(70000 & 0xFFFF));
  // Conversion stops at the first character that cannot continue the number: "-2.5e1x" gives -2.5
  // times 10, and the `x` is dropped.
  EXPECT_EQ(r->f, -25.0f);
  EXPECT_STREQ(r->text, "abcdefghijklmno");
  // `&amp;` is resolved in plain text, while the `&` inside CDATA is taken literally. The outer
  // blanks and the CR LF pair stay as written.
  EXPECT_EQ(r->s, "  two\r\n lines & a <raw & data> ");
  EXPECT_EQ(r->kind, SHAPE_LINE);
  // Names joined by `|` are combined as bits; the unknown name adds nothing and does not spoil the
  // two before it.
  EXPECT_EQ(r->align, TALIGN_CENTER | TALIGN_BOTTOM);
  EXPECT_EQ(r->pen, TPEN_DASH);
  EXPECT_EQ(r->corners[0].x, 1);
  EXPECT_EQ(r->corners[1].x, 2);
  EXPECT_EQ(r->corners[2].x, 4);  // the fourth overwrote the last
  // Each `points` element appends one entry, whether its values came as attributes or as children.
  // The ASSERT ends the test before a shorter vector could be indexed out of range.
  ASSERT_EQ(r->points.size(), 3u);
  EXPECT_EQ(r->points[0].x, 1);
  EXPECT_EQ(r->points[1].x, 2);
  EXPECT_EQ(r->points[2].y, 3);
  ASSERT_EQ(r->rows.size(), 1u);
  EXPECT_EQ(r->rows[0].id, 7);
  EXPECT_STREQ(r->rows[0].label, "<x&y>");
  EXPECT_EQ(r->rows[0].amount, 1.5);  // the element under a scalar is ignored
  // The time text mixes separators and has no leading zeros, and its fields are read without a
  // time zone shift.
  EXPECT_EQ(r->t, FieldsAsUtc(2010, 5, 6, 7, 8, 9));
  EXPECT_EQ(r->c, 65);  // a single char is its number
  // `bytes` takes one element's whole text, a byte per character, while `ids` takes one number per
  // element.
  EXPECT_EQ(std::string(r->bytes.begin(), r->bytes.end()), "hello");
  EXPECT_EQ(r->ids, (std::vector<int32_t>{16, -7}));
}

// Guards the fields that the reader remembers by attribute position. The first row leaves `label`
// in the third place, and the `points` element after it has `label` in that same place. A match on
// the name without the type would apply a row's field to a Point record. The later rows change the
// order, so a match on position alone would put values into the wrong fields.
TEST(VexoXmlReader, EachNameFindsItsOwnTypesFieldInAnyOrder) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // Rows name their attributes in other orders, and Point elements between
  // them carry names in the same places, one of them (label) a row's only.
  const std::string text =
      "<Shapes>"
      "<rows id=\"1\" amount=\"1.5\" label=\"a\"/>"
      "<points x=\"2\" y=\"3\" label=\"zz\"/>"
      "<rows label=\"b\" id=\"4\" amount=\"2.5\"/>"
      "<corners y=\"5\" x=\"6\"/>"
      "<rows amount=\"3.5\" nothing=\"0\" id=\"7\"/>"
      "<points y=\"8\" label=\"c\" x=\"9\"/>"
      "</Shapes>";
  Shapes* r = LoadText<Shapes>(engine.get(), text);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->rows.size(), 3u);
  EXPECT_EQ(r->rows[0].id, 1);
  EXPECT_STREQ(r->rows[1].label, "b");
  EXPECT_EQ(r->rows[1].id, 4);
  EXPECT_EQ(r->rows[1].amount, 2.5);
  EXPECT_EQ(r->rows[2].id, 7);
  EXPECT_EQ(r->rows[2].amount, 3.5);
  ASSERT_EQ(r->points.size(), 2u);
  EXPECT_EQ(r->points[0].x, 2);
  EXPECT_EQ(r->points[0].y, 3);
  EXPECT_EQ(r->points[1].x, 9);
  EXPECT_EQ(r->points[1].y, 8);
  EXPECT_EQ(r->corners[0].x, 6);
  EXPECT_EQ(r->corners[0].y, 5);
}

TEST(VexoXmlReader, RepeatedTextElementsRefillTheTextFromItsStart) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  std::string many = "<Shapes>";
  // Twenty elements of 20 characters bring 400 in all to a field that keeps 15. Appending, or a
  // write position carried over from one element to the next, would run past its end.
  for (int k = 0; k < 20; ++k) many += "<text>0123456789ABCDEFGHIJ</text>";
  many += "<text>xy</text></Shapes>";
  Shapes* r = LoadText<Shapes>(engine.get(), many);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->text, "xy");
  EXPECT_EQ(r->pair[0], 0);  // nothing spilled past the text
}

TEST(VexoXmlReader, DeclarationValuesAreKeptAsWritten) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  ASSERT_NE(LoadText<Shapes>(engine.get(), "<?xml encoding=\"GB&amp;K\" version=\"1.0\" standalone='yes'?><Shapes />"),
            nullptr);
  const VexoXmlResult* result = engine->GetResult();
  // `&amp;` stays unresolved here, unlike in element text. Values in single and double quotes are
  // both accepted, and the quotes are not kept.
  EXPECT_STREQ(result->encoding, "GB&amp;K");
  EXPECT_STREQ(result->version, "1.0");
  EXPECT_STREQ(result->standalone, "yes");
  EXPECT_STREQ(result->root_name, "Shapes");
  EXPECT_EQ(result->class_object->GetDef(), MdClassOf<Shapes>());
}

TEST(VexoXmlReader, UnknownRootParsesWithoutARecord) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // Seventy letters exceed the 63 characters that `root_name` keeps, so the result holds a cut
  // name while the log line has the full one.
  const std::string name(70, 'N');
  std::string text = "<" + name + " i=\"1\"><i>1</i></" + name + ">";
  bool loaded = false;
  const std::string logged =
      CapturedStdout([&] { loaded = engine->LoadBuffer(text.data(), static_cast<int>(text.size())); });
  // An unknown root still counts as a successful load, so a caller must check `object` and not
  // just the returned bool.
  EXPECT_TRUE(loaded);
  const VexoXmlResult* result = engine->GetResult();
  EXPECT_EQ(result->object, nullptr);
  EXPECT_EQ(result->class_object, nullptr);
  EXPECT_EQ(result->class_def, nullptr);
  EXPECT_EQ(std::string(result->root_name), name.substr(0, 63));
  EXPECT_NE(logged.find("xml_error\tcan't find root element " + name + "\n"), std::string::npos) << logged;
}

TEST(VexoXmlReader, MismatchedClosingNameIsLoggedOnceAndReadingGoesOn) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  Shapes* r = nullptr;
  const std::string logged =
      CapturedStdout([&] { r = LoadText<Shapes>(engine.get(), "<Shapes><i>5</long><l>6</l></Shapes>"); });
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->i, 5);
  EXPECT_EQ(r->l, 6);
  // The log line names the opened element `i`, not the closing `long`. The wrong tag still closes
  // `i`; otherwise `l` would lie under a scalar field and be ignored.
  EXPECT_EQ(zel_test::CountOf(logged, "mismatch mark: "), 1) << logged;
  EXPECT_NE(logged.find("xml_error\tmismatch mark: i\n"), std::string::npos) << logged;
}

TEST(VexoXmlReader, TextThatDoesNotParseMakesNoRecord) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // The three failures are a root left open, a numeric character reference in an attribute value,
  // and text with no element at all.
  for (const char* text : {"<Shapes><i>5</i>", "<Shapes i=\"&#65;\" />", "no document"}) {
    // `LoadBuffer` needs a writable buffer, because an engine with an algorithm set decodes in
    // place; hence the copy of the literal.
    std::string copy = text;
    CapturedStdout([&] { EXPECT_FALSE(engine->LoadBuffer(copy.data(), static_cast<int>(copy.size()))) << text; });
    EXPECT_EQ(engine->GetResult()->object, nullptr) << text;
    EXPECT_EQ(engine->GetResult()->class_def, nullptr) << text;
  }
}

TEST(VexoXmlReader, TextThatDoesNotParseLogsOnlyItsParseError) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // An unknown root and a mismatched closing name, then the text breaks off.
  for (const char* text : {"<Nothing><i>5</long>", "<Shapes><i>5</long><l>6</l>", "<Nothing/><Shapes/>"}) {
    std::string copy = text;
    const std::string logged =
        CapturedStdout([&] { EXPECT_FALSE(engine->LoadBuffer(copy.data(), static_cast<int>(copy.size()))) << text; });
    // The whole output is compared, so a held line written before the failure was known would
    // show. The third text fails at its second root, after the first element is complete.
    EXPECT_EQ(logged, "parse file failed\n") << text;
    EXPECT_EQ(engine->GetResult()->object, nullptr) << text;
    EXPECT_STREQ(engine->GetResult()->root_name, "") << text;
  }
}

}  // namespace
