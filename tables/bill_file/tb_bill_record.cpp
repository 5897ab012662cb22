/*
 * Loads the bills of chosen projects, keeps them sorted by id and carries out additions, changes
 * and deletions on them. A change runs in a fixed order: the tests that may refuse it, the
 * callback that records it, the checkers, then the vector and the kept changes. Lookups are binary
 * searches, so the id order has to survive each step. Open merges the file's rows with those
 * already loaded and lays the kept changes on top, because the file may not hold them yet. Changes
 * other than Add also drop the cached sums and selections.
 */
#include "tables/bill_file/tb_bill_record.h"

#include <algorithm>

#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/next_id.h"

namespace {

bool IdLess(const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; }

}  // namespace

CTBBillRecord::CTBBillRecord(TableChangeCallback callback) : callback_(callback) {}

CTBBillRecord::~CTBBillRecord() = default;

int32_t CTBBillRecord::AddChecker(BillRecordChecker checker, void* context) {
  checkers_.push_back({checker, context});
  return kTableOk;
}

bool CTBBillRecord::Open(const std::string& path, std::vector<int32_t>* projects) {
  // The order matters beyond the load: LayKeptChangesOver searches this same vector by bisection.
  std::sort(projects->begin(), projects->end());
  path_ = path;
  ForgetDerived();
  const size_t loaded = records_.size();
  int32_t file_largest = 0;
  if (!tables::LoadBillRecordFile(path, *projects, &records_, &file_largest)) return false;
  largest_id_ = std::max(largest_id_, file_largest);
  if (memory_ != nullptr) memory_->RaiseIdFloor(file_largest);
  // Bills loaded before stay first; merging keeps the whole table in id order.
  std::inplace_merge(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(loaded), records_.end(), IdLess);
  // Kept changes belong to one file. They have to go before the overlay below, or bills of the
  // former file would be laid over this one.
  if (path != kept_path_) {
    kept_path_ = path;
    kept_changes_.clear();
  }
  LayKeptChangesOver(*projects);
  return true;
}

// Brings the loaded rows to the newest state of their bills. Say a kept change moved bill 7 from
// project 3 to 5 while the file still has it under 3: opening project 3 loads the old row and
// erases it here, opening project 5 loads none and inserts it.
void CTBBillRecord::LayKeptChangesOver(const std::vector<int32_t>& projects) {
  for (const auto& [id, change] : kept_changes_) {
    largest_id_ = std::max(largest_id_, id);
    auto at = std::lower_bound(records_.begin(), records_.end(), change, IdLess);
    const bool loaded = at != records_.end() && at->id == id;
    const bool shown = (change.entity_flag & FLAG_IS_DELETED) == 0 &&
                       std::binary_search(projects.begin(), projects.end(), change.project);
    if (shown && loaded) {
      *at = change;
    } else if (shown) {
      // The lower bound is the slot that keeps ascending order, so later searches still work.
      records_.insert(at, change);
    } else if (loaded) {
      records_.erase(at);
    }
  }
}

void CTBBillRecord::KeepChange(const TB_BillRecord& record) { kept_changes_[record.id] = record; }

// Since the bills come in ascending, the end is the right hint and each insertion is cheap.
// Records already loaded stay as they are; the overlay happens at the next Open.
void CTBBillRecord::KeepUnwrittenBills(const std::string& path, const std::vector<TB_BillRecord>& bills) {
  kept_path_ = path;
  kept_changes_.clear();
  for (const TB_BillRecord& bill : bills) kept_changes_.emplace_hint(kept_changes_.end(), bill.id, bill);
}

// The kept changes, their path and the largest id stay, so a reopened book shows this login's
// changes and new ids still go above the old ones.
bool CTBBillRecord::Close() {
  records_.clear();
  last_day_filter_ = QuickSummaryFilter();
  last_day_table_.clear();
  ForgetDerived();
  return true;
}

// Every change is journalled before the checkers book it on the accounts:
// a process killed in between leaves the totals behind the bills, never
// ahead of them. A change whose journal line was not written is not made.
int32_t CTBBillRecord::Add(TB_BillRecord* record) {
  if (const int32_t refused = PassGate(*record); refused != kTableOk) return refused;
  if (!records_.empty()) largest_id_ = std::max(largest_id_, records_.back().id);
  const int32_t id = NewId();
  if (id == 0) return kTableBadParam;
  // Set before the callback runs, so that the recorded row carries its id. The caller's record
  // keeps the id even when the callback refuses.
  record->id = id;
  // An id whose change was refused is not given again: the journal may
  // hold the line all the same.
  if (!Tell(kTableChangeAdd, MdClassOf<TB_BillRecord>(), record)) return kTableFileError;
  largest_id_ = std::max(largest_id_, id);
  RunCheckers(kTableChangeAdd, record, nullptr);
  records_.push_back(*record);
  KeepChange(*record);
  return kTableOk;
}

