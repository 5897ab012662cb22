#pragma once
// Writes the `lr_infos` XML document that CLRInfos loads, and the C++
// source that embeds such a document in a program.

#include <string>

#include "tools/lr_gen/grammar.h"
#include "tools/lr_gen/lr1_automaton.h"

namespace lr_gen {

// The document of `grammar` and its automaton: declaration (version 1.0,
// utf-8, standalone), then lr_alphabet, lr_productions, lr_bind_codes,
// lr_states and lr_trans_area, attribute texts escaped.
std::string WriteLrInfos(const Grammar& grammar, const Automaton& automaton);

// A C++ source defining `const char <symbol>[]` (the document's bytes and a
// NUL) and `const int <symbol>Size` (the bytes without the NUL), both with
// external linkage; `origin` names the grammar in the heading comment.
std::string WriteEmbeddedSource(const std::string& document, const std::string& symbol, const std::string& origin);

}  // namespace lr_gen
