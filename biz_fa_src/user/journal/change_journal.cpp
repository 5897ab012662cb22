#include "biz_fa_src/user/journal/change_journal.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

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

CChangeJournal::CChangeJournal(CHalcorRoot* root, std::function<JournalPlace()> place, ActionCounter counter)
    : root_(root), place_(std::move(place)), counter_(std::move(counter)) {}

CChangeJournal::~CChangeJournal() = default;

std::string CChangeJournal::NewPath() const {
  const JournalPlace place = place_();
  int32_t last = 0;
  if (!counter_.last || !counter_.last(&last) || place.name_format.empty()) return "";
  const int32_t action = NextJournalNumber(place.name_format, place.folder, place.history, last);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const int32_t numbers[] = {action,      utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                             utc.tm_hour, utc.tm_min,         utc.tm_sec};
  std::string path;
  if (!FormatJournalName(place.name_format, place.folder, numbers, 7, &path)) return "";
  counter_.take(action);
  return path;
}

bool CChangeJournal::Append(int operation, const MdClassDef* type, const void* record) {
  if (!open_) {
    const std::string path = NewPath();
    if (path.empty()) {
      LogError("no journal file name", place_().folder);
      return false;
    }
    open_ = std::make_unique<CVexoActionSegment>(root_, path.c_str());
  }
  return open_->Append(operation, type, record);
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

// The bill file's record where it describes the file at `bill_path` now.
bool ReadDescribingRecord(const std::string& record_path, const std::string& bill_path,
                          tables::BillFileRecord* record) {
  tables::BillFileFingerprint now;
  return tables::ReadBillFileRecord(record_path, record) && tables::FingerprintBillFile(bill_path, &now) &&
         now == record->file;
}

// A record begun from the rows of the bill file at `bill_path`: its largest
// id is the least it ever held. Unless a replay just wrote it
// (`replay_file`), the file is first checked to be one a replay writes (ids
// ascending, none deleted), whose last row holds its largest id; false for
// one that is not.
bool RecordFromRows(const std::string& bill_path, bool replay_file, tables::BillFileRecord* record) {
  if (!replay_file) {
    tables::BillFileView file;
    if (!file.Open(bill_path) && errno != ENOENT) return false;
    if (!file.IsReplayFile()) return false;
  }
  if (!tables::FingerprintBillFile(bill_path, &record->file)) return false;
  record->highest_bill_id = static_cast<int32_t>(std::max<int64_t>(record->file.last_id, 0));
  record->highest_exact = false;
  return true;
}

tables::NamedNotJournal NotJournalAt(const std::string& path) {
  tables::NamedNotJournal named;
  named.name = SetFileNameOf(path);
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) == 0) {
    named.size = static_cast<uint64_t>(info.st_size);
    named.changed_nanoseconds = int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
  }
  return named;
}

}  // namespace

std::vector<JournalJudgement> CChangeJournal::Judge(const std::string& bill_path,
                                                    const std::vector<std::string>& pending) const {
  const JournalPlace place = place_();
  tables::BillFileRecord record;
  const bool has_record = tables::ReadBillFileRecord(tables::BillFileRecordPath(place.folder), &record);
  JournalJudgeInput input;
  input.bill_path = bill_path;
  input.record = has_record ? &record : nullptr;
  input.name_format = place.name_format;
  input.folder = place.folder;
  input.history = place.history;
  input.has_counter = counter_.last && counter_.last(&input.counter);
  if (!place.history.empty() && !place.name_format.empty()) {
    std::vector<std::string> retired;
    ListJournalFiles(place.history, &retired);
    input.highest_retired = LargestJournalNumber(place.name_format, place.folder, retired, input.highest_retired);
  }
  return JudgePendingJournals(root_, input, pending);
}

std::vector<std::string> CChangeJournal::NotJournalsToName(const std::string& bill_path,
                                                           const std::vector<JournalJudgement>& judged) const {
  std::vector<tables::NamedNotJournal> present;
  for (const JournalJudgement& journal : judged) {
    if (journal.verdict == JournalVerdict::kNoJournal) present.push_back(NotJournalAt(journal.path));
  }
  const std::string folder = place_().folder;
  const std::string record_path = tables::BillFileRecordPath(folder);
  tables::BillFileRecord record;
  const bool described = ReadDescribingRecord(record_path, bill_path, &record);
  std::vector<std::string> to_name;
  for (const tables::NamedNotJournal& named : present) {
    const auto& before = record.not_journals;
    if (std::find(before.begin(), before.end(), named) == before.end()) to_name.push_back(folder + "/" + named.name);
  }
  if (present == record.not_journals) return to_name;
  // A record of another file is begun anew from this one's rows; one that
  // cannot be is not written, and the files are named again next time.
  if (!described && !RecordFromRows(bill_path, false, &record)) return to_name;
  record.not_journals = present;
  if (!tables::WriteBillFileRecord(record_path, record)) LogError("bill file record not written", record_path);
  return to_name;
}

std::string CChangeJournal::SetAside(const std::string& journal, const char* tag) {
  return base::MoveAside(journal, tag);
}

void CChangeJournal::NoteBillFile(const std::string& bill_path) const {
  const std::string record_path = tables::BillFileRecordPath(place_().folder);
  tables::BillFileRecord record;
  if (ReadDescribingRecord(record_path, bill_path, &record)) return;
  std::vector<tables::NamedNotJournal> named = std::move(record.not_journals);
  record = tables::BillFileRecord();
  if (!RecordFromRows(bill_path, false, &record)) return;
  record.not_journals = std::move(named);
  if (!tables::WriteBillFileRecord(record_path, record)) LogError("bill file record not written", record_path);
}

int32_t CChangeJournal::HighestBillIdNamed() const {
  const JournalPlace place = place_();
  std::vector<std::string> journals;
  ListJournalFiles(place.folder, &journals);
  if (!place.history.empty()) ListJournalFiles(place.history, &journals);
  return HighestBillIdIn(root_, journals);
}

CChangeJournal::Replayed CChangeJournal::ReplayAndRetire(const std::string& bill_path,
                                                         const std::vector<std::string>& journals,
                                                         const MissingBillsCheck& missing_bills,
                                                         const ReplayedBillsVisit& replayed_bills) const {
  const JournalPlace place = place_();
  const std::string record_path = tables::BillFileRecordPath(place.folder);
  tables::BillFileRecord record;
  const bool described = ReadDescribingRecord(record_path, bill_path, &record);
  Replayed replayed;
  replayed.rebuilt =
      ReplayAndRetireJournals(root_, bill_path, journals, place.history, &replayed.lost_lines, &replayed.retired,
                              &replayed.highest_added, missing_bills, &replayed.finding, replayed_bills);
  // A damaged file's record stays as it was: the file may yet be restored.
  if (!replayed.rebuilt || replayed.finding.fault != BillFileFault::kNone) return replayed;
  tables::BillFileRecord now;
  if (!RecordFromRows(bill_path, true, &now)) return replayed;
  // What this file held before it took the journals, where its record knew.
  if (described) {
    now.highest_bill_id = std::max(now.highest_bill_id, record.highest_bill_id);
    now.highest_exact = record.highest_exact;
  }
  now.highest_bill_id = std::max(now.highest_bill_id, replayed.highest_added);
  now.not_journals = std::move(record.not_journals);
  if (!tables::WriteBillFileRecord(record_path, now)) LogError("bill file record not written", record_path);
  return replayed;
}

void CChangeJournal::LogError(const char* text, const std::string& path) const {
  CLogFactory* logs = root_ != nullptr ? root_->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log != nullptr) log->Printf("%s: %s", text, path.c_str());
}
