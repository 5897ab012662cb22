/*
 * Reads the program's path from the /proc/self/exe link, cuts it after the last slash for the
 * folder, and puts that folder before relative paths.
 */
#include "platform/exe_path.h"

#include <limits.h>
#include <unistd.h>

#include "platform/disk_path.h"

namespace platform {

std::string ExecutablePath() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0) return std::string();
  // readlink adds no terminator, so the returned length bounds the text.
  return FromDiskPath(std::string(buf, static_cast<size_t>(n)));
}

std::string ExecutableDir() {
  std::string path = ExecutablePath();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return path.substr(0, slash + 1);
}

std::string ResolveAgainstExeDir(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return ExecutableDir() + path;
}

}  // namespace platform
