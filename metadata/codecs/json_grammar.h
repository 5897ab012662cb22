#pragma once
// The JSON grammar of the record codec: its compiled-in table document and
// the run that parses a text with it and hands its action codes to the
// codec.

#include "base/lr/lr_scan_state.h"
#include "base/lr/lr_table_image.h"
#include "metadata/codecs/json_grammar_codes.h"  // generated from json_grammar.grammar

class CMdJsonCodec;

// The lr_infos document of metadata/codecs/json_grammar.grammar, generated at build
// time (canonical LR(1), json_grammar_codes::kStateCount states), followed
// by a NUL; its length without it.
extern const char kJsonGrammarInfos[];
extern const int kJsonGrammarInfosSize;
// The same tables compiled at build time, as CLRInfos::LoadFromImage takes them.
extern const unsigned char kJsonGrammarInfosImage[];
extern const int kJsonGrammarInfosImageSize;

// Parses `length` bytes of `text` with `tables` and `lexer` (JsonLexer),
// calling the codec's action for every action code as its production
// reduces (the order of the text; no token list is kept); with
// `print_tokens` every token is printed. False when the text does not
// parse: the actions of the part before the error have then run, and the
// codec drops what they built.
bool ParseJsonText(const LRTableImage* tables, LRLexer lexer, const char* text, int length, CMdJsonCodec* codec,
                   bool print_tokens);

// The same codes from the direct walk of json_walk.h over `text` (lexed as
// JsonLexer does): true when the text parses; on false the codec must drop
// what the codes built and run ParseJsonText, which decides.
bool WalkJsonTextDirect(const char* text, int length, CMdJsonCodec* codec);
