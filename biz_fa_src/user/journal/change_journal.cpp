#include "biz_fa_src/user/journal/change_journal.h"

#include <ctime>
#include <limits>

#include "base/files/damaged_copy.h"
#include "biz_fa_src/user/journal/replayed_journals.h"
#include "biz_fa_src/user/journal/zel_user_bill_file_damage.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "metadata/codecs/vexo_action_segment.h"

CChangeJournal::CChangeJournal(CHalcorRoot* root, std::function<JournalPlace()> place, ActionCounter counter)
    : root_(root), place_(std::move(place)), counter_(std::move(counter)) {}

CChangeJournal::~CChangeJournal() = default;

std::string CChangeJournal::NewPath() const {
  const JournalPlace place = place_();
  int32_t last = 0;
  if (!counter_.last || !counter_.last(&last) || place.name_format.empty()) return "";
  const int64_t number = NextJournalNumber(place.name_format, place.folder, place.history, last);
  if (number > std::numeric_limits<int32_t>::max()) return "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  const auto action = static_cast<int32_t>(number);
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
      CLogFactory* logs = root_ != nullptr ? root_->GetLogFactory() : nullptr;
      CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
      if (log != nullptr) log->Printf("no journal file name: %s", place_().folder.c_str());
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

std::vector<CChangeJournal::SetAside> CChangeJournal::SetAsideReplayed(std::vector<std::string>* pending) const {
  std::vector<SetAside> aside;
  const JournalPlace place = place_();
  if (place.history.empty() || pending->empty()) return aside;
  const CReplayedJournals replayed(place.name_format, place.folder, place.history);
  std::erase_if(*pending, [&](const std::string& journal) {
    if (!replayed.WasReplayed(journal)) return false;
    aside.push_back({journal, base::MoveAside(journal, "replayed")});
    return true;
  });
  return aside;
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
  Replayed replayed;
  replayed.rebuilt =
      ReplayAndRetireJournals(root_, bill_path, journals, place_().history, &replayed.lost_lines, &replayed.retired,
                              &replayed.highest_added, missing_bills, &replayed.finding, replayed_bills);
  return replayed;
}
