#pragma once
// The render script compiler: parses a script with the render grammar and
// appends its instruction list.

#include "base/lr/lr_parser.h"
#include "render/script/render_instruction.h"
#include "render/script/render_script_lex.h"

// Parses `length` bytes of `text` with `parser` (over the render grammar's
// tables with RenderScriptLex, its user value pointing to `lex_result`) and,
// when the whole text parses, walks the tokens in shift order and appends
// the instructions to `out`. A syntax or lexical error prints
// "parse error\n" and answers false with nothing appended. String and
// Identity operands are views into `text`, which must outlive the list.
// With `print_tokens` the parser prints every token.
bool CompileRenderScript(CLRParser& parser, RenderLexResult* lex_result, const char* text, int length,
                         RenderInstructionList& out, bool print_tokens);
