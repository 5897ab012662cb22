/*
 * Removes leftover temporary files from one folder, chosen by a name test from the caller or by
 * CReplacementFile::IsTempOf for one target. It lists first and removes afterwards, naming the
 * files through the held folder's descriptor, so `held` must stay alive until the last unlink.
 */
#include "base/files/leftover_temps.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "base/files/held_folder.h"
#include "base/files/replacement_file.h"
#include "platform/disk_calls.h"
#include "platform/sys_calls.h"

namespace base {

int RemoveLeftoverTemps(const std::string& folder, const std::function<bool(const std::string& name)>& is_leftover) {
  // Held open: a link in the folder's place never leads the removal out.
  const HeldFolder held(folder, false);
  if (!held.IsOpen()) return 0;
  std::vector<std::string> leftovers;
  DIR* dir = platform::OpenDir(held.Path().c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = platform::EntryName(*entry);
    if (is_leftover(name)) leftovers.push_back(held.PathOf(name));
  }
  // Nothing is removed until the listing is closed, so readdir does not run over a folder this
  // function is changing.
  closedir(dir);
  int removed = 0;
  for (const std::string& path : leftovers) {
    struct stat info {};
    // LstatPath looks at a link itself, so a link with a leftover's name is not a regular file and
    // stays.
    if (platform::LstatPath(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (platform::Sys().unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

int RemoveLeftoverTempsOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // "x" gives ".", "/x" gives "/" and "a/b/x" gives "a/b".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return RemoveLeftoverTemps(folder,
                             [&name](const std::string& entry) { return CReplacementFile::IsTempOf(entry, name); });
}

}  // namespace base
