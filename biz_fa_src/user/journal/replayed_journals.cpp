#include "biz_fa_src/user/journal/replayed_journals.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <utility>

#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

using Creation = std::pair<int32_t, int32_t>;  // t_create, create_by

Creation CreationOf(const TB_BillRecord& bill) { return {bill.t_create, bill.create_by}; }

// A bill under the id a journal gave it, and its creation.
using BillKey = std::tuple<int32_t, int32_t, int32_t>;

BillKey KeyOf(const TB_BillRecord& bill) { return {bill.id, bill.t_create, bill.create_by}; }

// Adds `sign` times what `bill` gives its account's income or expense.
void AddContribution(const TB_BillRecord& bill, double sign, std::map<int32_t, AccountSums>* sums) {
  AccountSums& account = (*sums)[bill.accounting_account];
  (bill.money > 0 ? account.income : account.expense) += sign * (bill.money > 0 ? bill.money : -bill.money);
}

int32_t LargestIdNamed(const JournalReading& reading) {
  int32_t largest = 0;
  for (const JournalBillChange& change : reading.bills) largest = std::max(largest, change.bill.id);
  return largest;
}

}  // namespace

// The bill file's live bills, looked up by id: in the mapped file where its
// rows are a replay's, else read and sorted.
class CPendingJudge::FileBills {
 public:
  // False when the file exists and cannot be read.
  bool Open(const std::string& path) {
    opened_ = view_.Open(path) || errno == ENOENT;
    return opened_;
  }
  bool opened() const { return opened_; }
  const tables::BillFileView& view() const { return view_; }
  // Where the rows are not a replay's, the live bills sorted.
  bool ReadSorted(const std::string& path) {
    sorted_ = true;
    return tables::ReadBillFile(path, &bills_);
  }

  const TB_BillRecord* Find(int32_t id) const {
    if (!sorted_) {
      const int64_t at = view_.IndexOf(id);
      return at >= 0 ? &view_.row(static_cast<size_t>(at)) : nullptr;
    }
    TB_BillRecord key{};
    key.id = id;
    const auto at = std::lower_bound(bills_.begin(), bills_.end(), key,
                                     [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; });
    return at != bills_.end() && at->id == id ? &*at : nullptr;
  }

 private:
  tables::BillFileView view_;
  bool opened_ = false;
  bool sorted_ = false;
  std::vector<TB_BillRecord> bills_;
};

// The bills as the journals planned so far leave them, over the file: the
// journals accepted, then the one being planned. A deleted id is nullopt.
struct CPendingJudge::State {
  using Layer = std::unordered_map<int32_t, std::optional<TB_BillRecord>>;
  Layer accepted;
  Layer local;
  // Additions kept under a new id: by the journal's id (within the journal
  // planned) and by the bill (for the journals after it).
  std::unordered_map<int32_t, int32_t> local_remap;
  std::map<BillKey, int32_t> remapped;
  std::map<BillKey, int32_t> local_remapped;

  // The bill with `id` now into *current (null: none), *gone when a change
  // planned deleted it.
  void Find(int32_t id, const FileBills& file, const TB_BillRecord** current, bool* gone) const {
    for (const Layer* layer : {&local, &accepted}) {
      const auto found = layer->find(id);
      if (found == layer->end()) continue;
      *current = found->second ? &*found->second : nullptr;
      *gone = !found->second;
      return;
    }
    *current = file.Find(id);
    *gone = false;
  }
  // Whether a journal planned before the one being planned deleted `id`
  // and none put it back since.
  bool DeletedBefore(int32_t id) const {
    if (local.count(id) != 0) return false;
    const auto found = accepted.find(id);
    return found != accepted.end() && !found->second;
  }
  std::optional<int32_t> Remapped(const TB_BillRecord& bill) const {
    for (const auto* map : {&local_remapped, &remapped}) {
      const auto found = map->find(KeyOf(bill));
      if (found != map->end()) return found->second;
    }
    return std::nullopt;
  }
  void Accept() {
    for (auto& [id, bill] : local) accepted[id] = std::move(bill);
    remapped.insert(local_remapped.begin(), local_remapped.end());
    Drop();
  }
  void Drop() {
    local.clear();
    local_remap.clear();
    local_remapped.clear();
  }
};

CPendingJudge::CPendingJudge(CHalcorRoot* root, JournalJudgeInput input)
    : root_(root), input_(std::move(input)), file_(std::make_unique<FileBills>()) {}

