#pragma once
// Prints an instruction list as one line of words, for compiler tests:
// operands in brackets ("[Int 5]", "[String \"x\"]", "[StyleFont 宋体,12,18]"),
// opcodes by name without "OP_" ("UPDATE_STYLE_NOT_POP").

#include <string>

#include "render/script/render_instruction.h"

// The entries of `list`, separated by blanks; String and Identity texts are
// taken from `script`.
std::string PrintInstructions(const RenderInstructionList& list, const char* script);
