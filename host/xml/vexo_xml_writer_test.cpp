// The XML writer of records: both text forms of a record of every field
// shape, and nested types that cannot be found.

#include <cstring>
#include <string>

#include "host/testing/vexo_xml_test_util.h"
#include "md_model/md_type_ops.h"

// The test package's hand-written constructor and destructor.
Hooked::Hooked() {}
Hooked::~Hooked() {}

namespace {

using zel_test::CapturedStdout;
using zel_test::SaveText;

// A record holding each field shape, with the values the expected texts show.
Shapes EveryShape() {
  Shapes r;
  r.c = -5;
  // Set through unsigned char because assigning 2 to a bool would store true. The writer takes
  // only 1 as true, so "false" is expected.
  reinterpret_cast<unsigned char&>(r.b) = 2;  // a bool byte other than 0 and 1
  r.position = -1;
  r.i = -123;
  r.l = 42;
  r.f = 1.25f;
  r.d = 3.14159265;  // more decimals than "%f" keeps: written in full
  // A negative time: both expected texts show it as 1970-01-01 00:00:00.
  r.t = -5;
  // The length of 10 keeps the NUL and the bytes after it in the string, yet only the three bytes
  // before the NUL are expected in the output.
  r.s = std::string("a<b\0hidden", 10);
  r.kind = SHAPE_AREA;
  r.align = 0;
  r.pen = TPEN_DOT;
  std::memcpy(r.text, "0123456789abcdef", 16);  // all 16 bytes, no NUL
  r.pair[0] = 1;
  r.pair[1] = 2;
  // Filled row by row: k = 4 puts 5 into grid[1][1], so the expected elements run from 1 to 6.
  for (int k = 0; k < 6; ++k) r.grid[k / 3][k % 3] = static_cast<int16_t>(k + 1);
  // corners[1] is not set here and is expected as a record of zeros, so a skipped array element
  // would show.
  r.corners[0] = {1, 2};
  r.corners[2] = {3, 4};
  r.base.id = 9;
  r.base.amount = 2.5;
  std::strcpy(r.base.label, "lbl");
  // One char in a vector: absent from the attribute form, and written as the number 55 in the
  // element form.
  r.bytes = {'7'};
  r.ids = {10, 20};
  // The empty last string still has to give an element of its own.
  r.names = {"x", "y&z", ""};
  r.points = {{5, 6}};
  return r;
}

const char kHead[] = "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n";

// Single values and the char text stand in the opening tag in field order; arrays, vectors and
// nested records follow as children. bytes is missing, because one element is too few for a text
// and char fields are left out of the children.
const char kAttributeBody[] =
    "<Shapes c = \"-5\" b = \"false\" position = \"-1\" i = \"-123\" l = \"42\" f = \"1.250000\" d = \"3.14159265\""
    " t = \"1970-01-01 00:00:00\" s = \"a&lt;b\" kind = \"SHAPE_AREA\" align = \"0\" pen = \"TPEN_DOT\""
    " text = \"0123456789abcdef\">\r\n"
    "\t<pair>1</pair>\r\n\t<pair>2</pair>\r\n"
    "\t<grid>1</grid>\r\n\t<grid>2</grid>\r\n\t<grid>3</grid>\r\n"
    "\t<grid>4</grid>\r\n\t<grid>5</grid>\r\n\t<grid>6</grid>\r\n"
    "\t<corners x = \"1\" y = \"2\" />\r\n\t<corners x = \"0\" y = \"0\" />\r\n\t<corners x = \"3\" y = \"4\" />\r\n"
    "\t<base id = \"9\" amount = \"2.500000\" label = \"lbl\" />\r\n"
    "\t<ids>10</ids>\r\n\t<ids>20</ids>\r\n"
    "\t<names>x</names>\r\n\t<names>y&amp;z</names>\r\n\t<names></names>\r\n"
    "\t<points x = \"5\" y = \"6\" />\r\n"
    "</Shapes>\r\n";

// All fields stand in their declared order here, with one more tab inside each nested record.
const char kElementBody[] =
    "<Shapes>\r\n"
    "\t<c>-5</c>\r\n\t<b>false</b>\r\n\t<position>-1</position>\r\n\t<i>-123</i>\r\n\t<l>42</l>\r\n"
    "\t<f>1.250000</f>\r\n\t<d>3.14159265</d>\r\n\t<t>1970-01-01 00:00:00</t>\r\n\t<s>a&lt;b</s>\r\n"
    "\t<kind>SHAPE_AREA</kind>\r\n\t<align>0</align>\r\n\t<pen>TPEN_DOT</pen>\r\n"
    "\t<text>0123456789abcdef</text>\r\n"
    "\t<pair>1</pair>\r\n\t<pair>2</pair>\r\n"
    "\t<grid>1</grid>\r\n\t<grid>2</grid>\r\n\t<grid>3</grid>\r\n"
    "\t<grid>4</grid>\r\n\t<grid>5</grid>\r\n\t<grid>6</grid>\r\n"
    "\t<corners>\r\n\t\t<x>1</x>\r\n\t\t<y>2</y>\r\n\t</corners>\r\n"
    "\t<corners>\r\n\t\t<x>0</x>\r\n\t\t<y>0</y>\r\n\t</corners>\r\n"
    "\t<corners>\r\n\t\t<x>3</x>\r\n\t\t<y>4</y>\r\n\t</corners>\r\n"
    "\t<base>\r\n\t\t<id>9</id>\r\n\t\t<amount>2.500000</amount>\r\n\t\t<label>lbl</label>\r\n\t</base>\r\n"
    "\t<bytes>55</bytes>\r\n"
    "\t<ids>10</ids>\r\n\t<ids>20</ids>\r\n"
    "\t<names>x</names>\r\n\t<names>y&amp;z</names>\r\n\t<names></names>\r\n"
    "\t<points>\r\n\t\t<x>5</x>\r\n\t\t<y>6</y>\r\n\t</points>\r\n"
    "</Shapes>\r\n";

// Compares the whole output, so the spaces around the equals signs, the line ends and the field
// order are all fixed by this test.
TEST(VexoXmlWriter, AttributeFormOfEveryFieldShape) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(SaveText(engine.get(), EveryShape(), kVexoXmlAttributeForm), std::string(kHead) + kAttributeBody);
}

