#include "biz_fa_src/user/journal/zel_user_replay_in_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "base/system/huge_pages.h"
#include "biz_fa_src/user/journal/zel_user_replay_rules.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_record_file.h"

namespace {

using bill_replay::ById;
using bill_replay::IsDeleted;
using tables::BillFileView;

// The bills the journals touched, each in its latest state, over the file.
// Each touched bill is held once, in one of two places.
class Overlay {
  const BillFileView* file_;
  std::vector<TB_BillRecord> after_;
  std::unordered_map<int32_t, TB_BillRecord> others_;

  // The overlay's bill `id`, or null.
  template <typename Self>
  static auto* Touched(Self& self, int32_t id) {
    decltype(&self.after_.front()) found = nullptr;
    if (!self.after_.empty() && id >= self.after_.front().id && id <= self.after_.back().id) {
      TB_BillRecord key{};
      key.id = id;
      const auto at = std::lower_bound(self.after_.begin(), self.after_.end(), key, ById);
      if (at->id == id) return &*at;
    }
    if (const auto at = self.others_.find(id); at != self.others_.end()) found = &at->second;
    return found;
  }

 public:
  explicit Overlay(const BillFileView* file) : file_(file) {}

  // Room for `count` bills after the file, in huge pages where the kernel
  // gives them: grown by doubling instead, the list of four million added
  // bills copies itself again and again and faults in every new 4 KiB page.
  // Only the room the bills fill becomes resident.
  void ReserveAfter(size_t count) {
    after_.reserve(count);
    base::AdviseHugePages(after_.data(), after_.capacity() * sizeof(TB_BillRecord));
  }

  const BillFileView& file() const { return *file_; }
  // Bills after the file's last one, ids strictly ascending: a journal's
  // additions, taken in order without a lookup each.
  const std::vector<TB_BillRecord>& after() const { return after_; }
  // Every other bill the journals touched.
  const std::unordered_map<int32_t, TB_BillRecord>& others() const { return others_; }

  // The current state of bill `id`, or null when there is none.
  const TB_BillRecord* Current(int32_t id) const {
    if (const TB_BillRecord* touched = Touched(*this, id)) return touched;
    const int64_t at = file_->IndexOf(id);
    return at < 0 ? nullptr : &file_->row(static_cast<size_t>(at));
  }

  // Makes `bill` the state of its id.
  void Put(const TB_BillRecord& bill) {
    if (TB_BillRecord* touched = Touched(*this, bill.id)) {
      *touched = bill;
    } else if (bill.id > file_->LastId() && (after_.empty() || bill.id > after_.back().id)) {
      after_.push_back(bill);
    } else {
      others_[bill.id] = bill;
    }
  }

  // Makes `bill` the state of its id where that is a live bill.
  void Change(const TB_BillRecord& bill) {
    const TB_BillRecord* current = Current(bill.id);
    if (current != nullptr && !IsDeleted(*current)) Put(bill);
  }

  // Flags bill `id` deleted, where there is one.
  void Flag(int32_t id) {
    const TB_BillRecord* current = Current(id);
    if (current == nullptr) return;
    TB_BillRecord flagged = *current;
    flagged.entity_flag |= FLAG_IS_DELETED;
    Put(flagged);
  }
};

struct OverlayReplay {
  Overlay overlay;
  int32_t highest_added = 0;                         // the largest id an addition carried
  const std::vector<PlannedChange>* plan = nullptr;  // of the journal replayed
  size_t planned = 0;
};

// The replay's rules over the overlay.
bool ApplyToOverlay(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* replay = static_cast<OverlayReplay*>(context);
  bill_replay::PlannedStore<Overlay> store(&replay->overlay, replay->plan, &replay->planned);
  return bill_replay::ApplyBillChange(ins_code, type, record, &store, &replay->highest_added);
}

// The fewest bytes a journal line adding a bill takes: the line is the
// Base64 of the change's XML, which names each of the bill's fields (more
// than 400 bytes before the encoding). A journal of `bytes` bytes adds at
// most bytes / kShortestBillLine bills.
constexpr uint64_t kShortestBillLine = 512;

// An upper bound of the bills the journals at `paths` add, from their sizes
// (a journal that cannot be sized counts none: its bills grow the list).
size_t BillsAddedAtMost(const std::vector<std::string>& paths) {
  uint64_t bytes = 0;
  for (const std::string& path : paths) {
    struct stat info {};
    if (platform::Sys().stat_path(path.c_str(), &info) == 0 && info.st_size > 0) {
      bytes += static_cast<uint64_t>(info.st_size);
    }
  }
  return static_cast<size_t>(bytes / kShortestBillLine);
}

// The writes that carry the overlay into the file in place: rows rewritten
// where they lie and rows appended after the last one.
struct InPlacePlan {
  std::vector<tables::BillRowRewrite> rewrites;
  // Ascending by id: `merged`, or the overlay's bills after the file when
  // they are all there is to append (not copied).
  const std::vector<TB_BillRecord>* appends = &merged;
  std::vector<TB_BillRecord> merged;
  bool possible = true;

