// Typed reads and writes over TinyXML-2 elements.

#include "base/codecs/xml_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Reads the attributes and child elements of one parsed document through the typed getters, then
// builds another document and compares its printed text. The getter tests carry output variables
// from one call to the next, so a leftover value shows whether a getter wrote or kept it;
// reordering those calls changes what they prove. The table holds "red" twice, so a lookup by name
// must choose 1 over 3, while a lookup by value can still reach 3.
const XmlEnumEntry kColours[] = {{1, "red"}, {2, "green"}, {3, "red"}};

class XmlUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* text =
        "<cfg flag=\"true\" caps=\"TRUE\" off=\"false\" n=\"12abc\" big=\"-70000\" real=\"2.75x\" colour=\"red\""
        " letter=\"xyz\" when=\"2011-03-02 08:05:09\" bad_time=\"soon\">"
        "<count>12abc</count><empty/><name>abcdefghij</name><colour>green</colour><on>false</on>"
        "<when>2011-03-02 08:05:09</when><real>-1.5</real></cfg>";
    // A fatal failure here ends SetUp and keeps the test body from running with a null root_.
    ASSERT_EQ(doc_.Parse(text), tinyxml2::XML_SUCCESS);
    root_ = doc_.RootElement();
  }
  XMLDocument doc_;
  // Owned by doc_, so valid only while the document lives.
  const XMLElement* root_ = nullptr;
};

TEST_F(XmlUtilTest, AttributeGetters) {
  uint8_t flag = 7;
  EXPECT_STREQ(XmlGetAttrBool(root_, "flag", &flag), "true");
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(XmlGetAttrBool(root_, "caps", &flag), "TRUE");  // not understood: unchanged
  EXPECT_EQ(flag, 1);
  XmlGetAttrBool(root_, "off", &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(XmlGetAttrBool(root_, "missing", &flag), nullptr);

  int32_t number = 0;
  XmlGetAttrInt(root_, "n", &number);
  EXPECT_EQ(number, 12);
  int16_t small = 0;
  XmlGetAttrShort(root_, "big", &small);
  // -70000 does not fit 16 bits; the low 16 bits read as -4464.
  EXPECT_EQ(small, static_cast<int16_t>(-70000));
  uint32_t unsigned_number = 0;
  XmlGetAttrUInt(root_, "big", &unsigned_number);
  EXPECT_EQ(unsigned_number, static_cast<uint32_t>(-70000));
  double real = 0;
  XmlGetAttrDouble(root_, "real", &real);
  EXPECT_EQ(real, 2.75);
  float real_float = 0;
  XmlGetAttrFloat(root_, "real", &real_float);
  EXPECT_EQ(real_float, 2.75f);
  char letter = 0;
  XmlGetAttrChar(root_, "letter", &letter);
  EXPECT_EQ(letter, 'x');
  std::string text;
  XmlGetAttrString(root_, "letter", &text);
  EXPECT_EQ(text, "xyz");

  int32_t when = 0;
  XmlGetAttrTime(root_, "when", &when);
  // The value equals the fields read as UTC: 1299024000 for midnight plus 29109 seconds for
  // 08:05:09.
  EXPECT_EQ(when, 1299053109);  // wall-clock fields as stored, shifted time
  // Unlike the boolean getter, this one writes when it cannot read the text: 0 replaces the time
  // from the call before.
  XmlGetAttrTime(root_, "bad_time", &when);
  EXPECT_EQ(when, 0);

  int32_t colour = 0;
  XmlGetAttrEnum(root_, "colour", kColours, 3, &colour);
  EXPECT_EQ(colour, 1);  // the first of two equal names
}

TEST_F(XmlUtilTest, ChildGetters) {
  int32_t number = 5;
  ASSERT_NE(XmlGetChildInt(root_, "count", &number), nullptr);
  EXPECT_EQ(number, 12);
  // An element without text is still answered, so a non-null result does not prove that the output
  // was written; number keeps its 12.
  const XMLElement* empty = XmlGetChildInt(root_, "empty", &number);
  EXPECT_EQ(empty, XmlGetChild(root_, "empty"));
  EXPECT_NE(empty, nullptr);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(XmlGetChildInt(root_, "absent", &number), nullptr);

  uint8_t on = 1;
  XmlGetChildBool(root_, "on", &on);
  EXPECT_EQ(on, 0);
  int32_t colour = 0;
  XmlGetChildEnum(root_, "colour", kColours, 3, &colour);
  EXPECT_EQ(colour, 2);
  double real = 0;
  XmlGetChildDouble(root_, "real", &real);
  EXPECT_EQ(real, -1.5);
  int32_t when = 0;
  XmlGetChildTime(root_, "when", &when);
  EXPECT_EQ(when, 1299053109);
  std::string name;
  XmlGetChildString(root_, "name", &name);
  EXPECT_EQ(name, "abcdefghij");
}

TEST_F(XmlUtilTest, TextGettersCutAndTerminate) {
  char buffer[5];
  // The fill leaves no stray NUL, so the terminator must come from the getter: 5 bytes hold 4
  // characters and the NUL.
  std::memset(buffer, 'z', sizeof(buffer));
  XmlGetChildText(root_, "name", buffer, sizeof(buffer));
  EXPECT_STREQ(buffer, "abcd");
  std::memset(buffer, 'z', sizeof(buffer));
  // The whole attribute text is returned; only the copy is cut to fit 3 bytes.
  EXPECT_STREQ(XmlGetAttrText(root_, "letter", buffer, 3), "xyz");
  EXPECT_STREQ(buffer, "xy");
  char wide[32];
  XmlGetChildText(root_, "name", wide, sizeof(wide));
  EXPECT_STREQ(wide, "abcdefghij");
}

TEST(XmlUtil, BuildersWriteTheirTexts) {
  XMLDocument doc;
  ASSERT_NE(XmlAddDeclaration(&doc, "1.0", "GBK", ""), nullptr);
  XMLElement* root = XmlAddChild(&doc, "cfg");
  ASSERT_NE(root, nullptr);
  XmlAddComment(root, " values ");
  EXPECT_STREQ(XmlAddChildReal(root, "real", 2.5, 3)->GetText(), "2.500");
  XmlAddChildInt(root, "int", -42);
  XmlAddChildBool(root, "yes", true);
  XmlAddChildBool(root, "no", false);
  XmlAddChildText(root, "text", "a<b");
  XmlAddChildEnum(root, "colour", kColours, 3, 3);
  EXPECT_EQ(XmlAddChildEnum(root, "colour", kColours, 3, 9), nullptr);

  // With no file the printer keeps its text in memory, and compact mode adds no line breaks or
  // indents.
  tinyxml2::XMLPrinter printer(nullptr, true);
  doc.Print(&printer);
  EXPECT_STREQ(printer.CStr(),
               "<?xml version=\"1.0\" encoding=\"GBK\"?><cfg><!-- values --><real>2.500</real><int>-42</int>"
               "<yes>true</yes><no>false</no><text>a&lt;b</text><colour>red</colour></cfg>");
}

}  // namespace
