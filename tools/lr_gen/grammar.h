#pragma once
// A context-free grammar as the LR(1) table generator reads it.

#include <string>
#include <vector>

namespace lr_gen {

struct GrammarSymbol {
  std::string name;      // as the grammar writes it: 'x', IDENT, #, xml_element
  std::string enum_def;  // constant name: TK_..., END_OF_FILE, bnf_<name>
  bool terminal = false;
  bool end_mark = false;
  bool start = false;
};

struct RightSymbol {
  int symbol = 0;
  int code = -1;  // action code bound to this position, -1 none
};

struct Production {
  int left = 0;
  std::vector<RightSymbol> right;
  int reduce_code = -1;  // -1 none
  int line = 0;          // where the grammar text defines it
};

// Symbol ids run densely from 0, terminals (the end mark among them) first.
// Production 0 is the start production: the start symbol on the left and
// one symbol on the right.
struct Grammar {
  std::vector<GrammarSymbol> symbols;
  int terminal_count = 0;
  int end_mark = -1;
  int start = -1;
  std::vector<Production> productions;
  std::vector<std::string> codes;       // action code texts by index
  std::vector<std::string> code_names;  // by index: the name the grammar gives the code, or empty

  bool IsTerminal(int symbol) const { return symbol < terminal_count; }
  // "left -> right symbols" of production `p`.
  std::string Expression(int p) const;
};

}  // namespace lr_gen
