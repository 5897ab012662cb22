#include "biz_fa_src/user/zel_user_replay_in_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>

#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/bill_record_file.h"
#include "tables/table_change_callback.h"

namespace {

using tables::BillFileView;

bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

// The bills the journals touched, each in its latest state, over the file.
struct Overlay {
  const BillFileView* file;
  std::unordered_map<int32_t, TB_BillRecord> bills;
  int32_t highest_added = 0;  // the largest id an addition carried

  // The current state of bill `id`, or null when there is none.
  const TB_BillRecord* Current(int32_t id) const {
    if (auto found = bills.find(id); found != bills.end()) return &found->second;
    const int64_t at = file->IndexOf(id);
    return at < 0 ? nullptr : &file->row(static_cast<size_t>(at));
  }
};

// ReplayBillRecordAction's rules over the overlay: an addition replaces a
// bill with its id, a change applies to a live bill only, a deletion flags.
bool ApplyToOverlay(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* overlay = static_cast<Overlay*>(context);
  if (type == MdClassOf<TB_BillRecord>()) {
    TB_BillRecord bill;
    std::memcpy(&bill, record, sizeof(bill));
    if (ins_code == kTableChangeAdd) {
      overlay->bills[bill.id] = bill;
      overlay->highest_added = std::max(overlay->highest_added, bill.id);
      return true;
    }
    if (ins_code != kTableChangeModify) return false;
    const TB_BillRecord* current = overlay->Current(bill.id);
    if (current != nullptr && !IsDeleted(*current)) overlay->bills[bill.id] = bill;
    return true;
  }
  if (type == MdClassOf<DelEntity>()) {
    const auto* deleted = static_cast<const DelEntity*>(record);
    if (deleted->et_type != kEntityBillRecord || ins_code != kTableChangeDelete) return false;
    for (int32_t id : deleted->vec_id) {
      const TB_BillRecord* current = overlay->Current(id);
      if (current == nullptr) continue;
      TB_BillRecord flagged = *current;
      flagged.entity_flag |= FLAG_IS_DELETED;
      overlay->bills[id] = flagged;
    }
    return true;
  }
  return false;
}

// The writes that carry the overlay into the file in place: rows rewritten
// where they lie and rows appended after the last one.
struct InPlacePlan {
  std::vector<tables::BillRowRewrite> rewrites;
  std::vector<TB_BillRecord> appends;  // ascending by id
  bool possible = true;
};

InPlacePlan PlanInPlace(const Overlay& overlay) {
  InPlacePlan plan;
  const BillFileView& file = *overlay.file;
  for (const auto& [id, bill] : overlay.bills) {
    const int64_t at = file.IndexOf(id);
    if (at >= 0) {
      // A bill of the file deleted would leave a hole: the file is rebuilt.
      if (IsDeleted(bill)) plan.possible = false;
      if (std::memcmp(&file.row(static_cast<size_t>(at)), &bill, sizeof(bill)) != 0) {
        plan.rewrites.emplace_back(static_cast<size_t>(at), bill);
      }
    } else if (!IsDeleted(bill)) {
      if (id <= file.LastId()) plan.possible = false;  // would go between rows
      plan.appends.push_back(bill);
    }
  }
  std::sort(plan.rewrites.begin(), plan.rewrites.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(plan.appends.begin(), plan.appends.end(),
            [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; });
  return plan;
}

// The whole result: the file's bills with the overlay applied, deleted
// ones dropped, ascending by id.
void MergeOverlay(const BillFileView& file, const Overlay& overlay, std::vector<TB_BillRecord>* bills) {
  bills->clear();
  bills->reserve(file.count() + overlay.bills.size());
  for (size_t at = 0; at < file.count(); ++at) {
    if (overlay.bills.find(file.row(at).id) == overlay.bills.end()) bills->push_back(file.row(at));
  }
  for (const auto& [id, bill] : overlay.bills) {
    if (!IsDeleted(bill)) bills->push_back(bill);
  }
  std::sort(bills->begin(), bills->end(), [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; });
}

}  // namespace

bool ReplayPendingJournal(CHalcorRoot* root, const std::string& path, ActionReplayCallback callback, void* context,
                          int32_t* lost_lines) {
  CVexoActionSegment journal(root, path.c_str());
  journal.TrimFile();  // a failed trim leaves zeros the replay stops at anyway
  const bool read = journal.Replay(callback, context);
  *lost_lines += journal.SkippedLines() + journal.SkippedHoles();  // a hole counts as one line
  if (read) return true;
  // The replay answers false for an empty journal too (a trimmed one that
  // held only the writer's zeros): only that one holds nothing to lose.
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) != 0) return errno == ENOENT;
  return info.st_size == 0;
}

InPlaceReplayResult ReplayJournalsInPlace(CHalcorRoot* root, const std::string& bill_path,
                                          const std::vector<std::string>& journals, int32_t* lost_lines,
                                          std::vector<TB_BillRecord>* bills, int32_t* highest_added) {
  BillFileView file;
  if (!file.Open(bill_path) || !file.IsReplayFile()) return InPlaceReplayResult::kNotApplied;
  Overlay overlay{&file, {}, 0};
  for (const std::string& path : journals) {
    if (!ReplayPendingJournal(root, path, &ApplyToOverlay, &overlay, lost_lines)) {
      return InPlaceReplayResult::kReadFailed;
    }
  }
  *highest_added = std::max(*highest_added, overlay.highest_added);
  const InPlacePlan plan = PlanInPlace(overlay);
  if (plan.possible && tables::WriteBillRowsInPlace(bill_path, file, plan.rewrites, plan.appends)) {
    return InPlaceReplayResult::kDone;
  }
  MergeOverlay(file, overlay, bills);
  return plan.possible ? InPlaceReplayResult::kWriteFailed : InPlaceReplayResult::kRebuilt;
}
