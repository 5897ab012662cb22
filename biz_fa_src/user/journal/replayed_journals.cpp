#include "biz_fa_src/user/journal/replayed_journals.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/files/file_data.h"
#include "biz_fa_src/user/journal/journal_bill_changes.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_file_record.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

// The bills a change is judged against: the file's rows, under what the
// journals judged for replay so far change (accepted) and what the journal
// being judged changed before this change (local). A deleted bill is held
// as nullopt.
class JudgedBills {
 public:
  explicit JudgedBills(const tables::BillFileView* file) : file_(file) {}

  // The live bill with `id`, or null.
  const TB_BillRecord* Find(int32_t id) const {
    for (const auto* layer : {&local_, &accepted_}) {
      const auto found = layer->find(id);
      if (found != layer->end()) return found->second ? &*found->second : nullptr;
    }
    const int64_t at = file_ != nullptr ? file_->IndexOf(id) : -1;
    return at >= 0 ? &file_->row(static_cast<size_t>(at)) : nullptr;
  }

  // What replaying the change would leave (the replay's own rules: a change
  // of a bill that is not there is passed over).
  void Apply(const JournalBillChange& change) {
    const int32_t id = change.bill.id;
    if (change.code == kTableChangeAdd) {
      local_[id] = change.bill;
    } else if (change.code == kTableChangeModify) {
      if (Find(id) != nullptr) local_[id] = change.bill;
    } else if (Find(id) != nullptr) {
      local_[id] = std::nullopt;
    }
  }

  // The journal judged is replayed: its changes stay for the next.
  void Accept() {
    for (auto& [id, bill] : local_) accepted_[id] = std::move(bill);
    local_.clear();
  }
  // It is not (yet) replayed: the next is judged without it.
  void Drop() { local_.clear(); }

 private:
  using Layer = std::unordered_map<int32_t, std::optional<TB_BillRecord>>;
  const tables::BillFileView* file_;
  Layer accepted_;
  Layer local_;
};

constexpr int32_t kDeletion = INT32_MIN;  // as a version: the bill deleted

// What the pending journals do to each bill, by journal: a later journal's
// version of a bill, or its deletion, is the batch's own.
class BatchChanges {
 public:
  void Add(size_t journal, const JournalBillChange& change) {
    changes_[change.bill.id].emplace_back(journal,
                                          change.code == kTableChangeDelete ? kDeletion : change.bill.t_last_modify);
  }
  // Whether a journal after `journal` gives bill `id` version `version`
  // (kDeletion: deletes it).
  bool LaterGives(size_t journal, int32_t id, int32_t version) const {
    const auto found = changes_.find(id);
    if (found == changes_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(), [&](const std::pair<size_t, int32_t>& change) {
      return change.first > journal && change.second == version;
    });
  }

 private:
  std::unordered_map<int32_t, std::vector<std::pair<size_t, int32_t>>> changes_;
};

enum class ChangeIs { kHeld, kLater, kMissing, kMaybeDeleted, kUnknown };

// What the bill file tells of its bills beyond the rows it holds now.
struct FileKnows {
  int64_t highest_seen = 0;       // every bill id at or below it was in the file, or still is
  bool record_describes = false;  // its record is of this very file
  // Its record's highest id where that is exact, of this file or of
  // another version of it (a bill file put back alone): an addition above
  // it was never in either. -1 without one.
  int64_t exact_highest = -1;
};

// An addition or change of a bill, against `now` (null: not live).
ChangeIs ClassifyWrite(const JournalBillChange& change, const TB_BillRecord* now, const FileKnows& knows,
                       const BatchChanges& batch, size_t journal) {
  const TB_BillRecord& bill = change.bill;
  if (now != nullptr) {
    if (now->t_last_modify == bill.t_last_modify) return ChangeIs::kHeld;
    if (now->t_last_modify < bill.t_last_modify) return ChangeIs::kMissing;
    return batch.LaterGives(journal, bill.id, now->t_last_modify) ? ChangeIs::kHeld : ChangeIs::kLater;
  }
  if (batch.LaterGives(journal, bill.id, kDeletion)) return ChangeIs::kHeld;
  // Not live: deleted since, or never in the file.
  if (bill.id <= knows.highest_seen) return ChangeIs::kLater;
  if (change.code == kTableChangeModify) return ChangeIs::kUnknown;
  return knows.exact_highest >= 0 && bill.id > knows.exact_highest ? ChangeIs::kMissing : ChangeIs::kMaybeDeleted;
}

ChangeIs Classify(const JournalBillChange& change, const JudgedBills& bills, const FileKnows& knows,
                  const BatchChanges& batch, size_t journal) {
  const TB_BillRecord* now = bills.Find(change.bill.id);
  if (change.code != kTableChangeDelete) return ClassifyWrite(change, now, knows, batch, journal);
  if (now != nullptr) return ChangeIs::kMissing;
  return change.bill.id <= knows.highest_seen ? ChangeIs::kHeld : ChangeIs::kUnknown;
}

void Count(ChangeIs is, JournalJudgement* judged) {
  switch (is) {
    case ChangeIs::kHeld: ++judged->held; break;
    case ChangeIs::kLater: ++judged->later; break;
    case ChangeIs::kMissing: ++judged->missing; break;
    case ChangeIs::kMaybeDeleted: ++judged->maybe_deleted; break;
    case ChangeIs::kUnknown: ++judged->unknown; break;
  }
}

