#include "metadata/codecs/json_grammar.h"

#include "base/lr_parser.h"
#include "metadata/codecs/md_json_codec.h"

namespace {

using namespace json_grammar_codes;

void RunCode(CMdJsonCodec* codec, const char* text, const CLRToken& token) {
  switch (token.tk_code) {
    case ROOT_OPEN_EMPTY:
    case ROOT_OPEN: codec->RootOpen(); break;
    case ROOT_CLOSE_EMPTY:
    case ROOT_CLOSE: codec->RootClose(); break;
    case FIELD_OPEN: codec->FieldOpen(LRViewText(text, token.tk_text)); break;
    case FIELD_CLOSE: codec->FieldClose(); break;
    case NEXT_ARRAY_UNIT: codec->NextArrayUnit(); break;
    case ADD_STRING: codec->AddJString(LRViewText(text, token.tk_text)); break;
    case ADD_INT: codec->AddJInt(GetTokenTxt(text, token.tk_text)); break;
    case ADD_DOUBLE: codec->AddJDouble(GetTokenTxt(text, token.tk_text)); break;
    case ADD_TRUE: codec->AddJTrue(); break;
    case ADD_FALSE: codec->AddJFalse(); break;
    case ADD_NULL: codec->AddJNull(); break;
    case EMPTY_ARRAY: codec->EmptyArray(); break;
    default: break;
  }
}

}  // namespace

bool ParseJsonText(const LRTableImage* tables, LRLexer lexer, const char* text, int length, CMdJsonCodec* codec,
                   bool print_tokens) {
  CLRParser parser(tables, lexer, 0, false);
  if (!parser.Parse(text, length, print_tokens)) return false;
  for (const CLRToken& token : parser.GetTokens()) {
    if (token.tk_code >= 0) RunCode(codec, text, token);
  }
  return true;
}
