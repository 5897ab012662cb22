#pragma once
// The compile step of the table script: parses a script with the grammar's
// tables and carries out the action codes of its tokens as emitter calls.

#include "base/lr/lr_scan_state.h"
#include "base/lr/lr_table_image.h"
#include "zora/script_program.h"

// Parses `length` bytes of `text` with `tables` (loaded from
// ZORAGrammarText) and `lexer` (ZORAScriptLexer), then walks the tokens in
// the order they were completed and appends each action's items to
// `program`. False, with nothing appended, on a syntax error or when the
// lexer could not read the text to its end. `print_tokens` is handed to the
// parser. The text must outlive the program's use of its text table.
bool ParseZORAScript(const LRTableImage* tables, LRLexer lexer, const char* text, int length,
                     zora::ScriptProgram* program, bool print_tokens);