// Whether the history folder holds a file of the journal's bytes.
bool HistoryHoldsCopyOf(const std::string& history, const std::string& journal) {
  if (history.empty()) return false;
  std::vector<char> bytes;
  if (!base::LoadFileData(journal.c_str(), bytes) || bytes.empty()) return false;
  std::vector<std::string> retired;
  ListJournalFiles(history, &retired);
  std::vector<char> other;
  for (const std::string& path : retired) {
    struct stat info {};
    if (platform::Sys().stat_path(path.c_str(), &info) != 0 || static_cast<size_t>(info.st_size) != bytes.size()) {
      continue;
    }
    if (base::LoadFileData(path.c_str(), other) && other == bytes) return true;
  }
  return false;
}

// Whether the journal's number is above the last one the set gave out
// while the history holds one above it too: the set's files (its counter
// among them) were put back from a copy older than the history, and the
// journal was written after that copy. A counter of 0 was lost or never
// used, and tells nothing.
bool WrittenAfterTheSet(const JournalJudgeInput& input, const JournalJudgement& judged) {
  return input.has_counter && input.counter > 0 && input.highest_retired > input.counter &&
         judged.number > input.counter;
}

void Decide(const JournalJudgeInput& input, JournalJudgement* judged) {
  const size_t changes_it_makes = judged->later + judged->missing + judged->maybe_deleted;
  if (changes_it_makes == 0) return;  // replaying it changes nothing
  if (judged->missing + judged->maybe_deleted == 0) {
    judged->verdict = JournalVerdict::kAlreadyIn;
    return;
  }
  AskReason reason = AskReason::kNone;
  if (WrittenAfterTheSet(input, *judged)) {
    reason = AskReason::kAfterTheSet;
  } else if (judged->unknown > 0) {
    reason = AskReason::kUnknownBills;
  } else if (judged->later > 0) {
    reason = AskReason::kPartlyIn;
  } else if (judged->missing == 0 && HistoryHoldsCopyOf(input.history, judged->path)) {
    reason = AskReason::kMaybeDeleted;
  }
  if (reason == AskReason::kNone) return;
  judged->verdict = JournalVerdict::kAsk;
  judged->reason = reason;
}

// The bill file mapped for judging, and what it knows; false when it
// cannot be judged.
bool OpenJudgedFile(const JournalJudgeInput& input, tables::BillFileView* file, FileKnows* knows) {
  tables::BillFileFingerprint now;
  const tables::BillFileRecord* record = input.record;
  const bool described = record != nullptr && tables::FingerprintBillFile(input.bill_path, &now) && now == record->file;
  if (!file->Open(input.bill_path) && errno != ENOENT) return false;
  // A record is only written for a file a replay writes (ids ascending,
  // none deleted): the file it describes needs no pass over its rows.
  if (!described && (file->count() == 0 || !file->IsReplayFile())) return false;
  knows->record_describes = described;
  knows->highest_seen = file->count() > 0 ? file->LastId() : 0;
  if (described) knows->highest_seen = std::max<int64_t>(knows->highest_seen, record->highest_bill_id);
  // Of another file, an exact highest id still bounds what either held;
  // it says nothing of what this one deleted.
  if (record != nullptr && record->highest_exact) {
    knows->exact_highest = std::max<int64_t>(record->highest_bill_id, described ? 0 : knows->highest_seen);
  }
  return true;
}

}  // namespace

std::vector<JournalJudgement> JudgePendingJournals(CHalcorRoot* root, const JournalJudgeInput& input,
                                                   const std::vector<std::string>& pending) {
  std::vector<JournalJudgement> judged(pending.size());
  std::vector<JournalReading> readings(pending.size());
  BatchChanges batch;
  for (size_t at = 0; at < pending.size(); ++at) {
    judged[at].path = pending[at];
    if (!input.name_format.empty()) {
      (void)JournalActionNumber(input.name_format, input.folder, pending[at], &judged[at].number);
    }
    readings[at] = ReadJournalBillChanges(root, pending[at]);
    for (const JournalBillChange& change : readings[at].bills) batch.Add(at, change);
    const bool journal_name =
        judged[at].number >= 0 || IsJournalFileName(input.name_format, SetFileNameOf(pending[at]));
    if (!journal_name && readings[at].read && readings[at].changes == 0)
      judged[at].verdict = JournalVerdict::kNoJournal;
  }
  // Journals that change no bill leave the file as it is: it is not read.
  const bool bills_changed = std::any_of(readings.begin(), readings.end(),
                                         [](const JournalReading& reading) { return !reading.bills.empty(); });
  tables::BillFileView file;
  FileKnows knows;
  if (!bills_changed || !OpenJudgedFile(input, &file, &knows)) return judged;
  JudgedBills bills(&file);
  for (size_t at = 0; at < pending.size(); ++at) {
    JournalJudgement& journal = judged[at];
    if (journal.verdict == JournalVerdict::kNoJournal || !readings[at].read) continue;
    for (const JournalBillChange& change : readings[at].bills) {
      Count(Classify(change, bills, knows, batch, at), &journal);
      bills.Apply(change);
    }
    Decide(input, &journal);
    if (journal.verdict == JournalVerdict::kReplay) {
      bills.Accept();
    } else {
      bills.Drop();
    }
  }
  return judged;
}
