/*
 * Names, opens and appends to the journal of one login, and at a later login lists, judges,
 * replays and retires what earlier logins left. The place and the counter are asked for anew at
 * each use, while an open journal keeps the path it was opened with. LoadMemory comes before the
 * judging and replaying calls, which share the bill file memory it fills. Failures come back as
 * false or an empty path, and most are also written to the error log.
 */
#include "biz_fa_src/user/journal/change_journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include "base/files/damaged_copy.h"
#include "biz_fa_src/user/journal/zel_user_bill_file_damage.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/bill_file_record.h"
#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"

// The memory is used without a null test and is not owned, so it must outlive this object; the
// root may be null as far as LogError goes.
CChangeJournal::CChangeJournal(CHalcorRoot* root, std::function<JournalPlace()> place, ActionCounter counter,
                               tables::CBillFileMemory* memory)
    : root_(root), place_(std::move(place)), counter_(std::move(counter)), memory_(memory) {}

// Defined here because the header only declares CVexoActionSegment, and unique_ptr needs the whole
// class to delete it.
CChangeJournal::~CChangeJournal() = default;

std::string CChangeJournal::NewPath() {
  const JournalPlace place = place_();
  int32_t last = 0;
  // These refusals leave unwritten_ empty, which is how Append tells them from a counter that was
  // not saved.
  if (!counter_.last || !counter_.last(&last) || place.name_format.empty()) return "";
  const int32_t action = NextJournalNumber(place.name_format, place.folder, place.history, last);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The order is action number, then year down to second. tm_year counts from 1900 and tm_mon from
  // 0, so 124 and 2 become 2024 and 3.
  const int32_t numbers[] = {action,      utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                             utc.tm_hour, utc.tm_min,         utc.tm_sec};
  std::string path;
  // The name is made before the counter is raised, so a format that fails uses up no number.
  if (!FormatJournalName(place.name_format, place.folder, numbers, 7, &path)) return "";
  // A number the set did not record could be given again: nothing is
  // written under it.
  if (!counter_.take(action)) {
    unwritten_ = counter_.file ? counter_.file() : place.folder;
    LogError("journal number not recorded, change refused", unwritten_);
    return "";
  }
  return path;
}

bool CChangeJournal::Append(int operation, const MdClassDef* type, const void* record) {
  // Cleared on each call, so that Unwritten() speaks of this change and not of an earlier refusal.
  unwritten_.clear();
  if (!open_) {
    const std::string path = NewPath();
    if (path.empty()) {
      // When unwritten_ is set, NewPath has already logged the counter's failure; only the other
      // refusals are logged here, under the set folder.
      if (unwritten_.empty()) {
        unwritten_ = place_().folder;
        LogError("no journal file name", unwritten_);
      }
      return false;
    }
    open_ = std::make_unique<CVexoActionSegment>(root_, path.c_str());
  }
  // A failed line leaves the journal open: the next change goes to the same file and takes no new
  // number.
  if (open_->Append(operation, type, record)) return true;
  unwritten_ = open_->GetPath();
  return false;
}

std::string CChangeJournal::Path() const { return open_ != nullptr ? open_->GetPath() : ""; }

void CChangeJournal::Close() { open_.reset(); }

std::vector<std::string> CChangeJournal::Pending() const {
  const JournalPlace place = place_();
  std::vector<std::string> journals;
  ListJournalFiles(place.folder, &journals);
  // Without a format every name sorts as a stranger: in byte order.
  SortJournalsForReplay(place.name_format, place.folder, &journals);
  return journals;
}

namespace {

tables::NamedNotJournal NotJournalAt(const std::string& path) {
  tables::NamedNotJournal named;
  named.name = SetFileNameOf(path);
  struct stat info {};
  // A file that cannot be examined is still listed by name, with its size and time left as they
  // were initialised.
  if (platform::Sys().stat_path(path.c_str(), &info) == 0) {
    named.size = static_cast<uint64_t>(info.st_size);
    named.changed_nanoseconds = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  }
  return named;
}

// The largest bill id the journals set aside in `folder` name: those a
// login kept from the replay ("<name>.act.set-aside-<date>-<time>"), and
// those older builds set aside as replayed already.
int32_t HighestIdSetAside(CHalcorRoot* root, const std::string& folder) {
  std::vector<std::string> aside;
  ListSetAsideJournalFiles(folder, &aside);
  return HighestBillIdIn(root, aside);
}

// The largest bill id the newest journals of the history name: those of
// the newest that adds a bill, or of the newest few that change bills.
// None is read where the bill file's record took the newest of them: the
// ids it gave are the record's already.
int32_t HighestIdOfNewestRetired(CHalcorRoot* root, const JournalPlace& place, tables::CBillFileMemory* memory) {
  const int64_t last_taken = memory->LastJournal();
  if (place.history.empty() || place.name_format.empty()) return 0;
  std::vector<std::string> retired;
  ListJournalFiles(place.history, &retired);
  std::vector<std::pair<int64_t, std::string>> numbered;
  for (std::string& path : retired) {
    int64_t number = -1;
    // Files whose names give no number are left out, since they cannot be placed as newer or
    // older.
    if (RetiredJournalActionNumber(place.name_format, place.folder, path, &number)) {
      numbered.emplace_back(number, std::move(path));
    }
  }
  // Sorting through reverse iterators puts the largest number first: 7, 12, 9 become 12, 9, 7.
  std::sort(numbered.rbegin(), numbered.rend());
  if (numbered.empty()) return 0;
  // Told before the early return below, so the memory learns the newest number even when no
  // journal is read.
  memory->SeeNewestRetired(numbered.front().first);
  // With 40 as the last journal taken, a newest of 40 ends here and a newest of 41 is read. A
  // last_taken of 0 or less skips no reading.
  if (last_taken > 0 && numbered.front().first <= last_taken) return 0;
  constexpr size_t kNewestRead = 8;
  int32_t highest = 0;
  // If the newest journal only changes bill 90 and the one before it adds bill 120, both are read,
  // the loop stops there and 120 is returned.
  for (size_t at = 0; at < numbered.size() && at < kNewestRead; ++at) {
    const JournalReading reading = ReadJournalBillChanges(root, numbered[at].second);
    bool adds = false;
    for (const JournalBillChange& change : reading.bills) {
      highest = std::max(highest, change.bill.id);
      adds = adds || change.code == kTableChangeAdd;
    }
    // Bills are added in id order: an older journal added none above it.
    if (adds) break;
  }
  return highest;
}

}  // namespace

