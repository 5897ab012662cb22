#include "host/xml/xml_grammar.h"

#include <cstdio>
#include <vector>

#include "base/lr_parser.h"

namespace {

// Carries out the action codes of the XML grammar over the post-order token
// list; keyword tokens (codes 25-31) are remembered for the code of the
// reserve_field that follows them.
void WalkTokens(const std::vector<CLRToken>& tokens, CXmlGrammarActions* a) {
  const CLRToken* last_reverse = nullptr;
  for (const CLRToken& token : tokens) {
    if (token.tk_code == nullptr) continue;
    const CLRToken* cur = &token;
    switch (token.tk_code->index) {
      case 0: a->SetDeclaration(XML_DECL_VERSION, GetDString(cur)); break;
      case 1: a->SetDeclaration(XML_DECL_ENCODING, GetDString(cur)); break;
      case 2: a->SetDeclaration(XML_DECL_STANDALONE, GetDString(cur)); break;
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
        a->GoOutElement();
        a->Pop();
        break;
      case 10: a->GoInElement(); break;
      case 11:
      case 12:
      case 15:
      case 16: a->AddEleTxt(cur); break;
      case 13: a->AddEleCData(cur); break;
      case 17: a->SetOpenName(cur); break;
      case 19: a->CheckCloseName(cur); break;
      case 21: a->SetAttriName(cur); break;
      case 22:
      case 24: a->SetAtrriValue(cur); break;
      case 25:
      case 26:
      case 27:
      case 28:
      case 29:
      case 30:
      case 31: last_reverse = cur; break;
      default: break;
    }
    if (last_reverse == nullptr) continue;
    switch (token.tk_code->index) {
      case 14: a->AddEleTxt(last_reverse); break;
      case 18: a->SetOpenName(last_reverse); break;
      case 20: a->CheckCloseName(last_reverse); break;
      case 23: a->SetAttriName(last_reverse); break;
      default: break;
    }
  }
}

}  // namespace

void XmlReduceCallback(int reduct_code_index, CLRScanState* state) {
  if (reduct_code_index == kXmlPrologEndCode && state->syn_arg != 0) *reinterpret_cast<bool*>(state->syn_arg) = false;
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
