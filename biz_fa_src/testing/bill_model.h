#pragma once
// For the model test of the bills: what a person may expect the set to
// hold, as a plain map of the bills every acknowledged change leaves (as
// LevelDB's ModelDB is for its randomized test). It keeps, beside the live
// bills, the story's number of the last change of every bill it ever held
// (a deleted one included), so that a journal taken back is applied change
// by change where the model lacks the change and holds nothing later of
// that bill; and the ids it must never see given to another bill.

#include <cstdint>
#include <map>
#include <vector>

namespace zel_test {

// One change of a bill as a session made it, numbered in the order of the
// whole story (`order`).
struct BillChange {
  enum Kind { kAdd, kChange, kDelete };
  Kind kind = kAdd;
  int64_t order = 0;
  int32_t id = 0;
  double amount = 0;  // for kAdd and kChange
};

class BillModel {
 public:
  using Bills = std::map<int32_t, double>;  // id to amount

  // An acknowledged change.
  void Apply(const BillChange& change) {
    if (change.kind == BillChange::kAdd) taken_[change.id] = Taken::kAcknowledged;
    State& state = bills_[change.id];
    state.order = change.order;
    state.live = change.kind != BillChange::kDelete;
    if (state.live) state.amount = change.amount;
  }

  // Whether a change of a bill the model does not hold (its addition gone
  // with a copy put back) brings the bill back, with the whole row the
  // change gives, when its journal is taken back: "applied where the file
  // lacks it and holds nothing later of that bill". False: passed over, as
  // a change of a bill that is not there is.
  static constexpr bool kChangeBringsBackAMissingBill = true;

  // A journal taken back, or replayed as the person chose: each of its
  // changes that the model lacks, holding nothing later of that bill, is
  // applied.
  void TakeBack(const std::vector<BillChange>& changes) {
    for (const BillChange& change : changes) {
      const auto found = bills_.find(change.id);
      if (found != bills_.end() && found->second.order >= change.order) continue;
      const bool missing = found == bills_.end() || !found->second.live;
      if (change.kind == BillChange::kChange && missing && !kChangeBringsBackAMissingBill) continue;
      Apply(change);
    }
  }

  // The ids `changes` name (added, changed or deleted) are never to be
  // given to another bill: they lie in a journal of the set folder.
  void KeepIdsOf(const std::vector<BillChange>& changes) {
    for (const BillChange& change : changes) taken_.emplace(change.id, Taken::kNamedByJournal);
  }

  // Whether `id` was given to a bill before, and how.
  enum class Taken { kNo, kAcknowledged, kNamedByJournal };
  Taken IdTaken(int32_t id) const {
    const auto found = taken_.find(id);
    return found == taken_.end() ? Taken::kNo : found->second;
  }

  Bills Live() const {
    Bills live;
    for (const auto& [id, state] : bills_) {
      if (state.live) live[id] = state.amount;
    }
    return live;
  }
  bool IsLive(int32_t id) const {
    const auto found = bills_.find(id);
    return found != bills_.end() && found->second.live;
  }
  // The live bills' income and expense, as the cash account should total them.
  void Totals(double* income, double* expense) const {
    *income = 0;
    *expense = 0;
    for (const auto& [id, state] : bills_) {
      if (state.live) (state.amount > 0 ? *income : *expense) += state.amount > 0 ? state.amount : -state.amount;
    }
  }

 private:
  struct State {
    double amount = 0;
    int64_t order = 0;  // of the last change, a deletion included
    bool live = false;
  };
  std::map<int32_t, State> bills_;
  std::map<int32_t, Taken> taken_;
};

}  // namespace zel_test
