#include "biz_fa_src/user/login/zel_user_unclean_end.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/files/damaged_copy.h"
#include "base/files/file_replace.h"
#include "base/files/folder_sync.h"
#include "base/files/leftover_temps.h"
#include "base/files/replacement_file.h"
#include "biz_fa_src/runtime/one_text_format.h"
#include "biz_fa_src/user/journal/zel_user_journal_name.h"
#include "platform/sys_calls.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/data_set_path.h"

namespace {

// The marker's words (zel_user_unclean_end.h).
constexpr char kTotalsUnsettledWord[] = "account totals not yet found in agreement with the bills\n";
constexpr char kTotalsSettledWord[] = "account totals found in agreement with the bills\n";

// A user's settings file by its name.
bool IsUserCfgName(const std::string& name) {
  DataSetFileType type{};
  int64_t id = 0;
  return ParseDataSetFileName(name, &type, &id) && type == DataSetFileType::kUserCfg;
}

bool IsKeptName(const std::string& name, const std::vector<std::string>& kept) {
  return std::find(kept.begin(), kept.end(), name) != kept.end() || IsUserCfgName(name);
}

// Only the program's own temporary files (their names carry its tag) of
// the set's own files go: a person's ".user.xml.backup", or a file of the
// shape older builds gave their temporary files, stays.
bool IsLeftover(const std::string& entry, const std::vector<std::string>& kept, const std::string& journal_format) {
  std::string name;
  if (!CReplacementFile::TempTargetOf(entry, &name)) return false;
  for (const std::string& kept_name : kept) {
    if (CReplacementFile::IsTempOf(entry, kept_name)) return true;
  }
  if (IsUserCfgName(name) || IsJournalFileName(journal_format, name)) return true;
  // A copy of a damaged file of the set, cut short while it was written.
  std::string original;
  return base::IsDamagedCopyName(name, &original) && IsKeptName(original, kept);
}

}  // namespace

std::string UncleanEndMarkerPath(const std::string& folder) {
  return DataSetFilePath(folder, DataSetFileType::kRunMarker);
}

// Anything but one of the marker's own files holding "settled" (a link, a
// folder, a FIFO, an unreadable file, other bytes) says nothing of the
// totals: unsettled. The open never follows a link, and the platform's
// open takes regular files only, never waiting for a FIFO's writer.
UncleanEnd ReadUncleanEndMarker(const std::string& folder) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(UncleanEndMarkerPath(folder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT ? UncleanEnd::kNone : UncleanEnd::kTotalsUnsettled;
  char text[sizeof(kTotalsSettledWord) + 1] = {};
  const ssize_t length = sys.read(fd, text, sizeof(text));
  sys.close(fd);
  const bool settled = length == 0 || (length == static_cast<ssize_t>(sizeof(kTotalsSettledWord) - 1) &&
                                       std::memcmp(text, kTotalsSettledWord, sizeof(kTotalsSettledWord) - 1) == 0);
  return settled ? UncleanEnd::kTotalsSettled : UncleanEnd::kTotalsUnsettled;
}

// The word is synced before the login goes on to rebuild the bill file: a
// crash after that rebuild must not find the marker saying "settled". A
// link or a FIFO in the marker's place is replaced, never followed or
// waited on.
bool WriteUncleanEndMarker(const std::string& folder) {
  return base::ReplaceFileSafely(UncleanEndMarkerPath(folder), kTotalsUnsettledWord, sizeof(kTotalsUnsettledWord) - 1);
}

// Not synced: after a crash the marker holds the old word ("unsettled": the
// next login tells the person instead of recounting) or the new one, or is
// empty where the new file's bytes never reached the disk, which reads as
// "settled" too.
bool MarkTotalsSettled(const std::string& folder) {
  const std::string marker = UncleanEndMarkerPath(folder);
  struct stat info {};
  if (platform::Sys().stat_path(marker.c_str(), &info) != 0) return false;
  return base::ReplaceFileUnsynced(marker, kTotalsSettledWord, sizeof(kTotalsSettledWord) - 1);
}

bool RemoveUncleanEndMarker(const std::string& folder) {
  if (platform::Sys().unlink(UncleanEndMarkerPath(folder).c_str()) != 0 && errno != ENOENT) return false;
  base::SyncFolder(folder);
  return true;
}

std::vector<std::string> SetFileNames(CDataSetPath* paths, const ZelInitRoot* init) {
  std::vector<std::string> names;
  for (DataSetFileType file : kDataSetFixedFiles) names.push_back(DataSetFileName(file));
  // The run marker is replaced whole too.
  names.push_back(DataSetFileName(DataSetFileType::kRunMarker));
  if (init != nullptr) {
    const std::string folder = DataSetFolder(paths->GetRoot(), paths->GetSubDir());
    for (const std::string* format : {&init->fmt_act_seg_xml.format, &init->fmt_net_user_cfg.format}) {
      std::string path;
      if (FormatOneText(*format, folder, 511, &path)) names.push_back(SetFileNameOf(path));
    }
  }
  return names;
}

int RemoveLeftoverTempFiles(const std::string& folder, const std::vector<std::string>& kept,
                            const std::string& journal_format) {
  return base::RemoveLeftoverTemps(folder,
                                   [&](const std::string& entry) { return IsLeftover(entry, kept, journal_format); });
}
