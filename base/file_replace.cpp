#include "base/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/path_parts.h"
#include "platform/path_normalize.h"

namespace base {
namespace {

// The process's umask, read without changing it (umask() would race with
// other threads creating files).
mode_t CurrentUmask() {
  mode_t mask = 022;
  if (FILE* status = fopen("/proc/self/status", "re")) {
    char line[128];
    while (fgets(line, sizeof line, status) != nullptr) {
      if (strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(strtoul(line + 6, nullptr, 8));
        break;
      }
    }
    fclose(status);
  }
  return mask;
}

mode_t ModeForReplacement(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~CurrentUmask();
}

bool WriteFully(int fd, const void* bytes, uint64_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, 1 << 20));
    const ssize_t n = write(fd, p, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    count -= static_cast<uint64_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  close(fd);
  return ok;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, const void* bytes, uint64_t count) {
  if (bytes == nullptr && count > 0) return false;
  const std::string target = platform::NormalizePath(path);
  const size_t separator = LastSeparatorOf(target);
  std::string folder = separator == std::string::npos ? "." : target.substr(0, separator);
  if (folder.empty()) folder = "/";
  const std::string name = separator == std::string::npos ? target : target.substr(separator + 1);
  // A dot name, so that folder listings skip a temporary file left by a crash.
  std::string temp = folder + "/." + name.substr(0, 64) + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = WriteFully(fd, bytes, count) && fchmod(fd, ModeForReplacement(target)) == 0 && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  return SyncFolder(folder);
}

}  // namespace base
