#pragma once
// Writes the `lr_infos` XML document that CLRInfos loads, the C++ source
// that embeds such a document in a program, and the header that names the
// grammar's action codes.

#include <string>

#include "tools/lr_gen/grammar.h"
#include "tools/lr_gen/lr1_automaton.h"

namespace lr_gen {

// The document of `grammar` and its automaton: declaration (version 1.0,
// utf-8, standalone), then lr_alphabet, lr_productions, lr_bind_codes,
// lr_states and lr_trans_area, attribute texts escaped.
std::string WriteLrInfos(const Grammar& grammar, const Automaton& automaton);

// A C++ source defining `const char <symbol>[]` (the document's bytes and a
// NUL) and `const int <symbol>Size` (the bytes without the NUL), and, when
// `image` is not empty, `const unsigned char <symbol>Image[]` (those bytes,
// the compiled tables as TableImageBytes gives them, aligned for them) and
// `const int <symbol>ImageSize`, all with external linkage; `origin` names
// the grammar in the heading comment.
std::string WriteEmbeddedSource(const std::string& document, const std::string& symbol, const std::string& origin,
                                const std::string& image = std::string());

// A C++ header declaring, in namespace `space`, an unnamed int enum of the
// grammar's named action codes (each name = its index, in index order) and
// `constexpr int kStateCount`, the automaton's state count; `origin` names
// the grammar in the heading comment.
std::string WriteCodesHeader(const Grammar& grammar, const Automaton& automaton, const std::string& space,
                             const std::string& origin);

}  // namespace lr_gen
