#pragma once
// The XML grammar of records: its compiled-in table document and the run
// that parses a text with it and carries out its action codes.
//
// The grammar's owner loads the compiled tables once per process and shares
// the image between threads (it is only read):
//
//   static CLRInfos infos;
//   const LRTableImage* tables = infos.LoadFromImage(kXmlGrammarInfosImage, kXmlGrammarInfosImageSize);
//   ...
//   XmlParseRun(tables, XmlScan, text, length, &reader, false);

#include "base/lr/lr_scan_state.h"
#include "base/lr/lr_table_image.h"
#include "host/xml/xml_grammar_actions.h"
#include "host/xml/xml_grammar_codes.h"  // generated from xml_grammar.grammar

// The lr_infos document of host/xml/xml_grammar.grammar, generated at build
// time (canonical LR(1), xml_grammar_codes::kStateCount states), followed by
// a NUL; its length without it.
extern const char kXmlGrammarInfos[];
extern const int kXmlGrammarInfosSize;
// The same tables compiled at build time, as CLRInfos::LoadFromImage takes them.
extern const unsigned char kXmlGrammarInfosImage[];
extern const int kXmlGrammarInfosImageSize;

// The reduce callback of the XML grammar: on PROLOG_END clears the
// prolog flag whose address is the scan state's syn_arg, so that blanks
// reach the grammar from the root element on.
void XmlReduceCallback(int reduct_code_index, CLRScanState* state);

// How XmlParseRun carries out the action codes: as each production is
// reduced (streaming, what loads use: only the parse stack is kept), or over
// the whole post-order token list after the parse. The grammar gives the
// same operations in the same order both ways (a test checks it).
enum class XmlWalk { kStreaming, kShiftOrder };

// Parses `length` bytes of `text` with `tables` and `scanner` (XmlScan) and
// calls `actions` (may be null) for each action code; views handed to it
// are offsets into `text`. On a syntax or lexical error prints "parse file
// failed\n" on standard output and answers false; a streaming walk has then
// called some actions, the shift-order walk none. With `print_tokens` every
// scanned token is printed.
bool XmlParseRun(const LRTableImage* tables, LRLexer scanner, const char* text, int length, CXmlGrammarActions* actions,
                 bool print_tokens, XmlWalk walk = XmlWalk::kStreaming);