CPendingJudge::~CPendingJudge() = default;

std::vector<JournalJudgement>& CPendingJudge::Judge(const std::vector<std::string>& pending) {
  judged_.assign(pending.size(), JournalJudgement());
  readings_.assign(pending.size(), JournalReading());
  for (size_t at = 0; at < pending.size(); ++at) {
    JournalJudgement& judged = judged_[at];
    judged.path = pending[at];
    if (!input_.name_format.empty()) {
      (void)JournalActionNumber(input_.name_format, input_.folder, pending[at], &judged.number);
    }
    readings_[at] = ReadJournalBillChanges(root_, pending[at]);
    input_.memory->RaiseIdFloor(LargestIdNamed(readings_[at]));
    const bool journal_name = judged.number >= 0 || IsJournalFileName(input_.name_format, SetFileNameOf(pending[at]));
    if (!journal_name && readings_[at].read && readings_[at].changes == 0) judged.verdict = JournalVerdict::kNoJournal;
  }
  if (!file_->Open(input_.bill_path)) return judged_;
  held_ = input_.memory->LearnHeld(file_->view(), &damaged_);
  if (!held_.rows_in_order && !file_->ReadSorted(input_.bill_path)) return judged_;
  JudgeGaps();
  JudgeAboveTheCounter();
  JudgeMaybeDeleted();
  return judged_;
}

// A pending journal numbered above the newest the file took, while the
// history holds journals numbered between whose changes the file lacks:
// the set's files were put back from a copy older than the history.
void CPendingJudge::JudgeGaps() {
  const int64_t last = input_.memory->LastJournal();
  if (last <= 0 || input_.history.empty() || input_.name_format.empty()) return;
  std::set<int64_t> pending_numbers;
  int64_t newest = -1;
  for (const JournalJudgement& judged : judged_) {
    pending_numbers.insert(judged.number);
    newest = std::max(newest, judged.number);
  }
  if (newest <= last + 1) return;
  std::vector<std::string> retired;
  ListJournalFiles(input_.history, &retired);
  std::vector<std::pair<int64_t, std::string>> lacked;  // number, name
  for (const std::string& path : retired) {
    int64_t number = -1;
    if (!RetiredJournalActionNumber(input_.name_format, input_.folder, path, &number) || number <= last ||
        number >= newest || pending_numbers.count(number) != 0) {
      continue;
    }
    const JournalReading reading = ReadJournalBillChanges(root_, path);
    const bool lacks = std::any_of(reading.bills.begin(), reading.bills.end(), [&](const JournalBillChange& change) {
      return tables::JudgeBillChange(change.code, change.bill, file_->Find(change.bill.id), false, held_) ==
             tables::BillChangeIs::kLacking;
    });
    if (lacks) lacked.emplace_back(number, SetFileNameOf(path));
  }
  std::sort(lacked.begin(), lacked.end());
  for (JournalJudgement& judged : judged_) {
    if (judged.verdict != JournalVerdict::kReplay) continue;
    for (const auto& [number, name] : lacked) {
      if (number < judged.number) judged.lacking.push_back(name);
    }
    if (!judged.lacking.empty()) judged.verdict = JournalVerdict::kAfterTheSet;
  }
}

// A journal numbered above the set's counter was not numbered by these
// files: the counter records each number before its journal is written.
// Where the counter is older than the newest journal the bill file's record
// names (the settings file put back alone, or lost), it tells nothing; a
// record of an older build names none.
void CPendingJudge::JudgeAboveTheCounter() {
  int64_t recorded = 0;
  if (!input_.has_counter || input_.counter < 0 || !input_.memory->RecordedLastJournal(&recorded) ||
      recorded > input_.counter) {
    return;
  }
  for (JournalJudgement& judged : judged_) {
    if (judged.verdict == JournalVerdict::kReplay && judged.number > input_.counter) {
      judged.verdict = JournalVerdict::kAfterTheSet;
    }
  }
}

