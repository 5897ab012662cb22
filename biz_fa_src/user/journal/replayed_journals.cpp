#include "biz_fa_src/user/journal/replayed_journals.h"

#include <sys/stat.h>

#include <vector>

#include "base/files/file_data.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "platform/sys_calls.h"

namespace {

// The size of the regular file at `path`, or -1.
int64_t FileSize(const std::string& path) {
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<int64_t>(info.st_size);
}

}  // namespace

CReplayedJournals::CReplayedJournals(const std::string& format, const std::string& folder, const std::string& history)
    : format_(format), folder_(folder), history_(history) {
  if (history.empty()) return;
  std::vector<std::string> retired;
  ListJournalFiles(history, &retired);
  for (const std::string& path : retired) {
    names_.insert(SetFileNameOf(path));
    int64_t number = 0;
    if (!format.empty() && RetiredJournalActionNumber(format, folder, path, &number)) numbers_.insert(number);
  }
}

bool CReplayedJournals::WasReplayed(const std::string& journal) const {
  if (names_.empty() || FileSize(journal) <= 0) return false;
  int64_t number = 0;
  if (!format_.empty() && JournalActionNumber(format_, folder_, journal, &number) && numbers_.count(number) != 0) {
    return true;
  }
  return HistoryHoldsBytesOf(journal, SetFileNameOf(journal));
}

bool CReplayedJournals::HistoryHoldsBytesOf(const std::string& journal, const std::string& name) const {
  const int64_t size = FileSize(journal);
  std::vector<char> bytes;
  std::vector<char> retired;
  for (int number = 1; number <= kRetiredJournalNames; ++number) {
    const std::string candidate = RetiredJournalName(name, number);
    if (names_.count(candidate) == 0) continue;
    const std::string path = history_ + "/" + candidate;
    if (FileSize(path) != size) continue;
    if (bytes.empty() && !base::LoadFileData(journal.c_str(), bytes)) return false;
    if (base::LoadFileData(path.c_str(), retired) && retired == bytes) return true;
  }
  return false;
}
