#include "host/xml/xml_grammar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/lr_infos.h"
#include "host/xml/xml_scanner.h"
#include "tools/testing/test_support.h"

namespace {

const std::string kGrammarPath = std::string(ZEL_SOURCE_DIR) + "/host/xml/xml_grammar.grammar";
const std::string kGeneratorPath = std::string(ZEL_BIN_DIR) + "/../tools/lr_gen/lr_gen";

// Writes every element operation as one line of text.
class Recorder : public CXmlGrammarActions {
 public:
  std::vector<std::string> calls;

  void SetDeclaration(XmlDeclField field, const char* value) override {
    static const char* const kFields[] = {"version", "encoding", "standalone"};
    calls.push_back(std::string(kFields[field]) + "=" + value);
  }
  void GoInElement() override { calls.push_back("in"); }
  void SetOpenName(const CLRToken* t) override { Add("open ", t); }
  void SetAttriName(const CLRToken* t) override { Add("attr ", t); }
  void SetAtrriValue(const CLRToken* t) override { Add("value ", t); }
  void AddEleTxt(const CLRToken* t) override { Add("text ", t); }
  void AddEleCData(const CLRToken* t) override { Add("cdata ", t); }
  void CheckCloseName(const CLRToken* t) override { Add("close ", t); }
  void GoOutElement() override { calls.push_back("out"); }
  void Pop() override { calls.push_back("pop"); }

 private:
  void Add(const char* what, const CLRToken* t) { calls.push_back(what + std::string(GetTokenTxt(t))); }
};

class XmlGrammarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    infos_ = new CLRInfos;
    tables_ = infos_->LoadFromBuffer(kXmlGrammarInfos, kXmlGrammarInfosSize);
  }
  static void TearDownTestSuite() {
    delete infos_;
    infos_ = nullptr;
  }

  // Runs the parse; `printed` receives what it wrote on standard output.
  static bool Run(const std::string& text, Recorder* recorder, std::string* printed = nullptr) {
    testing::internal::CaptureStdout();
    bool ok = XmlParseRun(tables_, XmlScan, text.data(), static_cast<int>(text.size()), recorder, false);
    std::string out = testing::internal::GetCapturedStdout();
    if (printed != nullptr) *printed = out;
    return ok;
  }

  static CLRInfos* infos_;
  static const LRTableImage* tables_;
};
CLRInfos* XmlGrammarTest::infos_ = nullptr;
const LRTableImage* XmlGrammarTest::tables_ = nullptr;

TEST_F(XmlGrammarTest, RegeneratedTablesHaveTheCanonicalCounts) {
  zel_test::TempDir dir;
  std::string output;
  ASSERT_EQ(
      zel_test::RunProgram({kGeneratorPath, "--stats", "--xml", dir / "xml.xml", kGrammarPath}, dir.path(), &output), 0)
      << output;
  EXPECT_EQ(output,
            "states: 156\n"
            "actions: 974 (shift or goto: 429, reduce: 544, accept: 1)\n"
            "states merged by core: 105\n"
            "conflicts: 0\n");
  EXPECT_EQ(zel_test::ReadTextFile(dir / "xml.xml"), std::string(kXmlGrammarInfos, kXmlGrammarInfosSize));
}

TEST_F(XmlGrammarTest, EmbeddedTablesMatchTheScanner) {
  ASSERT_NE(tables_, nullptr);
  EXPECT_EQ(tables_->states_end - tables_->states_begin, xml_grammar_codes::kStateCount);
  EXPECT_EQ(tables_->trans_end - tables_->trans_begin, 974);
  ASSERT_EQ(tables_->symbols_end - tables_->symbols_begin, 46);
  static const char* const kEnumDefs[] = {
      "TK_SELF_CLOSE", "TK_LESS",       "TK_CLOSE_FALG",  "TK_VER_BEG", "TK_EQUAL",    "TK_GREATE", "TK_VER_END",
      "TK_ATTRIBUTE",  "TK_CDATA",      "TK_ENCODING",    "TK_HREF",    "TK_IDENTITY", "TK_OTHER",  "TK_OTHER_VAL",
      "TK_SP",         "TK_STANDALONE", "TK_STYLE_SHEET", "TK_TYPE",    "TK_VERSION",  "TK_XML",    "END_OF_FILE"};
  for (int id = 0; id <= xml_tk::END_OF_FILE; ++id) EXPECT_STREQ(tables_->symbols_begin[id].enum_def, kEnumDefs[id]);
  EXPECT_EQ(tables_->end_mark - tables_->symbols_begin, xml_tk::END_OF_FILE);
  EXPECT_STREQ(tables_->symbols_begin[21].name, "root");
  EXPECT_STREQ(tables_->symbols_begin[45].name, "xml_ver_def");
  EXPECT_EQ(tables_->productions_begin[26].reduct_code_index, xml_grammar_codes::PROLOG_END);
}

TEST_F(XmlGrammarTest, Dialect) {
  ASSERT_NE(tables_, nullptr);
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
    Recorder recorder;
    std::string printed;
    bool accepted = Run(c.text, &recorder, &printed);
    EXPECT_EQ(accepted, c.accepted) << c.what;
    if (!accepted) {
      EXPECT_TRUE(recorder.calls.empty()) << c.what;  // nothing runs on failure
      EXPECT_EQ(printed.substr(printed.size() - 18), "parse file failed\n") << c.what;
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
  Recorder r;
  ASSERT_TRUE(Run(text, &r));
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
}

TEST_F(XmlGrammarTest, LexicalErrorsAndDeepNestingFailCleanly) {
  ASSERT_NE(tables_, nullptr);
  Recorder r;
  std::string printed;
  EXPECT_FALSE(Run("<a x=\"1&2\"/>", &r, &printed));
  EXPECT_EQ(printed, "parse error\nparse file failed\n");

  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += "<a>";
  for (int i = 0; i < 2000; ++i) deep += "</a>";
  EXPECT_FALSE(Run(deep, &r, &printed));
  EXPECT_TRUE(r.calls.empty());
  std::string shallow;
  for (int i = 0; i < 100; ++i) shallow += "<a>";
  for (int i = 0; i < 100; ++i) shallow += "</a>";
  EXPECT_TRUE(Run(shallow, &r));
}

}  // namespace