// Without a record of the file, an addition above its last row may be of a
// bill deleted since: where a journal of the history that is not pending
// deleted that id, the file cannot tell.
void CPendingJudge::JudgeMaybeDeleted() {
  if (input_.memory->Describes() || input_.history.empty()) return;
  std::set<int32_t> added;
  std::set<int32_t> deleted_pending;
  std::set<std::string> pending_names;
  for (size_t at = 0; at < judged_.size(); ++at) {
    pending_names.insert(SetFileNameOf(judged_[at].path));
    for (const JournalBillChange& change : readings_[at].bills) {
      const int32_t id = change.bill.id;
      if (change.code == kTableChangeDelete) deleted_pending.insert(id);
      if (change.code == kTableChangeAdd && !held_.HeldOnce(id) && file_->Find(id) == nullptr) added.insert(id);
    }
  }
  for (const int32_t id : deleted_pending) added.erase(id);
  if (added.empty()) return;
  std::vector<std::string> retired;
  ListJournalFiles(input_.history, &retired);
  std::map<int32_t, std::string> deleted_by;  // id, the journal's name
  for (const std::string& path : retired) {
    const std::string name = SetFileNameOf(path);
    if (pending_names.count(name) != 0) continue;
    // One numbered above the set's counter was written after the set's
    // files (a copy of them put back): what it deleted was not of them.
    int64_t number = -1;
    if (input_.has_counter && input_.counter >= 0 && !input_.name_format.empty() &&
        RetiredJournalActionNumber(input_.name_format, input_.folder, path, &number) && number > input_.counter) {
      continue;
    }
    for (const JournalBillChange& change : ReadJournalBillChanges(root_, path).bills) {
      if (change.code == kTableChangeDelete && added.count(change.bill.id) != 0)
        deleted_by.emplace(change.bill.id, name);
    }
  }
  if (deleted_by.empty()) return;
  for (size_t at = 0; at < judged_.size(); ++at) {
    JournalJudgement& judged = judged_[at];
    if (judged.verdict != JournalVerdict::kReplay) continue;
    for (const JournalBillChange& change : readings_[at].bills) {
      const auto found = deleted_by.find(change.bill.id);
      if (change.code != kTableChangeAdd || found == deleted_by.end()) continue;
      judged.maybe_deleted.push_back(found->first);
      if (std::find(judged.deleted_in.begin(), judged.deleted_in.end(), found->second) == judged.deleted_in.end()) {
        judged.deleted_in.push_back(found->second);
      }
    }
    if (!judged.maybe_deleted.empty()) judged.verdict = JournalVerdict::kMaybeDeleted;
  }
}

