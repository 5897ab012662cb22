/*
 * Turns JSON text into calls on the record codec, by the table-driven parser or by the direct
 * walk. Both routes send their action codes to one adapter, which maps each code to a codec call,
 * so the codec need not know which route ran.
 */
#include "metadata/codecs/json_grammar.h"

#include <new>

#include "base/lr/lr_parser.h"
#include "metadata/codecs/json_walk.h"
#include "metadata/codecs/md_json_codec.h"

namespace {

using namespace json_grammar_codes;

// Hands each code to the codec's action as its production reduces.
class CJsonCodeRunner final : public CLRCodeSink {
 public:
  CJsonCodeRunner(const char* text, CMdJsonCodec* codec) : text_(text), codec_(codec) {}

  void OnCode(int code, LRTextView view) override {
    switch (code) {
      // An empty root and a filled one have codes of their own but open and close alike, so the
      // codec is not told which it was.
      case ROOT_OPEN_EMPTY:
      case ROOT_OPEN: codec_->RootOpen(); break;
      case ROOT_CLOSE_EMPTY:
      case ROOT_CLOSE: codec_->RootClose(); break;
      case FIELD_OPEN: codec_->FieldOpen(LRViewText(text_, view)); break;
      case FIELD_CLOSE: codec_->FieldClose(); break;
      case NEXT_ARRAY_UNIT: codec_->NextArrayUnit(); break;
      case ADD_STRING: codec_->AddJString(LRViewText(text_, view)); break;
      case ADD_INT: codec_->AddJInt(LRViewText(text_, view)); break;
      case ADD_DOUBLE: codec_->AddJDouble(GetTokenTxt(text_, view)); break;
      case ADD_TRUE: codec_->AddJTrue(); break;
      case ADD_FALSE: codec_->AddJFalse(); break;
      case ADD_NULL: codec_->AddJNull(); break;
      case EMPTY_ARRAY: codec_->EmptyArray(); break;
      default: break;
    }
  }

 private:
  // Borrowed, like the codec: views are resolved against this text, so both must outlive the run.
  const char* text_;
  CMdJsonCodec* codec_;
};

}  // namespace

bool ParseJsonText(const LRTableImage* tables, LRLexer lexer, const char* text, int length, CMdJsonCodec* codec,
                   bool print_tokens) {
  CLRParser parser(tables, lexer, 0, false);
  CJsonCodeRunner runner(text, codec);
  return parser.ParseStreaming(text, length, nullptr, &runner, print_tokens);
}

bool WalkJsonTextDirect(const char* text, int length, CMdJsonCodec* codec) {
  CJsonCodeRunner runner(text, codec);
  try {
    return json_walk::WalkJsonText(text, length, &runner);
  } catch (const std::bad_alloc&) {
    // Codes may have run before memory gave out, so this false can also leave a half-built result
    // in the codec.
    return false;  // the table-driven parse gives the answer
  }
}
