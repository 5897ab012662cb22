#include "biz_fa_src/user/journal/zel_user_replay.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "base/files/damaged_copy.h"
#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "base/files/folder_sync.h"
#include "base/files/held_folder.h"
#include "biz_fa_src/user/journal/zel_user_bill_file_damage.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "biz_fa_src/user/journal/zel_user_replay_in_place.h"
#include "biz_fa_src/user/journal/zel_user_replay_rules.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/disk_calls.h"
#include "platform/disk_path.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_record_file.h"

namespace {

using bill_replay::ById;
using bill_replay::IsDeleted;

std::vector<TB_BillRecord>::iterator Find(std::vector<TB_BillRecord>* bills, int32_t id) {
  TB_BillRecord key{};
  key.id = id;
  auto at = std::lower_bound(bills->begin(), bills->end(), key, ById);
  return at != bills->end() && at->id == id ? at : bills->end();
}

void Add(std::vector<TB_BillRecord>* bills, const TB_BillRecord& bill) {
  auto at = std::lower_bound(bills->begin(), bills->end(), bill, ById);
  // A journal replayed a second time adds its bills again: the same id
  // replaces the bill instead of doubling it.
  if (at != bills->end() && at->id == bill.id) {
    *at = bill;
  } else {
    bills->insert(at, bill);
  }
}

// The replay's bills in memory, ascending by id (ApplyBillChange's store).
class BillsInMemory {
  std::vector<TB_BillRecord>* bills_;

 public:
  explicit BillsInMemory(std::vector<TB_BillRecord>* bills) : bills_(bills) {}

  void Put(const TB_BillRecord& bill) { Add(bills_, bill); }

  void Change(const TB_BillRecord& bill) {
    auto at = Find(bills_, bill.id);
    if (at != bills_->end() && !IsDeleted(*at)) *at = bill;
  }

  // Deleted bills are only flagged here and dropped in one pass before the
  // file is written: erasing each from a million-row vector would move the
  // whole tail once per deleted bill.
  void Flag(int32_t id) {
    auto at = Find(bills_, id);
    if (at != bills_->end()) at->entity_flag |= FLAG_IS_DELETED;
  }
};

bool ReadAll(const std::string& path, std::string* bytes) {
  std::vector<char> read;
  if (!base::LoadFileData(path.c_str(), read)) return false;
  bytes->assign(read.begin(), read.end());
  return true;
}

}  // namespace

bool ReplayBillRecordAction(int ins_code, const MdClassDef* type, void* record, void* context) {
  auto* replay = static_cast<BillReplayContext*>(context);
  BillsInMemory bills(replay->bills);
  bill_replay::PlannedStore<BillsInMemory> store(&bills, replay->plan, &replay->planned);
  return bill_replay::ApplyBillChange(ins_code, type, record, &store, &replay->highest_added);
}

