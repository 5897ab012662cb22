/*
 * Builds, as one XML text, the grammar, parse table and action codes that the LR runtime loads,
 * and supplies a matching hand-written lexer. ExpressionDocument joins the alphabet, the
 * productions, the bind codes and the transitions. These parts refer to one another by number:
 * transitions name productions by index, productions name bind codes by index, and the lexer
 * returns alphabet ids. A change to one part therefore has to be carried through to the others.
 */
#pragma once
// Test fixture of the LR runtime tests: hand-written tables of the classic
// expression grammar and its lexer.
//
//   (0) root -> E        (1) E -> E '+'{1} T   (2) E -> T
//   (3) T -> T '*'{2} F  (4) T -> F            (5) F -> '(' E ')'
//   (6) F -> NUM{0}, reduce code 9
//
// Symbols: 0 '(' 1 ')' 2 '*' 3 '+' 4 NUM 5 # 6 root 7 E 8 T 9 F. The
// alphabet is written in reverse id order on purpose.

#include <cctype>
#include <string>

#include "base/lr/lr_scan_state.h"

namespace lr_fixture {

inline std::string ExpressionProductions() {
  // `code` is the index of a bind code in the document, or -1 for none.
  struct Right {
    const char* symbol;
    int code;
  };
  struct Production {
    const char* left;
    const char* expression;
    int reduce_code;
    Right rights[3];
    // How many entries of `rights` are in use. The unused ones hold a null symbol, so loops must
    // stop here.
    int length;
  };
  // The order gives each production its index, which the reduce rows of the transition table use.
  // Quotes and ">" are stored already escaped, because the strings go into XML attributes as they
  // are.
  static const Production kProductions[] = {
      {"root", "root -&gt; E", -1, {{"E", -1}}, 1},
      {"E", "E -&gt; E &apos;+&apos; T", -1, {{"E", -1}, {"&apos;+&apos;", 1}, {"T", -1}}, 3},
      {"E", "E -&gt; T", -1, {{"T", -1}}, 1},
      {"T", "T -&gt; T &apos;*&apos; F", -1, {{"T", -1}, {"&apos;*&apos;", 2}, {"F", -1}}, 3},
      {"T", "T -&gt; F", -1, {{"F", -1}}, 1},
      {"F", "F -&gt; &apos;(&apos; E &apos;)&apos;", -1, {{"&apos;(&apos;", -1}, {"E", -1}, {"&apos;)&apos;", -1}}, 3},
      {"F", "F -&gt; NUM", 9, {{"NUM", 0}}, 1},
  };
  std::string out = "<lr_productions>\n";
  int index = 0;
  for (const Production& p : kProductions) {
    out += "<lr_production index=\"" + std::to_string(index++) + "\" right_length=\"" + std::to_string(p.length) +
           "\" left_symbol=\"" + p.left + "\" expression=\"" + p.expression + "\"";
    // A missing reduce code leaves the attribute out, whereas a missing bind code below is written
    // as -1.
    if (p.reduce_code != -1) out += " reduct_code_index=\"" + std::to_string(p.reduce_code) + "\"";
    out += ">";
    for (int i = 0; i < p.length; ++i) {
      out += "<lr_pro_right index=\"" + std::to_string(i) + "\" symbol=\"" + p.rights[i].symbol +
             "\" bind_code_index=\"" + std::to_string(p.rights[i].code) + "\"/>";
    }
    out += "</lr_production>\n";
  }
  return out + "</lr_productions>\n";
}

// The SLR(1) tables of the grammar: s = shift or goto, r = reduce, a = accept.
inline std::string ExpressionTrans() {
  // `target` is a state for 's' and a production index for 'r' and 'a'. Example for "1+2": NUM
  // leads from state 0 to 5; on '+', production 6 gives F (state 3), production 4 gives T (state
  // 2) and production 2 gives E (state 1), where '+' is shifted to state 6. In state 2 a '*' is
  // shifted instead of reduced, which makes it bind tighter than '+'.
  struct Trans {
    int from;
    const char* symbol;
    char kind;
    int target;
  };
  // clang-format off
  static const Trans kTrans[] = {
      {0, "NUM", 's', 5},  {0, "&apos;(&apos;", 's', 4}, {0, "E", 's', 1}, {0, "T", 's', 2},
      {0, "F", 's', 3},    {1, "&apos;+&apos;", 's', 6}, {1, "#", 'a', 0}, {2, "&apos;+&apos;", 'r', 2},
      {2, "&apos;*&apos;", 's', 7}, {2, "&apos;)&apos;", 'r', 2}, {2, "#", 'r', 2},
      {3, "&apos;+&apos;", 'r', 4}, {3, "&apos;*&apos;", 'r', 4}, {3, "&apos;)&apos;", 'r', 4}, {3, "#", 'r', 4},
      {4, "NUM", 's', 5},  {4, "&apos;(&apos;", 's', 4}, {4, "E", 's', 8}, {4, "T", 's', 2},
      {4, "F", 's', 3},    {5, "&apos;+&apos;", 'r', 6}, {5, "&apos;*&apos;", 'r', 6}, {5, "&apos;)&apos;", 'r', 6},
      {5, "#", 'r', 6},    {6, "NUM", 's', 5}, {6, "&apos;(&apos;", 's', 4}, {6, "T", 's', 9},
      {6, "F", 's', 3},    {7, "NUM", 's', 5}, {7, "&apos;(&apos;", 's', 4}, {7, "F", 's', 10},
      {8, "&apos;+&apos;", 's', 6}, {8, "&apos;)&apos;", 's', 11}, {9, "&apos;+&apos;", 'r', 1},
      {9, "&apos;*&apos;", 's', 7}, {9, "&apos;)&apos;", 'r', 1}, {9, "#", 'r', 1},
      {10, "&apos;+&apos;", 'r', 3}, {10, "&apos;*&apos;", 'r', 3}, {10, "&apos;)&apos;", 'r', 3}, {10, "#", 'r', 3},
      {11, "&apos;+&apos;", 'r', 5}, {11, "&apos;*&apos;", 'r', 5}, {11, "&apos;)&apos;", 'r', 5}, {11, "#", 'r', 5},
  };
  // clang-format on
  std::string out = "<lr_trans_area total=\"45\">\n";
  for (const Trans& t : kTrans) {
    const char* type = t.kind == 's' ? "SHIFT" : t.kind == 'r' ? "REDUCE" : "ACCEPT";
    // Each row fills either the production or the next state and sets the other to -1. The accept
    // row carries production 0, the root rule.
    int production = t.kind == 's' ? -1 : t.target;
    int to = t.kind == 's' ? t.target : -1;
    out += "<lr_trans state_from=\"" + std::to_string(t.from) + "\" input=\"" + t.symbol + "\" type=\"" + type +
           "\" production=\"" + std::to_string(production) + "\" state_to=\"" + std::to_string(to) + "\"/>\n";
  }
  return out + "</lr_trans_area>\n";
}

// The state range 0 to 11 and the totals are literals that have to agree with the tables. Bind
// code 3 is referred to by no production.
inline std::string ExpressionDocument() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\" ?>\n<lr_infos>\n"
         "<lr_alphabet total=\"10\">\n"
         "<lr_input name=\"F\" enum_def=\"bnf_F\" input_id=\"9\" input_type=\"TYPE_VARIABLE\"/>\n"
         "<lr_input name=\"T\" enum_def=\"bnf_T\" input_id=\"8\" input_type=\"TYPE_VARIABLE\"/>\n"
         "<lr_input name=\"E\" enum_def=\"bnf_E\" input_id=\"7\" input_type=\"TYPE_VARIABLE\"/>\n"
         "<lr_input name=\"root\" enum_def=\"bnf_root\" input_id=\"6\" "
         "input_type=\"TYPE_VARIABLE,TYPE_START_SYMBOL\"/>\n"
         "<lr_input name=\"#\" enum_def=\"END_OF_FILE\" input_id=\"5\" input_type=\"TYPE_TERMINATE,TYPE_END_MARK\"/>\n"
         "<lr_input name=\"NUM\" enum_def=\"TK_NUM\" input_id=\"4\" input_type=\"TYPE_TERMINATE\"/>\n"
         "<lr_input name=\"&apos;+&apos;\" enum_def=\"TK_PLUS\" input_id=\"3\" input_type=\"TYPE_TERMINATE\"/>\n"
         "<lr_input name=\"&apos;*&apos;\" enum_def=\"TK_STAR\" input_id=\"2\" input_type=\"TYPE_TERMINATE\"/>\n"
         "<lr_input name=\"&apos;)&apos;\" enum_def=\"TK_RIGHT\" input_id=\"1\" input_type=\"TYPE_TERMINATE\"/>\n"
         "<lr_input name=\"&apos;(&apos;\" enum_def=\"TK_LEFT\" input_id=\"0\" input_type=\"TYPE_TERMINATE\"/>\n"
         "</lr_alphabet>\n" +
         ExpressionProductions() +
         "<lr_bind_codes total=\"4\">\n"
         "<lr_code index=\"0\">p_vm-&gt;Number(p_cur_tk);</lr_code>\n"
         "<lr_code index=\"1\">p_vm-&gt;Add();</lr_code>\n"
         "<lr_code index=\"2\">p_vm-&gt;Mul();</lr_code>\n"
         "<lr_code index=\"3\">p_vm-&gt;Unused();</lr_code>\n"
         "</lr_bind_codes>\n"
         "<lr_states min_state_id=\"0\" max_state_id=\"11\"/>\n" +
         ExpressionTrans() + "</lr_infos>\n";
}

