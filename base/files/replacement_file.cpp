#include "base/files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "base/files/folder_sync.h"
#include "base/text/gbk.h"
#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace {

// Longest part of the target's name kept in the temporary file's name.
constexpr size_t kTempNameRoom = 64;
// The random part of a temporary file's name.
constexpr size_t kRandomLength = 6;
// What follows the target's name in a temporary file's name, before the
// random part: a tag no person gives a file of their own by chance.
constexpr char kTempTag[] = ".zel-tmp-";
constexpr size_t kTempTagLength = sizeof(kTempTag) - 1;
constexpr int kMarkedTries = 100;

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

bool IsRandomPart(const std::string& text, size_t at, size_t length) {
  for (size_t i = at; i < at + length; ++i) {
    if (std::isalnum(static_cast<unsigned char>(text[i])) == 0) return false;
  }
  return true;
}

// Gives the temporary file `mode` and syncs it through one descriptor that
// refuses a link: one put in the temporary file's place is never changed.
bool SetModeAndSync(const std::string& path, mode_t mode, bool sync = true) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool ok = sys.fchmod(fd, mode) == 0 && (!sync || sys.fsync(fd) == 0);
  return sys.close(fd) == 0 && ok;
}

}  // namespace

CReplacementFile::~CReplacementFile() { Remove(); }

void CReplacementFile::Remove() {
  if (!temp_.empty()) platform::Sys().unlink(temp_.c_str());
  temp_.clear();
}

std::string CReplacementFile::SetTarget(const char* target) {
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
  return slash == std::string::npos ? target_ : target_.substr(slash + 1);
}

bool CReplacementFile::Create(const char* target) {
  Remove();
  if (target == nullptr || target[0] == '\0') return false;
  const std::string name = SetTarget(target);
  std::string temp = TempPattern(folder_, name);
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

bool CReplacementFile::CreateMarked(const char* target, const std::string& prefix, const std::string& suffix) {
  Remove();
  if (target == nullptr || target[0] == '\0') return false;
  const std::string name = SetTarget(target);
  if (name.empty()) return false;
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
  const platform::SysCalls& sys = platform::Sys();
  // As mkstemp does, with a suffix after the random part: a fresh name,
  // never an existing file (O_EXCL also refuses a link in its place).
  for (int attempt = 0; attempt < kMarkedTries; ++attempt) {
    std::string random_part(kRandomLength, 'X');
    for (char& c : random_part) c = kLetters[pick(random)];
    const std::string temp = folder_ + "/" + prefix + name + "." + random_part + suffix;
    const int fd = sys.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return false;
    temp_ = temp;
    if (sys.close(fd) != 0) {
      Remove();
      return false;
    }
    return true;
  }
  return false;
}

std::string CReplacementFile::TempPattern(const std::string& folder, const std::string& name) {
  return folder + "/." + ShortName(name) + kTempTag + std::string(kRandomLength, 'X');
}

bool CReplacementFile::IsTempOf(const std::string& entry, const std::string& name) {
  std::string target;
  return TempTargetOf(entry, &target) && target == ShortName(name);
}

bool CReplacementFile::TempTargetOf(const std::string& entry, std::string* name) {
  constexpr size_t kEnd = kTempTagLength + kRandomLength;
  if (entry.size() <= 1 + kEnd || entry[0] != '.') return false;
  const size_t tag = entry.size() - kEnd;
  if (entry.compare(tag, kTempTagLength, kTempTag) != 0 || !IsRandomPart(entry, tag + kTempTagLength, kRandomLength))
    return false;
  *name = entry.substr(1, tag - 1);
  return true;
}

bool CReplacementFile::IsMarkedTempOf(const std::string& entry, const std::string& name, const std::string& prefix,
                                      const std::string& suffix) {
  const size_t length = prefix.size() + name.size() + 1 + kRandomLength + suffix.size();
  if (name.empty() || entry.size() != length || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(prefix.size(), name.size(), name) != 0 || entry[prefix.size() + name.size()] != '.' ||
      entry.compare(length - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  return IsRandomPart(entry, prefix.size() + name.size() + 1, kRandomLength);
}

CReplacementFile::NewCommit CReplacementFile::CommitNew(const std::string& target, mode_t new_mode) {
  if (temp_.empty()) return NewCommit::kFailed;
  const platform::SysCalls& sys = platform::Sys();
  bool ok = SetModeAndSync(temp_, new_mode & 0777 & ~CurrentUmask());
  if (ok && sys.rename_new(temp_.c_str(), platform::NormalizePath(target).c_str()) != 0) {
    if (errno == EEXIST) return NewCommit::kNameTaken;
    ok = false;
  }
  if (!ok) {
    Remove();
    return NewCommit::kFailed;
  }
  temp_.clear();
  return base::SyncFolder(folder_) ? NewCommit::kDone : NewCommit::kUnsynced;
}

bool CReplacementFile::CommitAs(mode_t new_mode, Durability durability) {
  if (temp_.empty()) return false;
  const platform::SysCalls& sys = platform::Sys();
  struct stat st;
  const bool found = sys.stat_path(target_.c_str(), &st) == 0;
  // Only a missing target is a new one: any other error would lose the old
  // file's permission bits.
  const bool new_target = !found && errno == ENOENT;
  const mode_t mode = found && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : (new_mode & 0777 & ~CurrentUmask());
  const bool sync = durability == Durability::kSynced;
  bool ok = (found || new_target) && SetModeAndSync(temp_, mode, sync);
  if (ok) ok = sys.rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Remove();
    return false;
  }
  temp_.clear();
  return !sync || base::SyncFolder(folder_);
}
