#pragma once
// Reads the grammar text format of the table generator (files *.grammar).
//
//   // a comment runs to the end of the line
//   %terminal '<' TK_LESS          terminals in id order, from 0
//   %terminal IDENTITY TK_IDENTITY
//   %end # END_OF_FILE             the end mark, a terminal with the next id
//   %nonterminal root xml_file ... non-terminals, ids after all terminals,
//                                  enum_def "bnf_" + name
//   %start root                    the start symbol
//   %code 0 "COPY_STR(...);"       action code texts, indices dense from 0
//                                  (\" and \\ escape inside the quotes)
//   %code 1 DECL_VERSION "..."     a code with a name: the generated codes
//                                  header gives it as a constant
//
//   root : xml_file ;              production 0 must be the start production
//   ver_unit : VERSION '=' ATTRIBUTE {0}     {n} binds code n to a position
//            | ENCODING '=' ATTRIBUTE {1} ;  | separates alternatives
//   xa : '<' {10} %reduce 9 ;      %reduce n: code handed to the reduce callback
//   opt : %empty | x ;             an empty right-hand side
//
// Directives take the rest of their line. Productions are numbered in the
// order they are written. Every symbol must be declared; a quoted name keeps
// its quotes and ends at the next apostrophe.

#include <string>

#include "tools/lr_gen/grammar.h"

namespace lr_gen {

// Parses `text` into `grammar`; on failure answers false and sets `error`
// to "line N: what" (the grammar is then incomplete).
bool ReadGrammar(const std::string& text, Grammar* grammar, std::string* error);

}  // namespace lr_gen
