/*
 * Builds the canonical LR(1) automaton of a grammar. Builder first computes which symbols can be
 * empty and their FIRST and FOLLOW sets, then grows the states from the start production: each
 * kernel is closed, its items are turned into actions, and the kernels reached by moving the dot
 * become further states. Conflicts are recorded as text and not resolved. The FOLLOW sets are only
 * reported; reduce actions come from the lookahead in each item.
 */
#include "tools/lr_gen/lr1_automaton.h"

#include <algorithm>
#include <compare>
#include <deque>
#include <map>
#include <set>
#include <utility>

namespace lr_gen {

namespace {

// [production, dot position, lookahead terminal]
struct Item {
  int prod;
  int dot;
  int la;
  // Orders by production, dot, then lookahead. This makes item sets usable as map keys and puts
  // items that differ only in lookahead side by side, which CountCores needs.
  auto operator<=>(const Item&) const = default;
};
using ItemSet = std::vector<Item>;  // sorted
using TerminalFlags = std::vector<char>;

class Builder {
 public:
  explicit Builder(const Grammar& g) : g_(g), terminals_(g.terminal_count) {
    prods_of_.resize(g.symbols.size());
    for (size_t p = 0; p < g.productions.size(); ++p) prods_of_[g.productions[p].left].push_back(static_cast<int>(p));
    // FIRST must come before FOLLOW, which reads first_ and nullable_ through FirstOf.
    ComputeFirst();
    ComputeFollow();
  }

  Automaton Build() {
    Automaton out;
    std::map<ItemSet, int> ids;
    std::vector<ItemSet> kernels;
    auto state_of = [&](ItemSet kernel) {
      // The lookaheads are part of the key, so kernels with equal productions and dots but
      // different lookaheads remain separate states.
      auto it = ids.find(kernel);
      if (it != ids.end()) return it->second;
      int id = static_cast<int>(kernels.size());
      ids.emplace(kernel, id);
      kernels.push_back(std::move(kernel));
      return id;
    };
    state_of(ItemSet{Item{0, 0, g_.end_mark}});
    for (size_t s = 0; s < kernels.size(); ++s) {  // kernels grows as goto states appear
      std::set<Item> items = Closure(kernels[s]);
      std::map<int, ItemSet> next;  // by symbol id
      std::vector<Action> actions;
      for (const Item& item : items) {
        const Production& p = g_.productions[item.prod];
        if (item.dot < static_cast<int>(p.right.size())) {
          // Items arrive sorted and each dot moves by one, so the new kernel is sorted too, as the
          // lookup by ItemSet requires.
          next[p.right[item.dot].symbol].push_back(Item{item.prod, item.dot + 1, item.la});
        } else {
          bool accept = item.prod == 0 && item.la == g_.end_mark;
          actions.push_back(
              Action{static_cast<int>(s), item.la, accept ? ActionType::kAccept : ActionType::kReduce, item.prod});
        }
      }
      for (auto& [symbol, kernel] : next) {
        // Gotos on non-terminals are stored as shifts as well. The map runs in symbol order, so
        // state numbers are the same on each run.
        actions.push_back(Action{static_cast<int>(s), symbol, ActionType::kShift, state_of(std::move(kernel))});
      }
      AddActions(std::move(actions), &out);
    }
    out.state_count = static_cast<int>(kernels.size());
    out.core_count = CountCores(kernels);
    for (size_t i = 0; i < g_.symbols.size(); ++i) {
      out.first_sets.push_back(Join(first_[i]));
      out.follow_sets.push_back(Join(follow_[i]));
    }
    return out;
  }

 private:
  void ComputeFirst() {
    first_.assign(g_.symbols.size(), TerminalFlags(terminals_, 0));
    nullable_.assign(g_.symbols.size(), 0);
    for (int t = 0; t < terminals_; ++t) first_[t][t] = 1;
    // Flags only change from 0 to 1, so the passes end once one of them adds nothing.
    for (bool changed = true; changed;) {
      changed = false;
      for (const Production& p : g_.productions) {
        bool all_nullable = true;
        // A later symbol counts only while those before it can be empty. With an empty right side
        // the loop does not run and the left symbol becomes nullable.
        for (const RightSymbol& r : p.right) {
          changed |= Merge(first_[r.symbol], &first_[p.left]);
          if (!nullable_[r.symbol]) {
            all_nullable = false;
            break;
          }
        }
        if (all_nullable && !nullable_[p.left]) nullable_[p.left] = changed = true;
      }
    }
  }

