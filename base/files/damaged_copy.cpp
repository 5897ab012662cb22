#include "base/files/damaged_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/files/folder_sync.h"
#include "base/time/local_now.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

constexpr char kDamagedTag[] = "damaged";
// Names tried after the first: "-2" up to "-99".
constexpr int kNameTries = 99;

// "-20240501-093000": the local date and time of the moment.
std::string Stamp() {
  const std::time_t now = LocalNow();
  std::tm local{};
  gmtime_r(&now, &local);  // the local clock already
  char stamp[72];          // room for any int the format may be given
  std::snprintf(stamp, sizeof(stamp), "-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return stamp;
}

// The name `number` of what is kept for `path`: the file's own with "." +
// the tag and the stamp, then "-<number>" from the second on.
std::string AsideName(const std::string& path, const std::string& tag, const std::string& stamp, int number) {
  std::string name = path + "." + tag + stamp;
  if (number > 1) name += "-" + std::to_string(number);
  return name;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A copy of `bytes` kept beside the file at `path` before, or "".
std::string EarlierCopyOf(const std::string& path, const std::vector<char>& bytes) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string> copies;
  CFileSysUtil().EnumFiles(FolderOf(path).c_str(), (name + "." + kDamagedTag + "-*").c_str(), copies, false, 0);
  std::vector<char> kept;
  for (const std::string& copy : copies) {
    struct stat info {};
    if (platform::Sys().stat_path(copy.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<size_t>(info.st_size) != bytes.size()) {
      continue;
    }
    if (LoadFileData(copy.c_str(), kept) && kept == bytes) return copy;
  }
  return "";
}

// Whether name[at..at+count) are all digits.
bool Digits(const std::string& name, size_t at, size_t count) {
  if (at + count > name.size()) return false;
  for (size_t i = at; i < at + count; ++i) {
    if (std::isdigit(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path) {
  struct stat info {};
  if (platform::Sys().stat_path(path.c_str(), &info) != 0) return "";
  if (!S_ISREG(info.st_mode)) return MoveAside(path, kDamagedTag);
  std::vector<char> bytes;
  if (!LoadFileData(path.c_str(), bytes)) return "";
  // The same damage met again (a login that could not rebuild the file, or
  // the damaged file put back) is not kept twice.
  std::string earlier = EarlierCopyOf(path, bytes);
  if (!earlier.empty()) return earlier;
  // A name of its own, never one a person or an earlier copy holds.
  const std::string stamp = Stamp();
  return WriteNewFileUnderFreeName([&](int number) { return AsideName(path, kDamagedTag, stamp, number); }, kNameTries,
                                   bytes.data(), bytes.size());
}

std::string MoveAside(const std::string& path, const std::string& tag) {
  const std::string stamp = Stamp();
  for (int number = 1; number <= kNameTries; ++number) {
    const std::string aside = AsideName(path, tag, stamp, number);
    if (platform::Sys().rename_new(path.c_str(), aside.c_str()) == 0) {
      // Unsynced, a crash may at worst bring the old name back.
      (void)base::SyncFolder(FolderOf(path));
      return aside;
    }
    if (errno != EEXIST) return "";
  }
  return "";
}

bool IsDamagedCopyName(const std::string& name, std::string* original) {
  const std::string marker = std::string(".") + kDamagedTag + "-";
  // "-YYYYMMDD-HHMMSS", then perhaps "-<number>".
  constexpr size_t kStampLength = 16;
  for (size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at + 1)) {
    const size_t stamp = at + marker.size() - 1;
    if (at == 0 || !Digits(name, stamp + 1, 8) || name.size() < stamp + kStampLength || name[stamp + 9] != '-' ||
        !Digits(name, stamp + 10, 6)) {
      continue;
    }
    const size_t end = stamp + kStampLength;
    const bool plain = end == name.size();
    const bool numbered = name.size() > end + 1 && name.size() <= end + 3 && name[end] == '-' &&
                          Digits(name, end + 1, name.size() - end - 1);
    if (!plain && !numbered) continue;
    if (original != nullptr) *original = name.substr(0, at);
    return true;
  }
  return false;
}

}  // namespace base
