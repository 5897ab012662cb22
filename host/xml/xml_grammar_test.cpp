/*
 * Checks the embedded XML tables against a fresh generator run and against the scanner's ids, then
 * whole texts against the verdict and the calls a parse should give. Run passes a text to a shared
 * walk helper, and an XmlCallRecorder keeps the action calls as strings in call order. The dialect
 * cases, the sample documents and the nested elements go through both walks, which have to give
 * the same calls. The tables are fetched once for the suite and only read.
 */
#include "host/xml/xml_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lr/lr_infos.h"
#include "base/testing/plain_xml_check.h"
#include "host/testing/xml_walk_check.h"
#include "host/xml/xml_scanner.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/host/xml/xml_grammar.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

using zel_test::XmlCallRecorder;

class XmlGrammarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { tables_ = zel_test::XmlGrammarTables(); }

  // Runs the streaming parse; `printed` receives what it wrote on standard output.
  static bool Run(const std::string& text, XmlCallRecorder* recorder, std::string* printed = nullptr,
                  XmlWalk walk = XmlWalk::kStreaming) {
    return zel_test::RunXmlWalk(text, walk, recorder, printed);
  }

  static const LRTableImage* tables_;
};
const LRTableImage* XmlGrammarTest::tables_ = nullptr;

TEST_F(XmlGrammarTest, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "xml.xml", kGrammarPath}, dir.path(), &output), 0)
      << output;
  // The parts add up, 429 + 544 + 1 = 974, and the next test expects that total of the embedded
  // image, so a grammar change may have to be carried into both.
  EXPECT_EQ(output,
            "states: 156\n"
            "actions: 974 (shift or goto: 429, reduce: 544, accept: 1)\n"
            "states merged by core: 105\n"
            "conflicts: 0\n");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "xml.xml"), std::string(kXmlGrammarInfos, kXmlGrammarInfosSize));
  // The start-up reads it without a document tree, as the XML parser reads it.
  lr_fixture::ExpectPlainReaderAgrees(std::string(kXmlGrammarInfos, kXmlGrammarInfosSize));
}

TEST_F(XmlGrammarTest, EmbeddedTablesMatchTheScanner) {
  ASSERT_NE(tables_, nullptr);
  EXPECT_EQ(tables_->states_end - tables_->states_begin, xml_grammar_codes::kStateCount);
  EXPECT_EQ(tables_->trans_end - tables_->trans_begin, 974);
  // An assertion, because the lines below index up to symbol 45: ids 0 to 20 are the terminals
  // with the end mark last, 21 to 45 the rest.
  ASSERT_EQ(tables_->symbols_end - tables_->symbols_begin, 46);
  // Listed in the order of xml_tk: a terminal's place in the symbol table has to equal the id the
  // scanner answers, so moving one means changing the enum and this list together.
  static const char* const kEnumDefs[] = {
      "TK_SELF_CLOSE", "TK_LESS",       "TK_CLOSE_FALG",  "TK_VER_BEG", "TK_EQUAL",    "TK_GREATE", "TK_VER_END",
      "TK_ATTRIBUTE",  "TK_CDATA",      "TK_ENCODING",    "TK_HREF",    "TK_IDENTITY", "TK_OTHER",  "TK_OTHER_VAL",
      "TK_SP",         "TK_STANDALONE", "TK_STYLE_SHEET", "TK_TYPE",    "TK_VERSION",  "TK_XML",    "END_OF_FILE"};
  for (int id = 0; id <= xml_tk::END_OF_FILE; ++id) EXPECT_STREQ(tables_->symbols_begin[id].enum_def, kEnumDefs[id]);
  EXPECT_EQ(tables_->end_mark - tables_->symbols_begin, xml_tk::END_OF_FILE);
  EXPECT_STREQ(tables_->symbols_begin[21].name, "root");
  EXPECT_STREQ(tables_->symbols_begin[45].name, "xml_ver_def");
  // XmlReduceCallback clears the prolog flag on this code; without it blanks would go on being
  // dropped inside elements. The index 26 depends on the order of the productions.
  EXPECT_EQ(tables_->productions_begin[26].reduct_code_index, xml_grammar_codes::PROLOG_END);
}

