#include "base/files/damaged_copy.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

#include "base/files/file_data.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/time/local_now.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

// A copy's name: the file's own with ".damaged-" and the local date and time.
std::string CopyName(const std::string& path, int number) {
  const std::time_t now = LocalNow();
  std::tm local{};
  gmtime_r(&now, &local);  // the local clock already
  char stamp[48];
  std::snprintf(stamp, sizeof(stamp), ".damaged-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string name = path + stamp;
  if (number > 1) name += "-" + std::to_string(number);
  return name;
}

// Anything at `path`, or a status that cannot be read: the name is taken.
bool Taken(const std::string& path) {
  struct stat info {};
  return platform::Sys().stat_path(path.c_str(), &info) == 0 || errno != ENOENT;
}

// A copy of `bytes` kept beside the file at `path` before, or "".
std::string EarlierCopyOf(const std::string& path, const std::vector<char>& bytes) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::vector<std::string> copies;
  CFileSysUtil().EnumFiles(folder.c_str(), (name + ".damaged-*").c_str(), copies, false, 0);
  std::vector<char> kept;
  for (const std::string& copy : copies) {
    struct stat info {};
    if (platform::Sys().stat_path(copy.c_str(), &info) != 0 || static_cast<size_t>(info.st_size) != bytes.size()) {
      continue;
    }
    if (LoadFileData(copy.c_str(), kept) && kept == bytes) return copy;
  }
  return "";
}

}  // namespace

std::string KeepDamagedCopy(const std::string& path) {
  std::vector<char> bytes;
  if (!LoadFileData(path.c_str(), bytes)) return "";
  // The same damage met again (a login that could not rebuild the file, or
  // the damaged file put back) is not kept twice.
  std::string earlier = EarlierCopyOf(path, bytes);
  if (!earlier.empty()) return earlier;
  // A name of its own, never one a person or an earlier copy holds.
  for (int number = 1; number < 100; ++number) {
    const std::string copy = CopyName(path, number);
    if (Taken(copy)) continue;
    if (ReplaceFileSafely(copy, bytes.data(), bytes.size())) return copy;
    // A replacement that failed after its rename (the folder's sync) leaves
    // a copy that was not kept safely: it goes, as the answer says.
    (void)std::remove(copy.c_str());
    return "";
  }
  return "";
}

}  // namespace base