int32_t CTBBillRecord::NewId() {
  if (memory_ == nullptr) return tables::IdAfter(largest_id_);
  // Raised on each call, as this table may have seen larger ids than the memory has, for instance
  // in kept changes.
  memory_->RaiseIdFloor(largest_id_);
  return memory_->NextBillId();
}

int32_t CTBBillRecord::Modify(const TB_BillRecord& record) {
  const int64_t at = IndexOf(record.id);
  if (at < 0) return kTableNotFound;
  TB_BillRecord& stored = records_[static_cast<size_t>(at)];
  // The flag is read from the stored record, not the new one, so a change cannot lift its own ban.
  if ((stored.entity_flag & FLAG_FORBID_UPDATE) != 0) return kTableForbidden;
  if (const int32_t refused = PassGate(record); refused != kTableOk) return refused;
  if (!Tell(kTableChangeModify, MdClassOf<TB_BillRecord>(), &record)) return kTableFileError;
  // The checkers need the old values beside the new ones, so this has to come before the
  // assignment.
  RunCheckers(kTableChangeModify, &stored, &record);
  stored = record;
  KeepChange(record);
  ForgetDerived();
  return kTableOk;
}

int32_t CTBBillRecord::Delete(int32_t id) {
  const int64_t at = IndexOf(id);
  if (at < 0) return kTableNotFound;
  const TB_BillRecord* stored = &records_[static_cast<size_t>(at)];
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return kTableForbidden;
  if (!TellDeleted({id})) return kTableFileError;
  RunCheckers(kTableChangeDelete, stored, stored + 1);
  // Copied before the erase, which moves the following records down over the place the pointer
  // refers to.
  TB_BillRecord deleted = *stored;
  deleted.entity_flag |= FLAG_IS_DELETED;
  KeepChange(deleted);
  records_.erase(records_.begin() + at);
  ForgetDerived();
  return kTableOk;
}

int32_t CTBBillRecord::DeleteMany(const std::vector<int32_t>& ids) {
  std::vector<int32_t> wanted(ids);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<TB_BillRecord> removed;
  std::vector<int32_t> removed_ids;
  // Marks positions instead of erasing at once: the indexes found in this loop stay valid only
  // while the vector is unchanged.
  std::vector<bool> drop(records_.size(), false);
  for (const int32_t id : wanted) {
    const int64_t at = IndexOf(id);
    if (at < 0 || (records_[static_cast<size_t>(at)].entity_flag & FLAG_FORBID_DELETE) != 0) continue;
    drop[static_cast<size_t>(at)] = true;
    removed.push_back(records_[static_cast<size_t>(at)]);
    removed_ids.push_back(id);
  }
  // The callback is told even of an empty list, but its refusal counts only when there is
  // something to remove.
  if (!TellDeleted(removed_ids) && !removed.empty()) return kTableFileError;
  RunCheckers(kTableChangeDelete, removed.data(), removed.data() + removed.size());
  for (TB_BillRecord deleted : removed) {
    deleted.entity_flag |= FLAG_IS_DELETED;
    KeepChange(deleted);
  }
  // Closes the gaps in one pass that keeps the order. With five records and positions 1 and 3
  // dropped, 0, 2 and 4 move to 0, 1 and 2, and the size becomes 3.
  size_t kept = 0;
  for (size_t i = 0; i < records_.size(); ++i) {
    if (!drop[i]) records_[kept++] = records_[i];
  }
  records_.resize(kept);
  ForgetDerived();
  return removed.empty() ? kTableNotFound : kTableOk;
}

int32_t CTBBillRecord::PassGate(const TB_BillRecord& record) const {
  return gate_.fn != nullptr ? gate_.fn(gate_.context, record) : kTableOk;
}

void CTBBillRecord::RunCheckers(int operation, const TB_BillRecord* a, const TB_BillRecord* b) const {
  for (const Checker& checker : checkers_) {
    if (!checker.fn(operation, checker.context, a, b)) break;
  }
}

bool CTBBillRecord::Tell(int operation, const MdClassDef* type, const void* record) const {
  return callback_ == nullptr || callback_(operation, type, record);
}

bool CTBBillRecord::TellDeleted(const std::vector<int32_t>& ids) const {
  if (callback_ == nullptr) return true;
  DelEntity deleted;
  deleted.et_type = kEntityBillRecord;
  deleted.vec_id = ids;
  return callback_(kTableChangeDelete, MdClassOf<DelEntity>(), &deleted);
}

int64_t CTBBillRecord::IndexOf(int32_t id) const {
  // The lower bound lands on the first of equal ids, or on the next larger id when there is none,
  // hence the second test.
  auto at = std::lower_bound(records_.begin(), records_.end(), id,
                             [](const TB_BillRecord& record, int32_t key) { return record.id < key; });
  if (at == records_.end() || at->id != id) return -1;
  return at - records_.begin();
}
