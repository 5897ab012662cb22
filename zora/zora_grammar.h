#pragma once
// The grammar of the table script: its compiled-in lr_infos document and
// the named action codes of its productions.
//
// The document is generated at build time from zora/zora_script.grammar
// (canonical LR(1), zora_script_codes::kStateCount states) and never
// changes; load its compiled tables (below) once per process with
// CLRInfos::LoadFromImage.

#include "zora/zora_script_codes.h"  // generated from zora_script.grammar

// The lr_infos document followed by a NUL; its length without it.
extern const char ZORAGrammarText[];
extern const int ZORAGrammarTextSize;
// The same tables compiled at build time, as CLRInfos::LoadFromImage takes them.
extern const unsigned char ZORAGrammarTextImage[];
extern const int ZORAGrammarTextImageSize;