  void ComputeFollow() {
    follow_.assign(g_.symbols.size(), TerminalFlags(terminals_, 0));
    follow_[g_.start][g_.end_mark] = 1;
    for (bool changed = true; changed;) {
      changed = false;
      for (const Production& p : g_.productions) {
        for (size_t i = 0; i < p.right.size(); ++i) {
          TerminalFlags rest(terminals_, 0);
          bool rest_nullable = FirstOf(p, i + 1, &rest);
          // What follows the left symbol also follows a symbol at the end: for "a : b c" with c
          // not nullable, b gets FIRST(c) and c gets FOLLOW(a).
          if (rest_nullable) Merge(follow_[p.left], &rest);
          changed |= Merge(rest, &follow_[p.right[i].symbol]);
        }
      }
    }
  }

  // ORs `from` into `to`; true when `to` changed.
  static bool Merge(const TerminalFlags& from, TerminalFlags* to) {
    bool changed = false;
    for (size_t i = 0; i < from.size(); ++i) {
      if (from[i] && !(*to)[i]) (*to)[i] = changed = true;
    }
    return changed;
  }

  // FIRST of p's right side from position `from` into `out`; true when
  // that part can derive the empty text.
  bool FirstOf(const Production& p, size_t from, TerminalFlags* out) const {
    for (size_t i = from; i < p.right.size(); ++i) {
      Merge(first_[p.right[i].symbol], out);
      if (!nullable_[p.right[i].symbol]) return false;
    }
    return true;
  }

  std::set<Item> Closure(const ItemSet& kernel) const {
    std::set<Item> items(kernel.begin(), kernel.end());
    std::deque<Item> work(kernel.begin(), kernel.end());
    while (!work.empty()) {
      Item item = work.front();
      work.pop_front();
      const Production& p = g_.productions[item.prod];
      if (item.dot >= static_cast<int>(p.right.size()) || g_.IsTerminal(p.right[item.dot].symbol)) continue;
      TerminalFlags lookaheads(terminals_, 0);
      // For the item a -> x . b c with lookahead t, the productions of b get FIRST(c) as
      // lookaheads, and t as well if c can be empty.
      if (FirstOf(p, item.dot + 1, &lookaheads)) lookaheads[item.la] = 1;
      for (int prod : prods_of_[p.right[item.dot].symbol]) {
        for (int b = 0; b < terminals_; ++b) {
          // Only newly inserted items are queued, so left recursion cannot keep the loop running.
          if (lookaheads[b] && items.insert(Item{prod, 0, b}).second) work.push_back(Item{prod, 0, b});
        }
      }
    }
    return items;
  }

  void AddActions(std::vector<Action> actions, Automaton* out) const {
    // Puts a shift ahead of reductions on the same symbol; the stable sort leaves competing
    // reductions in production order.
    std::stable_sort(actions.begin(), actions.end(), [](const Action& a, const Action& b) {
      if (a.symbol != b.symbol) return a.symbol < b.symbol;
      return a.type == ActionType::kShift && b.type != ActionType::kShift;
    });
    for (size_t i = 0; i < actions.size(); ++i) {
      // Neighbours are compared, so three actions on one symbol give two messages. All of them
      // stay in the output.
      if (i > 0 && actions[i].symbol == actions[i - 1].symbol) {
        out->conflicts.push_back("state " + std::to_string(actions[i].state) + " on " +
                                 g_.symbols[actions[i].symbol].name + ": " + Describe(actions[i - 1]) + " / " +
                                 Describe(actions[i]));
      }
      out->actions.push_back(actions[i]);
    }
  }

  std::string Describe(const Action& a) const {
    // The target is a state number for a shift, but a production number for accept and reduce.
    if (a.type == ActionType::kShift) return "shift to " + std::to_string(a.target);
    return std::string(a.type == ActionType::kAccept ? "accept by " : "reduce by ") + std::to_string(a.target) + " (" +
           g_.Expression(a.target) + ")";
  }

  // Counts kernels that differ once lookaheads are dropped, which is the number of states an
  // LALR(1) table would have. Items (2,1,a) and (2,1,b) both shrink to the pair (2,1), kept once.
  static int CountCores(const std::vector<ItemSet>& kernels) {
    std::set<std::vector<std::pair<int, int>>> cores;
    for (const ItemSet& kernel : kernels) {
      std::vector<std::pair<int, int>> core;
      for (const Item& item : kernel) {
        if (core.empty() || core.back() != std::make_pair(item.prod, item.dot)) core.emplace_back(item.prod, item.dot);
      }
      cores.insert(std::move(core));
    }
    return static_cast<int>(cores.size());
  }

  std::string Join(const TerminalFlags& flags) const {
    std::string out;
    for (int t = 0; t < terminals_; ++t) {
      if (!flags[t]) continue;
      if (!out.empty()) out += ",";
      out += g_.symbols[t].enum_def;
    }
    return out;
  }

  const Grammar& g_;
  int terminals_;
  std::vector<std::vector<int>> prods_of_;
  std::vector<TerminalFlags> first_, follow_;
  TerminalFlags nullable_;
};

}  // namespace

Automaton BuildAutomaton(const Grammar& grammar) { return Builder(grammar).Build(); }

}  // namespace lr_gen