TEST(VexoXmlWriter, ElementFormOfEveryFieldShape) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // Any form value but 1 selects the element form.
  for (int form : {0, 2, -1}) {
    EXPECT_EQ(SaveText(engine.get(), EveryShape(), form), std::string(kHead) + kElementBody) << form;
  }
}

// The three saves share one engine to show which settings last: the encoding still holds for the
// second save, the stylesheet does not.
TEST(VexoXmlWriter, HeadCarriesTheEncodingAndAStylesheetForOneSave) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  Point p{1, 2};
  const std::string body = "<Point x = \"1\" y = \"2\" />\r\n";
  engine->SetEncoding("UTF-8");
  engine->SetStyleSheet("show.xsl");
  EXPECT_EQ(SaveText(engine.get(), p, 1),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
            "<?xml-stylesheet type=\"text/xsl\" href=\"show.xsl\"?>\r\n" +
                body);
  EXPECT_EQ(SaveText(engine.get(), p, 1), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body);
  // An empty encoding brings back the GB2312 of kHead.
  engine->SetEncoding("");
  EXPECT_EQ(SaveText(engine.get(), p, 1), kHead + body);
}

TEST(VexoXmlWriter, StylesheetReferenceIsEscapedAndTheFileLoadsBack) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  // Holds all five characters that are escaped, next to a question mark and equals signs, which
  // stay as they are.
  engine->SetStyleSheet("show.xsl?a=1&b=<2>&c=\"3\"&d='4'");
  const std::string text = SaveText(engine.get(), Point{1, 2}, 1);
  EXPECT_EQ(text, std::string(kHead) +
                      "<?xml-stylesheet type=\"text/xsl\" "
                      "href=\"show.xsl?a=1&amp;b=&lt;2&gt;&amp;c=&quot;3&quot;&amp;d=&apos;4&apos;\"?>\r\n"
                      "<Point x = \"1\" y = \"2\" />\r\n");
  // The escaped reference must not disturb loading either: the record after it has to come back
  // with both values.
  const Point* loaded = zel_test::LoadText<Point>(engine.get(), text);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->x, 1);
  EXPECT_EQ(loaded->y, 2);
}