  InPlacePlan() = default;
  InPlacePlan(const InPlacePlan&) = delete;
  InPlacePlan& operator=(const InPlacePlan&) = delete;
};

void PlanInPlace(const Overlay& overlay, InPlacePlan* out) {
  InPlacePlan& plan = *out;
  const BillFileView& file = overlay.file();
  for (const auto& [id, bill] : overlay.others()) {
    const int64_t at = file.IndexOf(id);
    if (at >= 0) {
      // A bill of the file deleted would leave a hole: the file is rebuilt.
      if (IsDeleted(bill)) plan.possible = false;
      if (std::memcmp(&file.row(static_cast<size_t>(at)), &bill, sizeof(bill)) != 0) {
        plan.rewrites.emplace_back(static_cast<size_t>(at), bill);
      }
    } else if (!IsDeleted(bill)) {
      if (id <= file.LastId()) plan.possible = false;  // would go between rows
      plan.merged.push_back(bill);
    }
  }
  std::sort(plan.rewrites.begin(), plan.rewrites.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const std::vector<TB_BillRecord>& after = overlay.after();
  if (plan.merged.empty() && std::none_of(after.begin(), after.end(), IsDeleted)) {
    plan.appends = &after;
    return;
  }
  std::sort(plan.merged.begin(), plan.merged.end(), ById);
  // The bills after the file come ascending already: merged in, not sorted.
  const size_t sorted = plan.merged.size();
  plan.merged.reserve(sorted + after.size());
  for (const TB_BillRecord& bill : after) {
    if (!IsDeleted(bill)) plan.merged.push_back(bill);
  }
  std::inplace_merge(plan.merged.begin(), plan.merged.begin() + static_cast<std::ptrdiff_t>(sorted), plan.merged.end(),
                     ById);
}

// The whole result: the file's bills with the overlay applied, deleted
// ones dropped, ascending by id.
void MergeOverlay(const Overlay& overlay, std::vector<TB_BillRecord>* bills) {
  const BillFileView& file = overlay.file();
  bills->clear();
  bills->reserve(file.count() + overlay.others().size() + overlay.after().size());
  // The bills after the file are never rows of it.
  for (size_t at = 0; at < file.count(); ++at) {
    if (overlay.others().find(file.row(at).id) == overlay.others().end()) bills->push_back(file.row(at));
  }
  for (const auto& [id, bill] : overlay.others()) {
    if (!IsDeleted(bill)) bills->push_back(bill);
  }
  for (const TB_BillRecord& bill : overlay.after()) {
    if (!IsDeleted(bill)) bills->push_back(bill);
  }
  std::sort(bills->begin(), bills->end(), ById);
}

}  // namespace

bool ReplayPendingJournal(CHalcorRoot* root, const std::string& path, ActionReplayCallback callback, void* context,
                          int32_t* lost_lines) {
  CVexoActionSegment journal(root, path.c_str());
  journal.TrimFile();  // a failed trim leaves zeros the replay stops at anyway
  const bool read = journal.Replay(callback, context);
  *lost_lines += journal.LostChanges();
  if (read) return true;
  // The replay answers false for an empty journal too (a trimmed one that
  // held only the writer's zeros): only that one holds nothing to lose.
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) != 0) return errno == ENOENT;
  return info.st_size == 0;
}

InPlaceReplayResult ReplayJournalsInPlace(CHalcorRoot* root, const std::string& bill_path,
                                          const std::vector<std::string>& journals, int32_t* lost_lines,
                                          std::vector<TB_BillRecord>* bills, int32_t* highest_added,
                                          std::string* unreadable,
                                          const std::function<void(const TB_BillRecord* bills, size_t count)>& replayed,
                                          const ReplayPlan* plan) {
  BillFileView file;
  // The plan's judgement passed over the rows already, or the file's
  // record vouched for them: a million rows are not walked again.
  const bool in_order = plan != nullptr && plan->file_in_replay_order;
  if (!file.Open(bill_path) || (!in_order && !file.IsReplayFile())) return InPlaceReplayResult::kNotApplied;
  OverlayReplay replay{Overlay(&file), 0};
  replay.overlay.ReserveAfter(BillsAddedAtMost(journals));
  for (size_t at = 0; at < journals.size(); ++at) {
    replay.plan = bill_replay::PlanOf(plan, at);
    replay.planned = 0;
    if (!ReplayPendingJournal(root, journals[at], &ApplyToOverlay, &replay, lost_lines) ||
        (replay.plan != nullptr && replay.planned != replay.plan->size())) {
      if (unreadable != nullptr) *unreadable = journals[at];
      return InPlaceReplayResult::kReadFailed;
    }
  }
  *highest_added = std::max(*highest_added, replay.highest_added);
  InPlacePlan writes;
  PlanInPlace(replay.overlay, &writes);
  if (writes.possible && tables::WriteBillRowsInPlace(bill_path, file, writes.rewrites, *writes.appends)) {
    // The view shows the rows rewritten; the appended ones lie past it.
    if (replayed && file.count() > 0) replayed(&file.row(0), file.count());
    if (replayed && !writes.appends->empty()) replayed(writes.appends->data(), writes.appends->size());
    return InPlaceReplayResult::kDone;
  }
  MergeOverlay(replay.overlay, bills);
  return writes.possible ? InPlaceReplayResult::kWriteFailed : InPlaceReplayResult::kRebuilt;
}