std::vector<int32_t> CPendingJudge::NeverHeldIds(size_t at) const {
  std::vector<int32_t> ids;
  for (const JournalBillChange& change : readings_[at].bills) {
    const int32_t id = change.bill.id;
    if (change.code == kTableChangeAdd && !held_.HeldOnce(id) && file_->Find(id) == nullptr) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

void CPendingJudge::ReadHistory() {
  if (history_read_) return;
  history_read_ = true;
  std::vector<std::string> retired;
  ListJournalFiles(input_.history, &retired);
  for (const std::string& path : retired) {
    for (const JournalBillChange& change : ReadJournalBillChanges(root_, path).bills) {
      if (change.code == kTableChangeAdd) history_ids_[change.bill.id].push_back(CreationOf(change.bill));
      if (change.code == kTableChangeDelete) history_deleted_.insert(change.bill.id);
    }
  }
}

bool CPendingJudge::HistoryDeleted(int32_t id) {
  ReadHistory();
  return history_deleted_.count(id) != 0;
}

bool CPendingJudge::HistoryGaveIdToAnother(const TB_BillRecord& bill) {
  if (input_.history.empty()) return false;
  ReadHistory();
  const auto found = history_ids_.find(bill.id);
  if (found == history_ids_.end()) return false;
  const std::vector<Creation>& given = found->second;
  return std::find(given.begin(), given.end(), CreationOf(bill)) == given.end();
}

PlannedChange CPendingJudge::PlanChange(const JournalBillChange& change, State* state, JournalJudgement* judged,
                                        std::optional<TB_BillRecord>* before) {
  TB_BillRecord bill = change.bill;
  if (const auto local = state->local_remap.find(bill.id); local != state->local_remap.end()) {
    bill.id = local->second;
  } else if (change.code == kTableChangeModify) {
    if (const std::optional<int32_t> id = state->Remapped(bill)) bill.id = *id;
  }
  const TB_BillRecord* current = nullptr;
  bool gone = false;
  state->Find(bill.id, *file_, &current, &gone);
  if (current != nullptr) *before = *current;
  tables::BillChangeIs is = tables::JudgeBillChange(change.code, bill, current, gone, held_);
  // Read from its rows, a file's id below its last row that no row holds
  // is taken for a bill deleted since; where no journal of the history
  // deleted it, the file never held it (its journal was set aside when the
  // file was copied).
  if (is == tables::BillChangeIs::kDeletedSince && !gone && change.code != kTableChangeDelete &&
      input_.memory->HeldFromRows() && !input_.history.empty() && !HistoryDeleted(bill.id)) {
    is = tables::BillChangeIs::kLacking;
  }
  // Journals are numbered in the order they were written: a bill an earlier
  // journal deleted and a later one changes was put back in between (a copy
  // of the set), and the later change is the person's last word on it.
  if (is == tables::BillChangeIs::kDeletedSince && change.code == kTableChangeModify && state->DeletedBefore(bill.id)) {
    is = tables::BillChangeIs::kLacking;
  }
  // An id given twice by an older build: the file held another bill under it.
  if (is == tables::BillChangeIs::kDeletedSince && change.code == kTableChangeAdd && !gone &&
      HistoryGaveIdToAnother(bill)) {
    is = tables::BillChangeIs::kLacking;
  }
  switch (is) {
    case tables::BillChangeIs::kLacking:
      if (change.code == kTableChangeDelete) {
        state->local[bill.id] = std::nullopt;
        return {PlannedChange::kDelete, bill.id};
      }
      state->local[bill.id] = bill;
      return {PlannedChange::kPut, bill.id};
    case tables::BillChangeIs::kHeld:
    case tables::BillChangeIs::kDeletedSince:
      // A deletion stays: an addition of that id after it comes too late.
      if (change.code == kTableChangeDelete) state->local[bill.id] = std::nullopt;
      return {PlannedChange::kPass, bill.id};
    case tables::BillChangeIs::kAnotherBill: break;
  }
  const int32_t fresh = change.code == kTableChangeAdd ? input_.memory->NextBillId() : 0;
  if (fresh == 0) {
    judged->other_bills.push_back(bill.id);
    return {PlannedChange::kPass, bill.id};
  }
  state->local_remap[change.bill.id] = fresh;
  state->local_remapped[KeyOf(change.bill)] = fresh;
  bill.id = fresh;
  state->local[fresh] = bill;
  ++judged->renumbered;
  before->reset();  // the new id's bill is new
  return {PlannedChange::kPut, fresh};
}

ReplayPlan CPendingJudge::Plan() {
  ReplayPlan plan;
  const bool planned = file_->opened();
  plan.file_in_replay_order = planned && held_.rows_in_order && file_->view().tail_size() == 0;
  State state;
  for (size_t at = 0; at < judged_.size(); ++at) {
    JournalJudgement& judged = judged_[at];
    if (judged.verdict != JournalVerdict::kReplay) continue;
    judged.other_bills.clear();
    judged.renumbered = 0;
    std::vector<PlannedChange> changes;
    std::map<int32_t, AccountSums> adds;  // what its changes add to the accounts
    if (planned) {
      changes.reserve(readings_[at].bills.size());
      for (const JournalBillChange& change : readings_[at].bills) {
        std::optional<TB_BillRecord> before;
        changes.push_back(PlanChange(change, &state, &judged, &before));
        const PlannedChange& made = changes.back();
        if (made.kind == PlannedChange::kPass) continue;
        // A bill the file never held, of a journal set aside before: it is
        // taken back.
        if (made.kind == PlannedChange::kPut && !before && held_.NeverHeld(made.id)) judged.brought_back = true;
        if (before) AddContribution(*before, -1, &adds);
        if (made.kind == PlannedChange::kPut) AddContribution(*state.local[made.id], 1, &adds);
      }
    }
    judged.brought_back = judged.brought_back || judged.renumbered > 0;
    if (!judged.other_bills.empty()) {
      judged.verdict = JournalVerdict::kNotThisSets;
      judged.renumbered = 0;
      state.Drop();
      continue;
    }
    state.Accept();
    if (judged.brought_back) {
      for (const auto& [account, sums] : adds) {
        plan.brought_back[account].income += sums.income;
        plan.brought_back[account].expense += sums.expense;
      }
    }
    plan.journal_sums.push_back(std::move(adds));
    for (const PlannedChange& change : changes) {
      if (change.kind == PlannedChange::kPut) plan.put.push_back(change.id);
    }
    plan.newest_journal = std::max(plan.newest_journal, judged.number);
    plan.journals.push_back(judged.path);
    plan.changes.push_back(std::move(changes));
  }
  // A file that could not be read is replayed as the journals give it: the
  // replay then fails on it and keeps them all.
  if (!planned) plan.changes.clear();
  return plan;
}