namespace {

// Applies the journals in order to `bills` (live bills ascending by id),
// which then hold the live result, as `plan` says (when given); false, with
// *unreadable naming it, when a journal could not be read or was not what
// was planned.
bool ReplayInMemory(CHalcorRoot* root, const std::vector<std::string>& journals, int32_t* lost_lines,
                    std::vector<TB_BillRecord>* bills, int32_t* highest_added, std::string* unreadable,
                    const ReplayPlan* plan) {
  BillReplayContext context{bills, 0};
  for (size_t at = 0; at < journals.size(); ++at) {
    context.plan = bill_replay::PlanOf(plan, at);
    context.planned = 0;
    if (!ReplayPendingJournal(root, journals[at], &ReplayBillRecordAction, &context, lost_lines) ||
        (context.plan != nullptr && context.planned != context.plan->size())) {
      *unreadable = journals[at];
      return false;
    }
  }
  *highest_added = std::max(*highest_added, context.highest_added);
  std::erase_if(*bills, IsDeleted);
  return true;
}

// Reads the bill file's live bills; false, with *unreadable naming it, when
// it cannot be read.
bool ReadBillFileOrName(const std::string& bill_path, std::vector<TB_BillRecord>* bills, std::string* unreadable) {
  if (ReadBillFile(bill_path, bills)) return true;
  *unreadable = bill_path;
  return false;
}

// Hands `bills` to `visit`, when there is one.
void Hand(const std::vector<TB_BillRecord>& bills, const ReplayedBillsVisit& visit) {
  if (visit && !bills.empty()) visit(bills.data(), bills.size());
}

// Replaces the bill file at `path` by `bills`; once they are in it, hands
// them to `visit`.
bool WriteAndHand(const std::string& path, const std::vector<TB_BillRecord>& bills, const ReplayedBillsVisit& visit) {
  if (!tables::WriteBillFile(path, bills)) return false;
  Hand(bills, visit);
  return true;
}

// The number of `bills` whose id is not in `ids` (both ascending).
size_t CountNotAmong(const std::vector<TB_BillRecord>& bills, const std::vector<int32_t>& ids) {
  return static_cast<size_t>(std::count_if(bills.begin(), bills.end(), [&ids](const TB_BillRecord& bill) {
    return !std::binary_search(ids.begin(), ids.end(), bill.id);
  }));
}

// An empty or missing bill file: the journals' bills are written only when
// the set counts no bill they lack.
bool ReplayOverNoFile(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                      bool exists, int32_t* lost_lines, int32_t* highest_added, const MissingBillsCheck& missing_bills,
                      BillFileFinding* finding, const ReplayedBillsVisit& replayed_bills, const ReplayPlan* plan) {
  std::vector<TB_BillRecord> bills;
  if (!ReplayInMemory(root, journals, lost_lines, &bills, highest_added, &finding->unreadable, plan)) return false;
  if (!missing_bills(bills)) return WriteAndHand(bill_path, bills, replayed_bills);
  Hand(bills, replayed_bills);
  finding->fault = exists ? BillFileFault::kEmpty : BillFileFault::kMissing;
  finding->journal_bills = bills.size();
  finding->unwritten = std::move(bills);
  return true;
}

// A bill file with bytes after its last whole row: rebuilt from its whole
// rows; unless they are the start of a row this replay adds again, the old
// file is first kept beside it byte for byte.
bool ReplayOverPartRow(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                       const tables::BillFileEnd& end, int32_t* lost_lines, int32_t* highest_added,
                       BillFileFinding* finding, const ReplayedBillsVisit& replayed_bills, const ReplayPlan* plan) {
  std::vector<TB_BillRecord> bills;
  if (!ReadBillFileOrName(bill_path, &bills, &finding->unreadable)) return false;
  std::vector<int32_t> whole;
  whole.reserve(bills.size());
  for (const TB_BillRecord& bill : bills) whole.push_back(bill.id);
  if (!ReplayInMemory(root, journals, lost_lines, &bills, highest_added, &finding->unreadable, plan)) return false;
  if (!IsCutAppend(end, bills)) {
    // Without its copy the old file stays as it is, and the journals with it.
    std::string copy = base::KeepDamagedCopy(bill_path);
    if (copy.empty()) return false;
    finding->fault = BillFileFault::kPartRow;
    finding->whole_rows = whole.size();
    finding->tail_bytes = end.tail.size();
    finding->journal_bills = CountNotAmong(bills, whole);
    finding->kept_copy = std::move(copy);
  }
  return WriteAndHand(bill_path, bills, replayed_bills);
}

}  // namespace

bool ReplayJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                    int32_t* lost_lines, int32_t* highest_added, const MissingBillsCheck& missing_bills,
                    BillFileFinding* finding, const ReplayedBillsVisit& replayed_bills, const ReplayPlan* plan) {
  int32_t highest = 0;
  if (highest_added == nullptr) highest_added = &highest;
  BillFileFinding unused;
  if (finding == nullptr) finding = &unused;
  *finding = BillFileFinding();
  tables::BillFileEnd end;
  if (!tables::ReadBillFileEnd(bill_path, &end)) {
    finding->unreadable = bill_path;
    return false;
  }
  if (end.size == 0 && missing_bills) {
    return ReplayOverNoFile(root, bill_path, journals, end.exists, lost_lines, highest_added, missing_bills, finding,
                            replayed_bills, plan);
  }
  if (!end.tail.empty()) {
    return ReplayOverPartRow(root, bill_path, journals, end, lost_lines, highest_added, finding, replayed_bills, plan);
  }
  std::vector<TB_BillRecord> bills;
  switch (ReplayJournalsInPlace(root, bill_path, journals, lost_lines, &bills, highest_added, &finding->unreadable,
                                replayed_bills, plan)) {
    case InPlaceReplayResult::kDone: return true;
    case InPlaceReplayResult::kRebuilt:
    case InPlaceReplayResult::kWriteFailed: return WriteAndHand(bill_path, bills, replayed_bills);
    case InPlaceReplayResult::kReadFailed: return false;
    case InPlaceReplayResult::kNotApplied: break;
  }
  return ReadBillFileOrName(bill_path, &bills, &finding->unreadable) &&
         ReplayInMemory(root, journals, lost_lines, &bills, highest_added, &finding->unreadable, plan) &&
         WriteAndHand(bill_path, bills, replayed_bills);
}

