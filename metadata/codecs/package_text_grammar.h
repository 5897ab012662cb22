#pragma once
// The compiled-in parse tables of the package text form.

#include "metadata/codecs/package_text_grammar_codes.h"  // generated from package_text_grammar.grammar

// The lr_infos document of metadata/codecs/package_text_grammar.grammar, generated
// at build time (canonical LR(1), package_text_grammar_codes::kStateCount
// states), followed by a NUL; its length without it.
extern const char kPackageTextGrammarInfos[];
extern const int kPackageTextGrammarInfosSize;
// The same tables compiled at build time, as CLRInfos::LoadFromImage takes them.
extern const unsigned char kPackageTextGrammarInfosImage[];
extern const int kPackageTextGrammarInfosImageSize;
