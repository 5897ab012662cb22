#pragma once
// For the model test of the bills: the random story of one seed. It draws
// the kind of each step and plans the changes of each session from the
// bills a session would see; the test carries them out (and draws the rest
// of a step's details from the same generator, so one seed is one story).
//
// ZEL_MODEL_LEAVE_OUT (a comma-separated list of step names, and
// "delete-newest", which also leaves out deleting every bill) keeps kinds of
// steps out of the stories, to see what else fails while one fault is known.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "biz_fa_src/testing/bill_model.h"

namespace zel_test {

enum class StepKind {
  kSession,          // a login, some changes (or none), log-out
  kBulkSession,      // a login, many additions and some changes, log-out
  kKilledSession,    // a session run by another process, killed at a file call
  kFailingSession,   // a session whose write call fails once (login or changes)
  kTakeCopy,         // the set folder copied while the program is closed
  kRestoreWhole,     // a copy put back in the set folder's place
  kRestoreMerge,     // a copy's files copied over the set folder
  kRestoreBillFile,  // a copy's bill file put back alone, the journals of history/ copied back
  kTakeBack,         // a set-aside journal renamed to its name
};

inline const char* StepName(StepKind kind) {
  switch (kind) {
    case StepKind::kSession: return "session";
    case StepKind::kBulkSession: return "bulk-session";
    case StepKind::kKilledSession: return "killed-session";
    case StepKind::kFailingSession: return "failing-session";
    case StepKind::kTakeCopy: return "take-copy";
    case StepKind::kRestoreWhole: return "restore-whole";
    case StepKind::kRestoreMerge: return "restore-merge";
    case StepKind::kRestoreBillFile: return "restore-bill-file";
    case StepKind::kTakeBack: return "take-back";
  }
  return "?";
}

// A change a session is to make. A change or deletion names its bill by id,
// or by the addition of the same session that made it (`added_by`, the
// index of that addition in the plan).
struct PlannedChange {
  BillChange::Kind kind = BillChange::kAdd;
  int32_t id = 0;
  int added_by = -1;
  double amount = 0;
  const char* why = "";  // "newest", "all", "again" ... for the story's log
};

class Story {
 public:
  explicit Story(uint32_t seed) : random_(seed) {
    const char* leave_out = std::getenv("ZEL_MODEL_LEAVE_OUT");
    std::istringstream names(leave_out != nullptr ? leave_out : "");
    for (std::string name; std::getline(names, name, ',');) left_out_.insert(name);
  }