// The order matches the input_id values of the alphabet, from 0 for '(' to 9 for F, so the lexer
// can return these constants directly as symbol ids.
enum ExpressionSymbol { kLeft, kRight, kStar, kPlus, kNum, kEnd, kRoot, kE, kT, kF };

// Digit runs are NUM, blanks are skipped, any other byte is a lexical error.
inline int ExpressionLex(CLRScanState* s) {
  // The first byte is read before `scan_remaining` is looked at, so at least one byte must be left
  // when this is called.
  const char* p = s->scan_cursor;
  int n = 0;
  if (*p == ' ') {
    while (n < s->scan_remaining && p[n] == ' ') ++n;
    s->token_length = n;
    // Set only for blanks; the other branches leave the flag as the caller had it.
    s->skip_token = 1;
    return kEnd;  // dropped, any id will do
  }
  if (std::isdigit(static_cast<unsigned char>(*p))) {
    while (n < s->scan_remaining && std::isdigit(static_cast<unsigned char>(p[n]))) ++n;
    // The whole run is one token: "12+3" gives NUM with length 2, then '+' with length 1.
    s->token_length = n;
    return kNum;
  }
  // Also holds for a byte that is refused with -1, so the length is set on every path.
  s->token_length = 1;
  switch (*p) {
    case '(': return kLeft;
    case ')': return kRight;
    case '*': return kStar;
    case '+': return kPlus;
    default: return -1;
  }
}

}  // namespace lr_fixture