// A package made by hand whose nested types cannot be found.
struct Outer {
  int32_t a = 0;
  Point lost;
  Point far;
};

// Describes one plain member. Whatever is not set here stays zero, so a dim_count of 0 makes the
// field no array. The offset must be the member's own, since the writer adds it to the record's
// address.
MdFieldDef Field(int32_t index, const char* name, int32_t type, const char* package, const char* type_name,
                 int32_t offset, int32_t size) {
  MdFieldDef f = {};
  f.index = index;
  f.name = name;
  f.type = type;
  f.type_package = package;
  f.type_name = type_name;
  f.offset = offset;
  f.elem_size = size;
  f.count = 1;
  return f;
}

// lost names an unknown type and no package, while far names an unknown package. In the attribute
// form the two lead to different messages.
const MdFieldDef kOuterFields[] = {
    Field(0, "a", MD_INT, nullptr, "int", offsetof(Outer, a), 4),
    Field(1, "lost", MD_CLASS, nullptr, "Nowhere", offsetof(Outer, lost), sizeof(Point)),
    Field(2, "far", MD_CLASS, "no_such_pkg", "Point", offsetof(Outer, far), sizeof(Point)),
};
const MdClassDef kOuterClasses[] = {
    {"Outer", nullptr, sizeof(Outer), 3, kOuterFields, &MdCreate<Outer>, &MdDestroy<Outer>, &MdAssign<Outer>},
};
const MdPackageDef kLostPackage = {"xml_test_lost", 1, 1, kOuterClasses};

TEST(VexoXmlWriter, NestedTypesThatCannotBeFoundAreLoggedAndWrittenEmpty) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  CMetaDataManager* manager = zel_test::TestRoot()->GetMetaDataManager();
  // The manager comes from TestRoot, not from this test's engine, so the package may still be
  // registered from an earlier run in the same process.
  if (manager->FindPackage("xml_test_lost") == nullptr) {
    ASSERT_TRUE(manager->RegisterPackage(&kLostPackage));
  }
  Outer outer;
  outer.a = 1;
  int length = 0;
  std::string attribute, element;
  // The log lines are read from standard output, so the capture has to surround the save.
  std::string logged = CapturedStdout([&] {
    char* text = engine->SaveToBuffer(&kOuterClasses[0], &outer, 1, &length);
    attribute.assign(text, static_cast<size_t>(length));
    engine->FreeBuffer(text);
  });
  EXPECT_EQ(attribute, std::string(kHead) + "<Outer a = \"1\">\r\n\t<lost />\r\n\t<far />\r\n</Outer>\r\n");
  EXPECT_NE(logged.find("xml_error\tcan't find md class: xml_test_lost::Nowhere\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("xml_error\tcan't find refer package:no_such_pkg\n"), std::string::npos) << logged;

  // logged is replaced, so the checks below see only the messages of the element form.
  logged = CapturedStdout([&] {
    char* text = engine->SaveToBuffer(&kOuterClasses[0], &outer, 0, &length);
    element.assign(text, static_cast<size_t>(length));
    engine->FreeBuffer(text);
  });
  EXPECT_EQ(element, std::string(kHead) +
                         "<Outer>\r\n\t<a>1</a>\r\n\t<lost>\r\n\t</lost>\r\n\t<far>\r\n\t</far>\r\n</Outer>\r\n");
  // The element form names the class alone, even for far, where the package is what cannot be
  // found.
  EXPECT_NE(logged.find("xml_error\tcan't find md class: Nowhere\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("xml_error\tcan't find md class: Point\n"), std::string::npos) << logged;
}

TEST(VexoXmlWriter, TypesNoPackageKnowsAreRefused) {
  auto engine = zel_test::NewShapesEngine();
  ASSERT_NE(engine, nullptr);
  const MdClassDef unknown = {"NotRegistered", nullptr, sizeof(Point), 0, nullptr, nullptr, nullptr, nullptr};
  Point p;
  // 7 is a marker: a refused save must return null and leave the length as it was.
  int length = 7;
  EXPECT_EQ(engine->SaveToBuffer(&unknown, &p, 1, &length), nullptr);
  EXPECT_EQ(length, 7);
}

}  // namespace
