#include "tables/bill_file/bill_file_memory.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"

namespace tables {
namespace {

bool IsDeleted(const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; }

// Every field but the padding between them.
bool SameContent(const TB_BillRecord& a, const TB_BillRecord& b) {
  return a.id == b.id && a.day_idx == b.day_idx && a.project == b.project && a.person == b.person &&
         a.accounting_account == b.accounting_account && a.bill_type == b.bill_type &&
         std::memcmp(&a.money, &b.money, sizeof(a.money)) == 0 && a.color == b.color && a.t_time == b.t_time &&
         std::memcmp(a.comment, b.comment, sizeof(a.comment)) == 0 && a.entity_flag == b.entity_flag &&
         a.t_create == b.t_create && a.create_by == b.create_by && a.t_last_modify == b.t_last_modify &&
         a.last_modify_by == b.last_modify_by;
}

// The folder of the bill file's path; only '/' separates.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Adds the ids `ids` (ascending) to `ranges` (ascending and apart).
void AddIds(const std::vector<int32_t>& ids, std::vector<BillIdRange>* ranges) {
  std::vector<BillIdRange> all = *ranges;
  for (const int32_t id : ids) all.push_back({id, id});
  std::sort(all.begin(), all.end(), [](const BillIdRange& a, const BillIdRange& b) { return a.first < b.first; });
  ranges->clear();
  for (const BillIdRange& range : all) {
    if (!ranges->empty() && int64_t{range.first} <= int64_t{ranges->back().last} + 1) {
      ranges->back().last = std::max(ranges->back().last, range.last);
    } else {
      ranges->push_back(range);
    }
  }
}

// Takes the ids `ids` (any order) out of `ranges`.
void RemoveIds(std::vector<int32_t> ids, std::vector<BillIdRange>* ranges) {
  if (ranges->empty() || ids.empty()) return;
  std::sort(ids.begin(), ids.end());
  std::vector<BillIdRange> left;
  for (BillIdRange range : *ranges) {
    auto at = std::lower_bound(ids.begin(), ids.end(), range.first);
    int64_t next = range.first;
    for (; at != ids.end() && *at <= range.last; ++at) {
      if (*at > next) left.push_back({static_cast<int32_t>(next), *at - 1});
      next = int64_t{*at} + 1;
    }
    if (next <= range.last) left.push_back({static_cast<int32_t>(next), range.last});
  }
  *ranges = std::move(left);
}

// Whether the whole rows of `file` are a replay's: ids strictly ascending,
// none deleted (bytes after the last whole row aside).
bool RowsInReplayOrder(const BillFileView& file) {
  for (size_t at = 0; at < file.count(); ++at) {
    if (IsDeleted(file.row(at)) || (at > 0 && file.row(at - 1).id >= file.row(at).id)) return false;
  }
  return true;
}

}  // namespace

bool HeldBills::HeldOnce(int32_t id) const { return id <= high && !NeverHeld(id); }

bool HeldBills::NeverHeld(int32_t id) const {
  const auto after = std::upper_bound(never.begin(), never.end(), id,
                                      [](int32_t key, const BillIdRange& range) { return key < range.first; });
  return after != never.begin() && std::prev(after)->last >= id;
}

bool SameBill(const TB_BillRecord& a, const TB_BillRecord& b) {
  return a.t_create == b.t_create && a.create_by == b.create_by;
}

BillChangeIs JudgeBillChange(int code, const TB_BillRecord& bill, const TB_BillRecord* current, bool gone,
                             const HeldBills& held) {
  if (code == kTableChangeDelete) {
    if (current != nullptr) return BillChangeIs::kLacking;
    return gone || held.HeldOnce(bill.id) ? BillChangeIs::kDeletedSince : BillChangeIs::kHeld;
  }
  if (current != nullptr) {
    if (!SameBill(*current, bill)) return BillChangeIs::kAnotherBill;
    if (bill.t_last_modify > current->t_last_modify) return BillChangeIs::kLacking;
    // Two versions of one second came from builds that did not keep every
    // change later than the one before: the journal's is the later.
    if (bill.t_last_modify == current->t_last_modify && !SameContent(bill, *current)) return BillChangeIs::kLacking;
    return BillChangeIs::kHeld;
  }
  if (gone || held.HeldOnce(bill.id)) return BillChangeIs::kDeletedSince;
  return BillChangeIs::kLacking;
}

void CBillFileMemory::Load(const std::string& bill_path) {
  if (bill_path != bill_path_) given_ = 0;
  bill_path_ = bill_path;
  held_ = HeldBills();
  newest_retired_ = 0;
  has_record_ = ReadBillFileRecord(BillFileRecordPath(FolderOf(bill_path)), &record_);
  BillFileFingerprint now;
  const BillFileFingerprint& then = record_.file;
  of_file_ = has_record_ && FingerprintBillFile(bill_path, &now) && now.exists == then.exists &&
             now.size == then.size && now.last_id == then.last_id && now.last_modified == then.last_modified;
  describes_ = of_file_ && now == then;
  if (has_record_) RaiseIdFloor(std::max(record_.highest_given, record_.highest_bill_id));
}

const HeldBills& CBillFileMemory::LearnHeld(const BillFileView& file, std::vector<size_t>* damaged) {
  held_ = HeldBills();
  if (of_file_) {
    held_.high = record_.highest_bill_id;
    held_.never = record_.never_held;
    // A record is only written for a replay's file; one changed since may
    // be another.
    held_.rows_in_order = describes_ || RowsInReplayOrder(file);
    return held_;
  }
  if (has_record_) held_.never = record_.never_held;
  // An unsorted file, or one with deleted rows, came from an older build:
  // it tells nothing of what it held before.
  held_.rows_in_order = RowsInReplayOrder(file);
  if (!held_.rows_in_order) return held_;
  // Only a record that kept the ids given tells a row's id was never given.
  const bool knows_given = has_record_ && record_.highest_given > 0;
  for (size_t at = 0; at < file.count(); ++at) {
    const int32_t id = file.row(at).id;
    if (knows_given && id > given_) {
      if (damaged != nullptr) damaged->push_back(at);
    } else {
      held_.high = id;
    }
  }
  return held_;
}

void CBillFileMemory::RaiseIdFloor(int64_t id) {
  given_ = static_cast<int32_t>(std::clamp<int64_t>(id, given_, INT32_MAX));
}

int32_t CBillFileMemory::NextBillId() {
  if (given_ >= INT32_MAX) return 0;
  return ++given_;
}

bool CBillFileMemory::NoteReplayed(const std::vector<int32_t>& put, int64_t journal) {
  BillFileRecord next;
  const int32_t held_before = static_cast<int32_t>(std::clamp<int64_t>(held_.high, 0, INT32_MAX));
  next.highest_bill_id = held_before;
  for (const int32_t id : put) next.highest_bill_id = std::max(next.highest_bill_id, id);
  next.highest_exact = of_file_ && record_.highest_exact;
  next.never_held = held_.never;
  // The ids the replay passed over on its way up were given elsewhere (a
  // journal set aside, a copy put back over newer files): never held here.
  if (next.highest_bill_id > held_before) {
    next.never_held.push_back({held_before + 1, next.highest_bill_id});
    AddIds({}, &next.never_held);
  }
  RemoveIds(put, &next.never_held);
  next.last_journal = std::max(has_record_ ? record_.last_journal : 0, journal);
  next.not_journals = record_.not_journals;
  return Write(std::move(next));
}

bool CBillFileMemory::NoteSetAside(const std::vector<int32_t>& added, int64_t journal) {
  BillFileRecord next = record_;
  if (!describes_ && !FromRows(&next)) return false;
  AddIds(added, &next.never_held);
  next.last_journal = std::max(next.last_journal, journal);
  held_.never = next.never_held;
  return Write(std::move(next));
}

bool CBillFileMemory::NoteFile() {
  if (describes_ && newest_retired_ <= record_.last_journal) return true;
  BillFileRecord next = record_;
  return (describes_ || FromRows(&next)) && Write(std::move(next));
}

bool CBillFileMemory::NoteNotJournals(const std::vector<NamedNotJournal>& present) {
  if (describes_ && present == record_.not_journals) return true;
  BillFileRecord next = record_;
  if (!describes_ && !FromRows(&next)) return false;
  next.not_journals = present;
  return Write(std::move(next));
}

bool CBillFileMemory::FromRows(BillFileRecord* record) const {
  BillFileView file;
  if (!file.Open(bill_path_) && errno != ENOENT) return false;
  if (!file.IsReplayFile()) return false;
  // What the record knows holds for a file of its size and last row.
  if (of_file_) {
    *record = record_;
    return true;
  }
  *record = BillFileRecord();
  record->highest_bill_id = static_cast<int32_t>(std::max<int64_t>(file.count() > 0 ? file.LastId() : 0, 0));
  if (has_record_) {
    record->never_held = record_.never_held;
    record->last_journal = record_.last_journal;
    record->not_journals = record_.not_journals;
  }
  return true;
}

bool CBillFileMemory::Write(BillFileRecord record) {
  record.highest_given = std::max(given_, record.highest_bill_id);
  record.last_journal = std::max(record.last_journal, newest_retired_);
  record.knows_last_journal = true;
  if (!FingerprintBillFile(bill_path_, &record.file)) return false;
  if (!WriteBillFileRecord(BillFileRecordPath(FolderOf(bill_path_)), record)) return false;
  record_ = std::move(record);
  has_record_ = true;
  of_file_ = true;
  describes_ = true;
  return true;
}

}  // namespace tables
