/*
 * Keeps a marker file in the set's folder while a run is open, and clears temporary files that a
 * cut-short run left. Writing and removing the marker both sync the folder, since a new or deleted
 * entry may otherwise be lost in a crash. Writing reports a failed sync, while removal ignores it
 * and answers whether the entry is gone. The temporary files are found by the shape of their names
 * alone.
 */
#include "biz_fa_src/user/zel_user_unclean_end.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/disk_calls.h"
#include "platform/sys_calls.h"

namespace {

constexpr char kMarkerName[] = "zel_user.running";
// The random part safe replacements give their temporary files.
constexpr size_t kTempSuffix = 6;

bool SyncFolder(const std::string& folder) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = sys.fsync(fd) == 0;
  // The close stands first so that the descriptor is released even when the sync failed.
  return sys.close(fd) == 0 && synced;
}

// "." + a name + "." + six letters or digits.
bool IsTempName(const char* name) {
  const size_t length = std::strlen(name);
  // The shortest match has 9 characters, such as ".a.x1Y2z3": its second dot is at 9 - 6 - 1 = 2.
  if (length < 3 + kTempSuffix || name[0] != '.' || name[length - kTempSuffix - 1] != '.') return false;
  for (size_t i = length - kTempSuffix; i < length; ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

}  // namespace

std::string UncleanEndMarkerPath(const std::string& folder) { return folder + "/" + kMarkerName; }

bool HasUncleanEndMarker(const std::string& folder) {
  struct stat info {};
  return platform::Sys().stat_path(UncleanEndMarkerPath(folder).c_str(), &info) == 0;
}

bool WriteUncleanEndMarker(const std::string& folder) {
  const platform::SysCalls& sys = platform::Sys();
  const std::string marker = UncleanEndMarkerPath(folder);
  // A link in the marker's place is replaced by the marker, never followed
  // (a dangling one would make a file where it leads).
  int fd = sys.open(marker.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ELOOP && sys.unlink(marker.c_str()) == 0) {
    fd = sys.open(marker.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  }
  if (fd < 0) return false;
  return sys.close(fd) == 0 && SyncFolder(folder);
}

bool RemoveUncleanEndMarker(const std::string& folder) {
  // A marker that is already gone counts as removed.
  if (platform::Sys().unlink(UncleanEndMarkerPath(folder).c_str()) != 0 && errno != ENOENT) return false;
  SyncFolder(folder);
  return true;
}

int RemoveLeftoverTempFiles(const std::string& folder) {
  std::vector<std::string> leftovers;
  if (DIR* dir = platform::OpenDir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      // Paths are gathered first, so the folder is not changed while readdir walks it.
      if (IsTempName(entry->d_name)) leftovers.push_back(folder + "/" + platform::EntryName(*entry));
    }
    closedir(dir);
  }
  int removed = 0;
  for (const std::string& path : leftovers) {
    struct stat info {};
    // The entry itself is examined, so a link with a matching name stays.
    if (platform::LstatPath(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (platform::Sys().unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}
