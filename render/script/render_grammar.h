#pragma once
// The grammar of the render script: its compiled-in lr_infos document, the
// named action codes of its productions, and the process-wide tables, taken
// from the image the generator compiled from it.
//
// The document is generated at build time from render/script/render_script.grammar
// (canonical LR(1), render_script_codes::kStateCount states).

#include "base/lr/lr_table_image.h"
#include "render/script/render_script_codes.h"  // generated from render_script.grammar

// The lr_infos document followed by a NUL; its length without it.
extern const char kRenderGrammarText[];
extern const int kRenderGrammarTextSize;
// The same tables compiled at build time, as CLRInfos::LoadFromImage takes them.
extern const unsigned char kRenderGrammarTextImage[];
extern const int kRenderGrammarTextImageSize;

// Builds the process-wide parse tables of the render grammar unless they
// exist; true when they exist afterwards. A failure prints
// "generate engine meta data from buf, failed\n"; a later call tries again.
bool BuildRenderGrammar();

// The process-wide parse tables, or null while BuildRenderGrammar has not
// succeeded. They live until the process ends.
const LRTableImage* RenderGrammarTables();
