#include "base/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/path_normalize.h"

namespace {

// The process's umask, read without changing it (umask() would race with
// other threads creating files).
mode_t CurrentUmask() {
  mode_t mask = 022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[128];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::strncmp(line, "Umask:", 6) == 0) {
        mask = static_cast<mode_t>(std::strtoul(line + 6, nullptr, 8));
        break;
      }
    }
    std::fclose(status);
  }
  return mask;
}

bool SyncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0;
  return close(fd) == 0 && ok;
}

}  // namespace

CReplacementFile::~CReplacementFile() { Remove(); }

void CReplacementFile::Remove() {
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool CReplacementFile::Create(const char* target) {
  Remove();
  if (target == nullptr || target[0] == '\0') return false;
  target_ = platform::NormalizePath(target);
  // After normalising, '/' is the only separator and never a GBK trail byte.
  const size_t slash = target_.rfind('/');
  if (slash == std::string::npos) {
    folder_.assign(1, '.');
  } else if (slash == 0) {
    folder_.assign(1, '/');
  } else {
    folder_.assign(target_, 0, slash);
  }
  // A short dot name: folder listings skip one that a crash leaves behind.
  std::string temp = folder_ + "/.xml~XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  temp_ = temp;
  return true;
}

bool CReplacementFile::Commit() {
  if (temp_.empty()) return false;
  struct stat st;
  const mode_t mode =
      stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (0666 & ~CurrentUmask());
  bool ok = chmod(temp_.c_str(), mode) == 0 && SyncPath(temp_, O_RDONLY);
  if (ok) ok = rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Remove();
    return false;
  }
  temp_.clear();
  return SyncPath(folder_, O_RDONLY | O_DIRECTORY);
}
