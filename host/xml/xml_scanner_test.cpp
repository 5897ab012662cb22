/*
 * Tests the lexer without the parser: ScanAll calls XmlScan in a loop, clearing the token fields
 * before each call and moving the cursor on by token_length after it. The tokens are rendered into
 * one string, so a case checks ids, boundaries and dropped tokens together. ScanAll also checks
 * that the error message is printed on an error and nothing otherwise.
 */
#include "host/xml/xml_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Indexed by the id XmlScan answers, so the order has to follow xml_tk. The 20 entries cover ids 0
// to 19; END_OF_FILE needs none, as the scanner does not answer it.
const char* const kNames[] = {"/>",        "<",          "</",          "<?",   "=",        ">",     "?>",
                              "ATTRIBUTE", "CDATA",      "ENCODING",    "HREF", "IDENTITY", "OTHER", "OTHER_VAL",
                              "SP",        "STANDALONE", "STYLE_SHEET", "TYPE", "VERSION",  "XML"};

// Scans the whole text as the parser does: "NAME(text)" per token, "~" in
// front of a dropped one, "ERROR" at a lexical error.
std::string ScanAll(const std::string& text, bool prolog) {
  CLRScanState s{text.data(), static_cast<int>(text.size()), 0, 0, reinterpret_cast<intptr_t>(&prolog)};
  std::string out;
  // The loop below leaves by break, not return, so that GetCapturedStdout ends this capture; gtest
  // allows one capture of standard output at a time.
  testing::internal::CaptureStdout();
  while (s.scan_remaining > 0) {
    s.token_length = 0;
    s.skip_token = 0;
    int id = XmlScan(&s);
    if (!out.empty()) out += " ";
    if (id < 0) {
      out += "ERROR";
      // On an error token_length is still 0, so going on would scan the same byte forever.
      break;
    }
    out += std::string(s.skip_token ? "~" : "") + kNames[id] + "(" + std::string(s.scan_cursor, s.token_length) + ")";
    s.scan_cursor += s.token_length;
    s.scan_remaining -= s.token_length;
  }
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, out.find("ERROR") != std::string::npos ? "parse error\n" : "") << text;
  return out;
}

TEST(XmlScanner, LongestMatchAndKeywords) {
  // At an apostrophe the longer match wins: ''' x begins with the value '' of 2 bytes, but three
  // apostrophes and a space make a blank run of 4. In 'a"b' the double quote rules out a value, so
  // the first apostrophe is a blank of 1 byte, and "b' then fails as a double-quoted value.
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"<?xml?>", "<?(<?) XML(xml) ?>(?>)"},
      {"</a/>", "</(</) IDENTITY(a) />(/>)"},
      {"type types xml xmlns XML _x1",
       "TYPE(type) SP( ) IDENTITY(types) SP( ) XML(xml) SP( ) IDENTITY(xmlns) SP( ) "
       "IDENTITY(XML) SP( ) IDENTITY(_x1)"},
      {"version encoding standalone href",
       "VERSION(version) SP( ) ENCODING(encoding) SP( ) "
       "STANDALONE(standalone) SP( ) HREF(href)"},
      {"xml-stylesheet xml-style", "STYLE_SHEET(xml-stylesheet) SP( ) XML(xml) OTHER_VAL(-) IDENTITY(style)"},
      {"a-b.c:1/?",
       "IDENTITY(a) OTHER_VAL(-) IDENTITY(b) OTHER_VAL(.) IDENTITY(c) OTHER_VAL(:) OTHER_VAL(1) "
       "OTHER_VAL(/) OTHER_VAL(?)"},
      {"<!-- a -- b --><x", "~OTHER(<!-- a -- b -->) <(<) IDENTITY(x)"},
      {"<!-- open", "<(<) OTHER_VAL(!) OTHER_VAL(-) OTHER_VAL(-) SP( ) IDENTITY(open)"},
      {"<![CDATA[a<b]]>]]>", "CDATA(<![CDATA[a<b]]>) OTHER_VAL(]) OTHER_VAL(]) >(>)"},
      {"<![CDATA[a", "<(<) OTHER_VAL(!) OTHER_VAL([) IDENTITY(CDATA) OTHER_VAL([) IDENTITY(a)"},
      {"&lt;&amp;&quot;&apos;&gt;",
       "OTHER_VAL(&lt;) OTHER_VAL(&amp;) OTHER_VAL(&quot;) OTHER_VAL(&apos;) "
       "OTHER_VAL(&gt;)"},
      {"\"a &amp; b\"=\"\"", "ATTRIBUTE(\"a &amp; b\") =(=) ATTRIBUTE(\"\")"},
      {"\"it's\"", "ERROR"},
      {"\"a&b\"", "ERROR"},
      {"\"open", "ERROR"},
      {"&#65;", "ERROR"},
      // Near misses and references cut off by the end of the text.
      {"&amp", "ERROR"},
      {"&apo;", "ERROR"},
      {"&am;", "ERROR"},
      {"&quo", "ERROR"},
      {"&g", "ERROR"},
      {"\"&ap;\"", "ERROR"},
      {"\"&lt\"", "ERROR"},
      {"\"&amp;&apos;\"", "ATTRIBUTE(\"&amp;&apos;\")"},
      {"'v' ''", "ATTRIBUTE('v') SP( '')"},  // a blank run takes the apostrophes
      {"''' x", "SP(''' ) IDENTITY(x)"},     // longer than the value ''
      {" 'v'", "SP( ') IDENTITY(v) SP(')"},
      {"'a\"b'", "SP(') IDENTITY(a) ERROR"},
      {"'a<b'", "SP(') IDENTITY(a) <(<) IDENTITY(b) SP(')"},
      {"\t\r\n x", "SP(\t\r\n ) IDENTITY(x)"},
      // GBK inside a value; a trail byte 0x5C ('\') is no escape.
      {"\"\xd6\xd0\x95\x5c\"", "ATTRIBUTE(\"\xd6\xd0\x95\x5c\")"},
      {"\"ab\xd6\" x", "ATTRIBUTE(\"ab\xd6\") SP( ) IDENTITY(x)"},  // a cut character ends at the quote
      {"\xd6\xd0", "OTHER_VAL(\xd6) OTHER_VAL(\xd0)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanAll(c.text, false), c.tokens) << c.text;
}

TEST(XmlScanner, DropsCommentsAlwaysAndBlanksInTheProlog) {
  EXPECT_EQ(ScanAll(" <!--c--> x", true), "~SP( ) ~OTHER(<!--c-->) ~SP( ) IDENTITY(x)");
  EXPECT_EQ(ScanAll(" <!--c--> x", false), "SP( ) ~OTHER(<!--c-->) SP( ) IDENTITY(x)");
  // Without a flag address there is no prolog.
  std::string text = " ";
  // The last field, syn_arg, is 0; XmlScan tests it before reading the flag through it, so the
  // blank is kept.
  CLRScanState s{text.data(), 1, 0, 0, 0};
  EXPECT_EQ(XmlScan(&s), xml_tk::TK_SP);
  EXPECT_EQ(s.skip_token, 0);
}

}  // namespace
