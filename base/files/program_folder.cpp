#include "base/files/program_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace base {
namespace {

// The path with every symbolic link resolved; empty on failure (errno set).
std::string RealPath(const std::string& path) { return platform::ResolvedPath(path.c_str()); }

bool IsInside(const std::string& root, const std::string& path) {
  if (root == "/") return true;
  return path == root ||
         (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

// True when the longest existing part of `path` resolves inside `root`. A
// part that exists but cannot be resolved (a dangling link) is refused, so
// that no folder is made or file written through it.
bool ExistingPartInside(const std::string& root, std::string path) {
  for (;;) {
    const std::string resolved = RealPath(path);
    if (!resolved.empty()) return IsInside(root, resolved);
    struct stat entry;
    if ((errno != ENOENT && errno != ENOTDIR) || platform::LstatPath(path.c_str(), &entry) == 0) return false;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    path.resize(slash);
  }
}

}  // namespace

bool ResolveInFolder(const std::string& folder, const std::string& local_path, std::string* full) {
  const std::string relative = platform::NormalizePath(local_path);
  if (relative.empty() || relative[0] == '/' || relative.find("..") != std::string::npos) return false;
  const std::string root = RealPath(folder);
  if (root.empty()) return false;
  const std::string path = (root == "/" ? root : root + "/") + relative;
  if (!ExistingPartInside(root, path)) return false;
  *full = path;
  return true;
}

}  // namespace base
