#pragma once
// The canonical LR(1) automaton of a grammar: one state per set of LR(1)
// items, states not merged by core. State 0 is the start state; ACCEPT is
// the action on the end mark after the start production.

#include <string>
#include <vector>

#include "tools/lr_gen/grammar.h"

namespace lr_gen {

enum class ActionType { kShift, kReduce, kAccept };

struct Action {
  int state = 0;
  int symbol = 0;
  ActionType type = ActionType::kShift;
  int target = 0;  // shift: the next state; reduce and accept: the production
};

struct Automaton {
  int state_count = 0;
  int core_count = 0;                    // states left when states of one core merge
  std::vector<Action> actions;           // by state, then symbol id; conflicting pairs kept
  std::vector<std::string> conflicts;    // one line per (state, symbol) with two actions
  std::vector<std::string> first_sets;   // per symbol, enum_defs joined by ','
  std::vector<std::string> follow_sets;  // per symbol
};

// Builds the automaton of `grammar` (as ReadGrammar leaves it).
Automaton BuildAutomaton(const Grammar& grammar);

}  // namespace lr_gen