namespace {

// The folder of a set file's path; only '/' separates (see SetFileNameOf).
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Copies the journal whole into a new file of the held history folder under
// a free name, checks the copy, then deletes the journal: for a history
// folder on another file system. The copy's name, or "" (no copy left).
std::string CopyThenDelete(const std::string& journal, const base::HeldFolder& history) {
  std::string bytes;
  if (!ReadAll(journal, &bytes)) return "";
  const std::string name = SetFileNameOf(journal);
  const std::string inside =
      base::WriteNewFileUnderFreeName([&](int number) { return history.PathOf(RetiredJournalName(name, number)); },
                                      kRetiredJournalNames, bytes.data(), bytes.size());
  if (inside.empty()) return "";
  std::string copy;
  if (!ReadAll(inside, &copy) || copy != bytes || platform::Sys().unlink(journal.c_str()) != 0) {
    (void)platform::Sys().unlink(inside.c_str());
    return "";
  }
  return SetFileNameOf(inside);
}

}  // namespace

std::string RetiredJournalName(const std::string& name, int number) {
  if (number <= 1) return name;
  const std::string suffix = "-" + std::to_string(number);
  constexpr char kEnding[] = ".act";
  const size_t ending = sizeof(kEnding) - 1;
  if (name.size() > ending && name.compare(name.size() - ending, ending, kEnding) == 0) {
    return name.substr(0, name.size() - ending) + suffix + kEnding;
  }
  return name + suffix;
}

// One rename where the history folder is on the journal's file system; a
// copy only across file systems. The history folder is the set's own: a
// link in its place is replaced by a folder, and the journal goes in
// through the folder held open, never through a link put there since. A
// name taken there (a person's file, an earlier journal of that name) is
// never replaced: the journal takes the next free one.
std::string RetireJournal(const std::string& journal, const std::string& history_folder) {
  const std::string name = SetFileNameOf(journal);
  const base::HeldFolder history(history_folder, true);
  if (!history.IsOpen()) return "";
  std::string taken_name;
  for (int number = 1; number <= kRetiredJournalNames && taken_name.empty(); ++number) {
    const std::string free_name = RetiredJournalName(name, number);
    if (platform::Sys().rename_new(journal.c_str(), history.PathOf(free_name).c_str()) == 0) {
      // Where the folders cannot be synced the journal is in the history all
      // the same; a crash may at worst bring it back, and replaying it again
      // gives the same bill file.
      history.Sync();
      base::SyncFolder(FolderOf(journal));
      taken_name = free_name;
    } else if (errno == EXDEV) {
      taken_name = CopyThenDelete(journal, history);
      if (taken_name.empty()) return "";
    } else if (errno != EEXIST) {
      return "";
    }
  }
  return taken_name.empty() ? std::string() : history_folder + "/" + taken_name;
}

void RetireJournals(const std::vector<std::string>& journals, const std::string& history_folder,
                    std::vector<std::string>* retired) {
  if (history_folder.empty()) return;
  // A journal retires only after every older one did: the next login must
  // replay every journal that stays, or none of them.
  for (const std::string& journal : journals) {
    const std::string copy = RetireJournal(journal, history_folder);
    if (copy.empty()) break;
    retired->push_back(copy);
  }
}

bool ReplayAndRetireJournals(CHalcorRoot* root, const std::string& bill_path, const std::vector<std::string>& journals,
                             const std::string& history_folder, int32_t* lost_lines, std::vector<std::string>* retired,
                             int32_t* highest_added, const MissingBillsCheck& missing_bills, BillFileFinding* finding,
                             const ReplayedBillsVisit& replayed_bills, const ReplayPlan* plan,
                             const std::function<void()>& held) {
  BillFileFinding unused;
  if (finding == nullptr) finding = &unused;
  if (!ReplayJournals(root, bill_path, journals, lost_lines, highest_added, missing_bills, finding, replayed_bills,
                      plan)) {
    return false;
  }
  // A damaged file may yet be restored from a backup: the journals stay
  // for it.
  if (finding->fault != BillFileFault::kNone) return true;
  if (held) held();
  RetireJournals(journals, history_folder, retired);
  return true;
}
