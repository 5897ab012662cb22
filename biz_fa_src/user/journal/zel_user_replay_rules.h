#pragma once
// The replay's rules for one journalled change of bills, shared by the
// replay in memory (zel_user_replay.cpp) and in place
// (zel_user_replay_in_place.cpp), each over its own store of bills. Both
// sit on the replay's hot path: the rules are a template, so each store's
// operations are inlined into them.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "biz_fa_src/user/journal/replayed_journals.h"
#include "md/accounting_db_def.h"
#include "md_model/md_def.h"
#include "tables/xml_table/table_change_callback.h"

namespace bill_replay {

// Bills are kept ascending by id.
inline bool ById(const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; }

// A deleted bill is only flagged while journals replay; the replay drops it
// before anything is written.
inline bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

// Applies one journalled change to `store`: code 0 adds the TB_BillRecord
// (Put: replacing a bill with the same id) and raises *highest_added to its
// id, 1 replaces the live bill with its id (Change: none or a deleted one
// is left as it is), 2 flags each bill a DelEntity of bills lists as
// deleted (Flag: an id without a bill is passed over). False for other
// codes and records.
template <class Store>
bool ApplyBillChange(int ins_code, const MdClassDef* type, const void* record, Store* store, int32_t* highest_added) {
  if (type == MdClassOf<TB_BillRecord>()) {
    TB_BillRecord bill;
    std::memcpy(&bill, record, sizeof(bill));
    if (ins_code == kTableChangeAdd) {
      store->Put(bill);
      *highest_added = std::max(*highest_added, bill.id);
      return true;
    }
    if (ins_code != kTableChangeModify) return false;
    store->Change(bill);
    return true;
  }
  if (type == MdClassOf<DelEntity>()) {
    const auto* deleted = static_cast<const DelEntity*>(record);
    if (deleted->et_type != kEntityBillRecord || ins_code != kTableChangeDelete) return false;
    for (int32_t id : deleted->vec_id) store->Flag(id);
    return true;
  }
  return false;
}

// A store that takes one journal's changes as its plan says
// (CPendingJudge::Plan), in the order they come: each Put, Change and Flag
// is the plan's next change, written under the id the plan gives, or passed
// over. Without a plan every change goes to the store as it is.
template <class Store>
class PlannedStore {
 public:
  PlannedStore(Store* store, const std::vector<PlannedChange>* plan, size_t* next)
      : store_(store), plan_(plan), next_(next) {}

  void Put(const TB_BillRecord& bill) {
    if (plan_ == nullptr) return store_->Put(bill);
    Write(bill);
  }
  void Change(const TB_BillRecord& bill) {
    if (plan_ == nullptr) return store_->Change(bill);
    Write(bill);
  }
  void Flag(int32_t id) {
    if (plan_ == nullptr) return store_->Flag(id);
    const PlannedChange* planned = Next();
    if (planned != nullptr && planned->kind == PlannedChange::kDelete) store_->Flag(planned->id);
  }

 private:
  const PlannedChange* Next() {
    // More changes than were planned: the journal changed since (never while
    // the set is held); the caller finds *next_ past the plan.
    if (*next_ >= plan_->size()) {
      ++*next_;
      return nullptr;
    }
    return &(*plan_)[(*next_)++];
  }
  void Write(const TB_BillRecord& bill) {
    const PlannedChange* planned = Next();
    if (planned == nullptr || planned->kind != PlannedChange::kPut) return;
    TB_BillRecord put = bill;
    put.id = planned->id;
    store_->Put(put);
  }

  Store* store_;
  const std::vector<PlannedChange>* plan_;
  size_t* next_;
};

// The plan of the journal at `index` of `plan` (null: none).
inline const std::vector<PlannedChange>* PlanOf(const ReplayPlan* plan, size_t index) {
  return plan != nullptr && index < plan->changes.size() ? &plan->changes[index] : nullptr;
}

}  // namespace bill_replay
