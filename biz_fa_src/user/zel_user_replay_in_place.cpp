#include "biz_fa_src/user/zel_user_replay_in_place.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/table_change_callback.h"

namespace {

constexpr size_t kRowSize = sizeof(TB_BillRecord);

bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

// The bill file mapped read-only, with its rows found by id.
class BillFileView {
 public:
  ~BillFileView() {
    if (rows_ != nullptr) platform::Sys().munmap(const_cast<TB_BillRecord*>(rows_), count_ * kRowSize);
  }
  // Maps the file at `path`; false when it is missing, cannot be mapped or
  // is not a replay's file (whole rows, ids strictly ascending, none deleted).
  bool Open(const std::string& path) {
    const platform::SysCalls& sys = platform::Sys();
    const int fd = sys.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    struct stat info {};
    bool mapped = sys.fstat(fd, &info) == 0 && info.st_size >= 0 && info.st_size % kRowSize == 0;
    count_ = mapped ? static_cast<size_t>(info.st_size) / kRowSize : 0;
    if (mapped && count_ > 0) {
      void* view = sys.mmap(nullptr, count_ * kRowSize, PROT_READ, MAP_SHARED | MAP_POPULATE, fd, 0);
      mapped = view != MAP_FAILED;
      rows_ = mapped ? static_cast<const TB_BillRecord*>(view) : nullptr;
    }
    sys.close(fd);
    if (!mapped) count_ = 0;
    return mapped && IsReplayFile();
  }
  size_t count() const { return count_; }
  const TB_BillRecord& row(size_t at) const { return rows_[at]; }
  int64_t LastId() const { return count_ == 0 ? INT64_MIN : rows_[count_ - 1].id; }
  // The row of `id`, or -1.
  int64_t IndexOf(int32_t id) const {
    if (id > LastId()) return -1;  // most of a replay's bills are new
    size_t low = 0;
    size_t high = count_;
    while (low < high) {
      const size_t middle = low + (high - low) / 2;
      if (rows_[middle].id < id) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low < count_ && rows_[low].id == id ? static_cast<int64_t>(low) : -1;
  }

 private:
  bool IsReplayFile() const {
    for (size_t at = 0; at < count_; ++at) {
      if (IsDeleted(rows_[at]) || (at > 0 && rows_[at - 1].id >= rows_[at].id)) return false;
    }
    return true;
  }

  const TB_BillRecord* rows_ = nullptr;
  size_t count_ = 0;
};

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
    std::memcpy(&bill, record, kRowSize);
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
  std::vector<std::pair<size_t, TB_BillRecord>> rewrites;  // row index, new bill
  std::vector<TB_BillRecord> appends;                      // ascending by id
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
      if (std::memcmp(&file.row(static_cast<size_t>(at)), &bill, kRowSize) != 0) {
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

bool WriteAll(int fd, const void* bytes, size_t count, off_t offset) {
  const char* from = static_cast<const char*>(bytes);
  while (count > 0) {
    const ssize_t written = platform::Sys().pwrite(fd, from, count, offset);
    if (written <= 0) return false;
    from += written;
    count -= static_cast<size_t>(written);
    offset += written;
  }
  return true;
}

// Puts the rows the plan overwrote back and cuts what it appended, so a
// failed write leaves the file as it was; false when that failed too (the
// next replay of the same journals still completes the file).
bool UndoPlan(int fd, const std::vector<std::pair<size_t, TB_BillRecord>>& originals, size_t rows) {
  bool undone = platform::Sys().ftruncate(fd, static_cast<off_t>(rows * kRowSize)) == 0;
  for (const auto& [at, bill] : originals) {
    undone = WriteAll(fd, &bill, kRowSize, static_cast<off_t>(at * kRowSize)) && undone;
  }
  return platform::Sys().fsync(fd) == 0 && undone;
}

// The plan's rows written, the file synced once. A write that fails (a
// full disk fails the appended rows first) is undone.
bool WritePlan(const std::string& path, const BillFileView& file, const InPlacePlan& plan) {
  if (plan.rewrites.empty() && plan.appends.empty()) return true;
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  // The view follows the file, so the rows to put back are copied first.
  std::vector<std::pair<size_t, TB_BillRecord>> originals;
  originals.reserve(plan.rewrites.size());
  for (const auto& rewrite : plan.rewrites) originals.emplace_back(rewrite.first, file.row(rewrite.first));
  bool written = true;
  for (const auto& [at, bill] : plan.rewrites) {
    written = written && WriteAll(fd, &bill, kRowSize, static_cast<off_t>(at * kRowSize));
  }
  written = written && (plan.appends.empty() || WriteAll(fd, plan.appends.data(), plan.appends.size() * kRowSize,
                                                         static_cast<off_t>(file.count() * kRowSize)));
  written = written && sys.fsync(fd) == 0;
  if (!written) UndoPlan(fd, originals, file.count());
  return sys.close(fd) == 0 && written;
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

InPlaceReplayResult ReplayJournalsInPlace(CHalcorRoot* root, const std::string& bill_path,
                                          const std::vector<std::string>& journals, int32_t* lost_lines,
                                          std::vector<TB_BillRecord>* bills, int32_t* highest_added) {
  BillFileView file;
  if (!file.Open(bill_path)) return InPlaceReplayResult::kNotApplied;
  Overlay overlay{&file, {}, 0};
  for (const std::string& path : journals) {
    CVexoActionSegment journal(root, path.c_str());
    journal.TrimFile();
    journal.Replay(&ApplyToOverlay, &overlay);
    *lost_lines += journal.SkippedLines() + journal.SkippedHoles();  // a hole counts as one line
  }
  *highest_added = std::max(*highest_added, overlay.highest_added);
  const InPlacePlan plan = PlanInPlace(overlay);
  if (plan.possible && WritePlan(bill_path, file, plan)) return InPlaceReplayResult::kDone;
  MergeOverlay(file, overlay, bills);
  return plan.possible ? InPlaceReplayResult::kWriteFailed : InPlaceReplayResult::kRebuilt;
}
