#include "host/xml/xml_grammar.h"

#include <cstdio>
#include <vector>

#include "base/lr_parser.h"

namespace {

using namespace xml_grammar_codes;

// Carries out the action codes of the XML grammar over the post-order token
// list; keyword tokens are remembered for the code of the reserve_field that
// follows them.
void WalkTokens(const std::vector<CLRToken>& tokens, CXmlGrammarActions* a) {
  const CLRToken* last_reverse = nullptr;
  for (const CLRToken& token : tokens) {
    if (token.tk_code == nullptr) continue;
    const CLRToken* cur = &token;
    switch (token.tk_code->index) {
      case DECL_VERSION: a->SetDeclaration(XML_DECL_VERSION, GetDString(cur)); break;
      case DECL_ENCODING: a->SetDeclaration(XML_DECL_ENCODING, GetDString(cur)); break;
      case DECL_STANDALONE: a->SetDeclaration(XML_DECL_STANDALONE, GetDString(cur)); break;
      case END_SELF_CLOSED:
      case END_EMPTY_PAIR:
      case END_WITH_CHILDREN:
      case END_ATTRS_SELF_CLOSED:
      case END_ATTRS_EMPTY_PAIR:
      case END_ATTRS_WITH_CHILDREN:
        a->GoOutElement();
        a->Pop();
        break;
      case ELEMENT_START: a->GoInElement(); break;
      case TEXT_BLANK:
      case TEXT_WORD:
      case TEXT_EQUAL:
      case TEXT_OTHER: a->AddEleTxt(cur); break;
      case TEXT_CDATA: a->AddEleCData(cur); break;
      case OPEN_NAME: a->SetOpenName(cur); break;
      case CLOSE_NAME: a->CheckCloseName(cur); break;
      case ATTR_NAME: a->SetAttriName(cur); break;
      case ATTR_VALUE:
      case ATTR_KEYWORD_VALUE: a->SetAtrriValue(cur); break;
      case KEYWORD_XML:
      case KEYWORD_VERSION:
      case KEYWORD_ENCODING:
      case KEYWORD_STANDALONE:
      case KEYWORD_STYLE_SHEET:
      case KEYWORD_TYPE:
      case KEYWORD_HREF: last_reverse = cur; break;
      default: break;
    }
    if (last_reverse == nullptr) continue;
    switch (token.tk_code->index) {
      case TEXT_KEYWORD: a->AddEleTxt(last_reverse); break;
      case OPEN_KEYWORD: a->SetOpenName(last_reverse); break;
      case CLOSE_KEYWORD: a->CheckCloseName(last_reverse); break;
      case ATTR_KEYWORD: a->SetAttriName(last_reverse); break;
      default: break;
    }
  }
}

}  // namespace

void XmlReduceCallback(int reduct_code_index, CLRScanState* state) {
  if (reduct_code_index == PROLOG_END && state->syn_arg != 0) *reinterpret_cast<bool*>(state->syn_arg) = false;
}

bool XmlParseRun(const LRTableImage* tables, LRLexer scanner, const char* text, int length, CXmlGrammarActions* actions,
                 bool print_tokens) {
  bool prolog = true;
  CLRParser parser(tables, scanner, reinterpret_cast<intptr_t>(&prolog), false);
  if (!parser.ParseWithReduce(text, length, XmlReduceCallback, print_tokens)) {
    std::printf("parse file failed\n");
    return false;
  }
  if (actions != nullptr) WalkTokens(parser.GetTokens(), actions);
  return true;
}