  // A number in [0, n).
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  bool OneIn(int n) { return Below(n) == 0; }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(Below(static_cast<int>(from.size())))];
  }

  StepKind NextStep() {
    static const struct {
      StepKind kind;
      int weight;
    } kWeights[] = {
        {StepKind::kSession, 26},        {StepKind::kBulkSession, 4},     {StepKind::kKilledSession, 14},
        {StepKind::kFailingSession, 10}, {StepKind::kTakeCopy, 9},        {StepKind::kRestoreWhole, 4},
        {StepKind::kRestoreMerge, 7},    {StepKind::kRestoreBillFile, 7}, {StepKind::kTakeBack, 6},
    };
    int total = 0;
    for (const auto& entry : kWeights) total += Allowed(StepName(entry.kind)) ? entry.weight : 0;
    int draw = Below(total);
    for (const auto& entry : kWeights) {
      if (!Allowed(StepName(entry.kind))) continue;
      if (draw < entry.weight) return entry.kind;
      draw -= entry.weight;
    }
    return StepKind::kSession;
  }
  bool Allowed(const std::string& name) const { return left_out_.count(name) == 0; }

  // An amount no other change of the story gives, in whole cents, mostly an
  // expense.
  double NextAmount() {
    const double amount = (100 + 37 * ++amounts_) / 100.0;
    return OneIn(3) ? amount : -amount;
  }

  // The changes of an ordinary session over the live bills `live`: none at
  // times; else additions, changes (one bill twice, a bill added and changed
  // at once), deletions of a bill, of the newest one and of every one.
  std::vector<PlannedChange> PlanSession(const std::vector<int32_t>& live, int most = 8) {
    std::vector<PlannedChange> plan;
    if (OneIn(8)) return plan;
    Targets targets(live);
    const int count = 1 + Below(most);
    while (static_cast<int>(plan.size()) < count) {
      const int draw = Below(100);
      if (draw < 38 || targets.empty()) {
        Add(&plan, &targets);
      } else if (draw < 56) {
        Change(&plan, targets.Any(this), "");
      } else if (draw < 64) {
        const Target target = targets.Any(this);
        Change(&plan, target, "");
        Change(&plan, target, "again");
      } else if (draw < 72) {
        Change(&plan, Add(&plan, &targets), "just added");
      } else if (draw < 84) {
        Delete(&plan, &targets, targets.AnyButNewest(this, !Allowed("delete-newest")), "");
      } else if (draw < 96 || !Allowed("delete-newest")) {
        if (Allowed("delete-newest")) Delete(&plan, &targets, targets.Newest(), "newest");
      } else {
        while (!targets.empty()) Delete(&plan, &targets, targets.Newest(), "all");
      }
    }
    return plan;
  }

  // A long session: many additions, and changes of some of the live bills.
  std::vector<PlannedChange> PlanBulk(const std::vector<int32_t>& live) {
    std::vector<PlannedChange> plan;
    Targets targets(live);
    const int additions = 60 + Below(240);
    const int changes = std::min<int>(static_cast<int>(live.size()), 4 + Below(20));
    for (int i = 0; i < additions + changes; ++i) {
      if (Below(additions + changes) < changes && !targets.empty()) {
        Change(&plan, targets.Any(this), "");
      } else {
        Add(&plan, &targets);
      }
    }
    return plan;
  }

 private:
  // A bill a planned change names: a live one's id, or an addition of the plan.
  struct Target {
    int32_t id = 0;
    int added_by = -1;
  };
  // The bills a session sees as it goes, newest last.
  class Targets {
   public:
    explicit Targets(const std::vector<int32_t>& live) {
      for (int32_t id : live) list_.push_back(Target{id, -1});
      std::sort(list_.begin(), list_.end(), [](const Target& a, const Target& b) { return a.id < b.id; });
    }
    bool empty() const { return list_.empty(); }
    Target Any(Story* story) const { return story->Pick(list_); }
    Target Newest() const { return list_.back(); }
    // With `spare_newest`, never the newest (nothing when it is the only one).
    Target AnyButNewest(Story* story, bool spare_newest) const {
      if (!spare_newest) return Any(story);
      if (list_.size() < 2) return Target{};
      return list_[static_cast<size_t>(story->Below(static_cast<int>(list_.size()) - 1))];
    }
    void Push(const Target& target) { list_.push_back(target); }
    void Remove(const Target& target) {
      list_.erase(std::remove_if(list_.begin(), list_.end(),
                                 [&](const Target& t) { return t.id == target.id && t.added_by == target.added_by; }),
                  list_.end());
    }

   private:
    std::vector<Target> list_;
  };

  Target Add(std::vector<PlannedChange>* plan, Targets* targets) {
    PlannedChange add;
    add.kind = BillChange::kAdd;
    add.amount = NextAmount();
    plan->push_back(add);
    const Target target{0, static_cast<int>(plan->size()) - 1};
    targets->Push(target);
    return target;
  }
  void Change(std::vector<PlannedChange>* plan, const Target& target, const char* why) {
    PlannedChange change;
    change.kind = BillChange::kChange;
    change.id = target.id;
    change.added_by = target.added_by;
    change.amount = NextAmount();
    change.why = why;
    plan->push_back(change);
  }
  void Delete(std::vector<PlannedChange>* plan, Targets* targets, const Target& target, const char* why) {
    if (target.id == 0 && target.added_by < 0) {
      // Nothing to delete: the session adds a bill instead.
      Add(plan, targets);
      return;
    }
    PlannedChange gone;
    gone.kind = BillChange::kDelete;
    gone.id = target.id;
    gone.added_by = target.added_by;
    gone.why = why;
    plan->push_back(gone);
    targets->Remove(target);
  }

  std::mt19937 random_;
  std::set<std::string> left_out_;
  int64_t amounts_ = 0;
};

}  // namespace zel_test
