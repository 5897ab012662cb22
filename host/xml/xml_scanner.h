#pragma once
// The scanner of the XML form of records: turns the text into the terminals
// of the XML grammar (host/xml/xml_grammar.grammar) for CLRParser.
//
// Tokens, on 8-bit bytes, longest match first; of equal lengths a keyword
// beats IDENTITY and an apostrophe-quoted ATTRIBUTE beats SP:
//   '<?' '?>' '</' '/>' '<' '>' '='   as written
//   CDATA        "<![CDATA[" ... up to and including the first "]]>"
//   OTHER        "<!--" ... up to and including the first "-->" (a comment)
//   XML, STYLE_SHEET, VERSION, ENCODING, STANDALONE, TYPE, HREF
//                "xml", "xml-stylesheet", "version", "encoding",
//                "standalone", "type", "href"
//   IDENTITY     a letter or '_', then letters, digits and '_'
//   ATTRIBUTE    a quoted value (double quotes or apostrophes) of bytes other
//                than the quotes, '<', '>' and '&', or the references
//                &amp; &apos; &gt; &lt; &quot;
//   SP           one or more of space, tab, CR, LF and the apostrophe
//   OTHER_VAL    a reference on its own, or any other single byte
// An unterminated comment or CDATA section, or "<!" before anything else,
// is '<' alone. Inside quoted values a GBK lead byte (0x81-0xFE) takes the
// next byte with it. A double-quoted value that cannot be completed and an
// '&' that starts no reference are lexical errors.

#include "base/lr/lr_scan_state.h"

// Terminal ids of the XML grammar; the names are the grammar's enum_defs.
namespace xml_tk {
enum : int {
  TK_SELF_CLOSE = 0,
  TK_LESS = 1,
  TK_CLOSE_FALG = 2,
  TK_VER_BEG = 3,
  TK_EQUAL = 4,
  TK_GREATE = 5,
  TK_VER_END = 6,
  TK_ATTRIBUTE = 7,
  TK_CDATA = 8,
  TK_ENCODING = 9,
  TK_HREF = 10,
  TK_IDENTITY = 11,
  TK_OTHER = 12,
  TK_OTHER_VAL = 13,
  TK_SP = 14,
  TK_STANDALONE = 15,
  TK_STYLE_SHEET = 16,
  TK_TYPE = 17,
  TK_VERSION = 18,
  TK_XML = 19,
  END_OF_FILE = 20,
};
}  // namespace xml_tk

// The lexer of the XML grammar: answers the id of the token at the cursor
// and sets token_length. skip_token becomes 1 for a comment, and for SP
// while the prolog flag is true (syn_arg holds the address of that bool;
// 0 means no prolog). On a lexical error prints "parse error\n" on standard
// output and answers -1.
int XmlScan(CLRScanState* state);
