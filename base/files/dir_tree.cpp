/*
 * Empties a folder depth first, since a folder can be removed only once nothing is left in it. The
 * path is normalized once at the entry point, and the recursion then works on each folder's list
 * of names. A subfolder that cannot be removed ends the whole walk, while a file that cannot be
 * deleted does not.
 */
#include "base/files/dir_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace base {
namespace {

// Entry names of a real folder (a link is not opened); empty when it cannot
// be read.
std::vector<std::string> EntriesOf(const std::string& folder) {
  std::vector<std::string> names;
  const int fd = platform::OpenPath(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return names;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    // A successful fdopendir hands the descriptor to closedir; after a failure it is still ours to
    // close.
    close(fd);
    return names;
  }
  while (const dirent* entry = readdir(dir)) {
    const std::string name = platform::EntryName(*entry);
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

void DeleteFile(const std::string& path, const struct stat& st) {
  // Links get no second try, because chmod would change the mode of the link's target.
  if (platform::UnlinkPath(path.c_str()) != 0 && !S_ISLNK(st.st_mode)) {
    platform::ChmodPath(path.c_str(), st.st_mode | S_IWUSR);
    platform::UnlinkPath(path.c_str());
  }
  printf("delete file: %s\n", path.c_str());
}

bool DeleteTree(const std::string& folder, bool remove_self) {
  struct stat st;
  // A link given as the root is unlinked or left alone, and its target is never listed.
  if (platform::LstatPath(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (remove_self) DeleteFile(folder, st);
    return true;
  }
  for (const std::string& name : EntriesOf(folder)) {
    const std::string path = folder + "/" + name;
    if (platform::LstatPath(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!DeleteTree(path, true)) return false;
    } else {
      DeleteFile(path, st);
    }
  }
  if (remove_self && platform::RemoveDir(folder.c_str()) != 0) return false;
  printf("remove dir: %s\n", folder.c_str());
  return true;
}

}  // namespace

bool DeleteDirTree(const char* folder, uint8_t remove_self) {
  if (folder == nullptr) return false;
  return DeleteTree(platform::NormalizePath(folder), remove_self == 1);
}

}  // namespace base
