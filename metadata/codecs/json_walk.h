#pragma once
// A direct walk of a JSON text that hands on the same action codes, with
// the same token views and in the same order, as the table-driven parse of
// json_grammar.grammar (ParseJsonText), without its tables and stacks. It
// cuts the text with the lexer's own scanners (json_scan.h).
//
// The walk takes only the plain case: a text that parses, nested at most
// kMaxDepth levels. Anything else (a syntax or lexical error, a string or
// comment the text ends in, deeper nesting) answers false at once, with
// the codes of the part before it already handed on: the caller then drops
// what they built and lets the table-driven parse decide, which gives its
// own answer, messages and partial codes. So where the walk answers true
// the table-driven parse would have accepted the text with the same codes,
// and everywhere else the table-driven parse is what the caller sees.

#include "base/lr/lr_token.h"
#include "metadata/codecs/json_grammar_codes.h"
#include "metadata/codecs/json_scan.h"

namespace json_walk {

// Deep enough for any record; shallow enough that the table-driven parse
// could hold the same nesting on its stacks (at most 5 entries a level).
constexpr int kMaxDepth = 100;

// `Sink` has OnCode(int code, LRTextView view), as CLRCodeSink.
template <class Sink>
class CJsonWalk {
 public:
  CJsonWalk(const char* text, int length, Sink* sink) : text_(text), length_(length), sink_(sink) {}

  // Walks the whole text; true when it parses (see above).
  bool Run() {
    using namespace json_tk;
    using namespace json_grammar_codes;
    if (text_ == nullptr || Next() != TK_BL_BRACKET) return false;
    const LRTextView open = view_;
    if (Next() == TK_BR_BRACKET) {
      const LRTextView close = view_;
      if (Next() != END_OF_FILE) return false;
      sink_->OnCode(ROOT_OPEN_EMPTY, open);
      sink_->OnCode(ROOT_CLOSE_EMPTY, close);
      return true;
    }
    sink_->OnCode(ROOT_OPEN, open);
    if (!Fields(1)) return false;
    sink_->OnCode(ROOT_CLOSE, view_);
    return Next() == END_OF_FILE;
  }

 private:
  static constexpr int kIrregular = -1;

  // The next token that is not a blank or a comment: its terminal id (the
  // end mark at the end of the text), or kIrregular.
  int Next() {
    while (offset_ < length_) {
      int length = 0;
      const int id = json_scan::ScanToken(text_ + offset_, length_ - offset_, &length);
      if (id < 0) return id_ = kIrregular;
      view_ = LRTextView{offset_, length};
      offset_ += length;
      if (id != json_tk::TK_OTHER) return id_ = id;
    }
    return id_ = json_tk::END_OF_FILE;
  }

  // The fields of an object, the first field's name the current token;
  // ends on the object's '}'.
  bool Fields(int depth) {
    using namespace json_tk;
    using namespace json_grammar_codes;
    for (;;) {
      if (id_ != TK_JSON_STRING) return false;
      sink_->OnCode(FIELD_OPEN, view_);
      if (Next() != TK_COLON) return false;
      Next();
      if (!Value(depth)) return false;
      sink_->OnCode(FIELD_CLOSE, LRTextView{0, 0});
      if (id_ == TK_BR_BRACKET) return true;
      if (id_ != TK_COMMA) return false;
      Next();
    }
  }

  // The elements of an array, the first one the current token; ends on the
  // array's ']'.
  bool Elements(int depth) {
    using namespace json_tk;
    for (;;) {
      if (!Value(depth)) return false;
      if (id_ == TK_MR_BRACKET) return true;
      if (id_ != TK_COMMA) return false;
      sink_->OnCode(json_grammar_codes::NEXT_ARRAY_UNIT, view_);
      Next();
    }
  }

  // The value that starts at the current token; ends on the token after it.
  bool Value(int depth) {
    using namespace json_tk;
    using namespace json_grammar_codes;
    switch (id_) {
      case TK_JSON_STRING: sink_->OnCode(ADD_STRING, view_); break;
      case TK_JSON_INT: sink_->OnCode(ADD_INT, view_); break;
      case TK_JSON_DOUBLE: sink_->OnCode(ADD_DOUBLE, view_); break;
      case TK_TRUE: sink_->OnCode(ADD_TRUE, view_); break;
      case TK_FALSE: sink_->OnCode(ADD_FALSE, view_); break;
      case TK_NULL: sink_->OnCode(ADD_NULL, view_); break;
      case TK_BL_BRACKET:
        if (depth >= kMaxDepth) return false;
        if (Next() != TK_BR_BRACKET && !Fields(depth + 1)) return false;
        break;
      case TK_ML_BRACKET:
        if (depth >= kMaxDepth) return false;
        if (Next() == TK_MR_BRACKET) {
          sink_->OnCode(EMPTY_ARRAY, view_);
        } else if (!Elements(depth + 1)) {
          return false;
        }
        break;
      default: return false;
    }
    Next();
    return true;
  }

  const char* text_;
  int length_;
  Sink* sink_;
  int offset_ = 0;
  int id_ = kIrregular;
  LRTextView view_{0, 0};
};

// Walks `length` bytes of `text`, handing the codes to `sink`; true when
// the text parses (see above).
template <class Sink>
bool WalkJsonText(const char* text, int length, Sink* sink) {
  return length >= 0 && CJsonWalk<Sink>(text, length, sink).Run();
}

}  // namespace json_walk