void CChangeJournal::LoadMemory(const std::string& bill_path) {
  memory_->Load(bill_path);
  const JournalPlace place = place_();
  // Both floors are raised after Load, because the second lookup compares the history with the
  // last journal that Load read.
  memory_->RaiseIdFloor(HighestIdSetAside(root_, place.folder));
  memory_->RaiseIdFloor(HighestIdOfNewestRetired(root_, place, memory_));
}

JournalJudgeInput CChangeJournal::JudgeInput(const std::string& bill_path) const {
  const JournalPlace place = place_();
  JournalJudgeInput input;
  input.bill_path = bill_path;
  input.name_format = place.name_format;
  input.folder = place.folder;
  input.history = place.history;
  input.memory = memory_;
  // False both when the set has no counter callback and when the callback finds no number;
  // input.counter means something only when this is true.
  input.has_counter = counter_.last && counter_.last(&input.counter);
  return input;
}

std::vector<std::string> CChangeJournal::NotJournalsToName(const std::vector<JournalJudgement>& judged) const {
  std::vector<tables::NamedNotJournal> present;
  for (const JournalJudgement& journal : judged) {
    if (journal.verdict == JournalVerdict::kNoJournal) present.push_back(NotJournalAt(journal.path));
  }
  const std::string folder = place_().folder;
  std::vector<std::string> to_name;
  // This may refer to the memory's own list, so the comparison is finished before NoteNotJournals
  // hands over the new one.
  const std::vector<tables::NamedNotJournal>& before = memory_->NamedNotJournals();
  for (const tables::NamedNotJournal& named : present) {
    if (std::find(before.begin(), before.end(), named) == before.end()) to_name.push_back(folder + "/" + named.name);
  }
  // A record that cannot be written names the files again next time.
  if (!memory_->NoteNotJournals(present)) {
    LogError("bill file record not written", tables::BillFileRecordPath(folder));
  }
  return to_name;
}

std::string CChangeJournal::SetAside(const std::string& journal, const char* tag) {
  return base::MoveAside(journal, tag);
}

void CChangeJournal::NoteBillFile() const {
  if (!memory_->NoteFile()) LogError("bill file record not written", tables::BillFileRecordPath(place_().folder));
}

void CChangeJournal::KeepCounterAtRecord() const {
  int64_t recorded = 0;
  int32_t counter = 0;
  if (!memory_->RecordedLastJournal(&recorded) || !counter_.last || !counter_.last(&counter)) return;
  // The counter is only ever raised: a record of 60 over a counter of 55 takes 60, while 55
  // against 60 changes nothing. A number too large for int32_t is passed over, as the cast below
  // would alter it.
  if (recorded <= counter || recorded > std::numeric_limits<int32_t>::max()) return;
  if (!counter_.take(static_cast<int32_t>(recorded))) LogError("journal counter not raised", counter_.file());
}

int32_t CChangeJournal::HighestBillIdNamed() const {
  const JournalPlace place = place_();
  std::vector<std::string> journals;
  // Reads every journal of both folders, where LoadMemory stops after the newest few of the
  // history, so the cost grows with the history.
  ListJournalFiles(place.folder, &journals);
  if (!place.history.empty()) ListJournalFiles(place.history, &journals);
  return HighestBillIdIn(root_, journals);
}

CChangeJournal::Replayed CChangeJournal::ReplayAndRetire(const std::string& bill_path, const ReplayPlan& plan,
                                                         const MissingBillsCheck& missing_bills,
                                                         const ReplayedBillsVisit& replayed_bills) const {
  const JournalPlace place = place_();
  Replayed replayed;
  // The record says what the new file holds before any journal leaves for
  // the history: a crash between them replays the journals again.
  const auto note = [&] {
    // The lambda returns nothing, so a record that cannot be written is logged but does not by
    // itself hold back the retiring.
    if (!memory_->NoteReplayed(plan.put, plan.newest_journal)) {
      LogError("bill file record not written", tables::BillFileRecordPath(place.folder));
    }
  };
  // The call fills the fields of replayed through pointers. note refers to locals of this method,
  // so it must not be kept beyond the call.
  replayed.rebuilt =
      ReplayAndRetireJournals(root_, bill_path, plan.journals, place.history, &replayed.lost_lines, &replayed.retired,
                              &replayed.highest_added, missing_bills, &replayed.finding, replayed_bills, &plan, note);
  return replayed;
}

void CChangeJournal::LogError(const char* text, const std::string& path) const {
  // Without a root, a log factory or an error log the line is dropped, and the caller's result
  // stays the same.
  CLogFactory* logs = root_ != nullptr ? root_->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log != nullptr) log->Printf("%s: %s", text, path.c_str());
}
