/*
 * Parses XML text with the table-driven LR parser and turns the action codes of the grammar into
 * calls on a CXmlGrammarActions. XmlParseRun sets up the parser, Parse chooses the walk, and
 * CXmlCodeRunner maps each code to its action. Without actions the same parse only checks the
 * syntax. XmlReduceCallback works beside this, through a flag whose address travels in the
 * parser's syn_arg.
 */
#include "host/xml/xml_grammar.h"

#include <cstdio>
#include <vector>

#include "base/lr/lr_parser.h"

namespace {

using namespace xml_grammar_codes;

// Carries out the action codes of the XML grammar, one at a time, in the
// order either walk hands them over. Keyword tokens are remembered for the
// code of the reserve_field that follows them.
class CXmlCodeRunner : public CLRCodeSink {
 public:
  CXmlCodeRunner(const char* text, CXmlGrammarActions* actions) : text_(text), a_(actions) {}

  void OnCode(int code, LRTextView cur) override {
    switch (code) {
      case DECL_VERSION: a_->SetDeclaration(XML_DECL_VERSION, GetDString(text_, cur)); break;
      case DECL_ENCODING: a_->SetDeclaration(XML_DECL_ENCODING, GetDString(text_, cur)); break;
      case DECL_STANDALONE: a_->SetDeclaration(XML_DECL_STANDALONE, GetDString(text_, cur)); break;
      case END_SELF_CLOSED:
      case END_EMPTY_PAIR:
      case END_WITH_CHILDREN:
      case END_ATTRS_SELF_CLOSED:
      case END_ATTRS_EMPTY_PAIR:
      case END_ATTRS_WITH_CHILDREN:
        // All six ways of ending an element share this order: the element is left first and popped
        // after.
        a_->GoOutElement();
        a_->Pop();
        break;
      case ELEMENT_START: a_->GoInElement(); break;
      case TEXT_BLANK:
      case TEXT_WORD:
      case TEXT_EQUAL:
      case TEXT_OTHER: a_->AddEleTxt(cur); break;
      case TEXT_CDATA: a_->AddEleCData(cur); break;
      case OPEN_NAME: a_->SetOpenName(cur); break;
      case CLOSE_NAME: a_->CheckCloseName(cur); break;
      case ATTR_NAME: a_->SetAttriName(cur); break;
      case ATTR_VALUE:
      case ATTR_KEYWORD_VALUE: a_->SetAtrriValue(cur); break;
      case KEYWORD_XML:
      case KEYWORD_VERSION:
      case KEYWORD_ENCODING:
      case KEYWORD_STANDALONE:
      case KEYWORD_STYLE_SHEET:
      case KEYWORD_TYPE:
      case KEYWORD_HREF:
        // No action runs yet: the text is kept until a later code tells whether the keyword served
        // as text, as an element name or as an attribute name.
        last_reverse_ = cur;
        seen_keyword_ = true;
        break;
      default: break;
    }
    // Before the first keyword last_reverse_ holds only its empty initial view, so the codes that
    // use it are passed over.
    if (seen_keyword_) OnKeywordCode(code);
  }

 private:
  void OnKeywordCode(int code) {
    switch (code) {
      case TEXT_KEYWORD: a_->AddEleTxt(last_reverse_); break;
      case OPEN_KEYWORD: a_->SetOpenName(last_reverse_); break;
      case CLOSE_KEYWORD: a_->CheckCloseName(last_reverse_); break;
      case ATTR_KEYWORD: a_->SetAttriName(last_reverse_); break;
      default: break;
    }
  }

  const char* text_;
  CXmlGrammarActions* a_;
  LRTextView last_reverse_{0, 0};
  bool seen_keyword_ = false;
};

// Ignores every code: a parse that only checks the syntax.
class CIgnoreCodes : public CLRCodeSink {
 public:
  void OnCode(int, LRTextView) override {}
};

bool Parse(CLRParser* parser, const char* text, int length, CXmlGrammarActions* actions, bool print_tokens,
           XmlWalk walk) {
  // In this walk the whole text is parsed before the first action runs, so a syntax error leaves
  // the actions untouched. The streaming walk hands the runner to the parse itself, so actions may
  // already have run when it returns false.
  if (walk == XmlWalk::kShiftOrder) {
    if (!parser->ParseWithReduce(text, length, XmlReduceCallback, print_tokens)) return false;
    if (actions == nullptr) return true;
    CXmlCodeRunner runner(text, actions);
    for (const CLRToken& token : parser->GetTokens()) {
      // A negative tk_code marks a token without an action.
      if (token.tk_code >= 0) runner.OnCode(token.tk_code, token.tk_text);
    }
    return true;
  }
  if (actions == nullptr) {
    CIgnoreCodes ignore;
    return parser->ParseStreaming(text, length, XmlReduceCallback, &ignore, print_tokens);
  }
  CXmlCodeRunner runner(text, actions);
  return parser->ParseStreaming(text, length, XmlReduceCallback, &runner, print_tokens);
}

}  // namespace

void XmlReduceCallback(int reduct_code_index, CLRScanState* state) {
  // syn_arg is the address of XmlParseRun's prolog flag, which is cleared once the prolog has been
  // reduced; a zero argument means there is no flag to clear.
  if (reduct_code_index == PROLOG_END && state->syn_arg != 0) *reinterpret_cast<bool*>(state->syn_arg) = false;
}

bool XmlParseRun(const LRTableImage* tables, LRLexer scanner, const char* text, int length, CXmlGrammarActions* actions,
                 bool print_tokens, XmlWalk walk) {
  // Declared before the parser, which holds its address as an integer, so that it outlives the
  // parser.
  bool prolog = true;
  CLRParser parser(tables, scanner, reinterpret_cast<intptr_t>(&prolog), false);
  if (!Parse(&parser, text, length, actions, print_tokens, walk)) {
    std::printf("parse file failed\n");
    return false;
  }
  return true;
}
