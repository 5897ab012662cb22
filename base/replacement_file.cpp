#include "base/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/gbk.h"
#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace {

// Longest part of the target's name kept in the temporary file's name.
constexpr size_t kTempNameRoom = 64;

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

// The first bytes of `name`, never cutting a double-byte character in two.
std::string ShortName(const std::string& name) {
  size_t end = 0;
  while (end < name.size()) {
    const size_t next = end + base::GbkCharLength(name.c_str() + end);
    if (next > kTempNameRoom) break;
    end = next;
  }
  return name.substr(0, end);
}

bool SyncPath(const std::string& path, int flags) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), flags | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = sys.fsync(fd) == 0;
  return sys.close(fd) == 0 && ok;
}

}  // namespace

CReplacementFile::~CReplacementFile() { Remove(); }

void CReplacementFile::Remove() {
  if (!temp_.empty()) platform::Sys().unlink(temp_.c_str());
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
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  std::string temp = folder_ + "/." + ShortName(name) + ".XXXXXX";
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  temp_ = temp;
  if (sys.close(fd) != 0) {
    Remove();
    return false;
  }
  return true;
}

bool CReplacementFile::Commit(mode_t new_mode) {
  if (temp_.empty()) return false;
  const platform::SysCalls& sys = platform::Sys();
  struct stat st;
  const bool found = sys.stat_path(target_.c_str(), &st) == 0;
  // Only a missing target is a new one: any other error would lose the old
  // file's permission bits.
  const bool new_target = !found && errno == ENOENT;
  const mode_t mode = found && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (new_mode & 0777 & ~CurrentUmask());
  bool ok = (found || new_target) && sys.chmod(temp_.c_str(), mode) == 0 && SyncPath(temp_, O_RDONLY);
  if (ok) ok = sys.rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Remove();
    return false;
  }
  temp_.clear();
  return SyncPath(folder_, O_RDONLY | O_DIRECTORY);
}