TEST_F(XmlGrammarTest, Dialect) {
  ASSERT_NE(tables_, nullptr);
  // Some verdicts follow from the scanner counting an apostrophe as a blank. In x='v' the scan
  // starts at the apostrophe, where the value of 3 bytes beats a blank run of 1. In x= 'v' it
  // starts at the space, so the blank run takes the apostrophe too and v is left as a bare name.
  struct Case {
    const char* what;
    const char* text;
    bool accepted;
  } cases[] = {
      {"root element only", "<a/>", true},
      {"declaration and stylesheet",
       "<?xml version=\"1.0\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>\r\n<a></a>\r\n", true},
      {"stylesheet without declaration", "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?><a/>", false},
      {"encoding before version", "<?xml encoding=\"GB2312\" version=\"1.0\" standalone='yes'?><a/>", true},
      {"blanks around '=' before a double-quoted value", "<a x = \"v\" y= \"w\"/>", true},
      {"apostrophes right after '='", "<a x='v'/>", true},
      {"a blank before an apostrophe-quoted value", "<a x= 'v'/>", false},
      {"attributes without a blank between", "<a x=\"1\"y=\"2\"/>", false},
      {"double-quoted word in text", "<a>say \"hi\"</a>", false},
      {"apostrophe-quoted word in text", "<a>'hi'</a>", false},
      {"apostrophes after a blank are blanks", "<a>say 'hi'</a>", true},
      {"lone apostrophe in text", "<a>it's</a>", true},
      {"numeric character reference", "<a>&#65;</a>", false},
      {"name with '-'", "<a-b/>", false},
      {"name with '.'", "<a.b/>", false},
      {"name with ':'", "<a:b/>", false},
      {"keywords as names", "<type version=\"1\"><xml>x</xml></type>", true},
      {"comments and blanks around", " <!-- c --> <a><!-- d --></a> <!-- e --> ", true},
      {"two root elements", "<a/><b/>", false},
      {"empty text", "", false},
  };
  for (const Case& c : cases) {
    XmlCallRecorder recorder(c.text);
    std::string printed;
    bool accepted = Run(c.text, &recorder, &printed);
    EXPECT_EQ(accepted, c.accepted) << c.what;
    if (!accepted) {
      // Only the last 18 bytes, the length of this message, are compared, because a lexical error
      // prints its own line first.
      EXPECT_EQ(printed.substr(printed.size() - 18), "parse file failed\n") << c.what;
    }
    zel_test::ExpectBothWalksAgree(c.text);
    // The shift-order walk runs nothing on failure.
    XmlCallRecorder shifted(c.text);
    EXPECT_EQ(Run(c.text, &shifted, nullptr, XmlWalk::kShiftOrder), c.accepted) << c.what;
    if (!accepted) {
      EXPECT_TRUE(shifted.calls.empty()) << c.what;
    }
  }
}

TEST_F(XmlGrammarTest, WalkCallsTheElementOperationsInDocumentOrder) {
  ASSERT_NE(tables_, nullptr);
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"GB&amp;2312\"?>\r\n"
      "<rec id=\"7\" type='t'>\n"
      "\t<name>A&amp;B=1</name>\n"
      "\t<![CDATA[x<y]]>it's<version/>\n"
      "</rec>\r\n";
  XmlCallRecorder r(text.c_str());
  ASSERT_TRUE(Run(text, &r));
  // A&amp;B=1 gives five text calls: the reference and '=' are tokens of their own, and a digit
  // cannot start a word. A newline with its tab is one blank run, hence one call. The apostrophe
  // in it's meets '<' before any closing quote, so it is a blank of 1 byte.
  std::vector<std::string> expected = {// clang-format off
      "version=1.0", "encoding=GB&amp;2312",  // no entity decoding
      "in", "open rec", "attr id", "value \"7\"", "attr type", "value 't'",
      "text \n\t",
      "in", "open name", "text A", "text &amp;", "text B", "text =", "text 1", "close name", "out", "pop",
      "text \n\t", "cdata <![CDATA[x<y]]>", "text it", "text '", "text s",
      "in", "open version", "out", "pop",
      "text \n", "close rec", "out", "pop"};
                                       // clang-format on
  EXPECT_EQ(r.calls, expected);
  zel_test::ExpectBothWalksAgree(text);
}

TEST_F(XmlGrammarTest, BothWalksAgreeOnTheStoredDocuments) {
  for (const char* name : {"bill_type_attribute.xml", "bill_type_element.xml"}) {
    const std::string text = zel_test::ReadTextFile(std::string(ZEL_SOURCE_DIR) + "/metadata/testdata/" + name);
    ASSERT_FALSE(text.empty()) << name;
    XmlCallRecorder r(text.c_str());
    EXPECT_TRUE(Run(text, &r)) << name;
    zel_test::ExpectBothWalksAgree(text);
  }
}

TEST_F(XmlGrammarTest, LexicalErrorsAndDeepNestingFailCleanly) {
  ASSERT_NE(tables_, nullptr);
  const std::string bad_reference = "<a x=\"1&2\"/>";
  XmlCallRecorder r(bad_reference.c_str());
  std::string printed;
  EXPECT_FALSE(Run(bad_reference, &r, &printed));
  // '&2' starts no reference, so the value cannot be completed: the scanner prints the first line,
  // the run the second.
  EXPECT_EQ(printed, "parse error\nparse file failed\n");

  std::string deep;
  // The tags balance, so only the depth makes this text fail. The test shows that 2000 open
  // elements are refused and 100 accepted, not where the limit lies between them.
  for (int i = 0; i < 2000; ++i) deep += "<a>";
  for (int i = 0; i < 2000; ++i) deep += "</a>";
  XmlCallRecorder deep_calls(deep.c_str());
  EXPECT_FALSE(Run(deep, &deep_calls, &printed));
  std::string shallow;
  for (int i = 0; i < 100; ++i) shallow += "<a>";
  for (int i = 0; i < 100; ++i) shallow += "</a>";
  XmlCallRecorder shallow_calls(shallow.c_str());
  EXPECT_TRUE(Run(shallow, &shallow_calls));
  zel_test::ExpectBothWalksAgree(shallow);
}

}  // namespace
