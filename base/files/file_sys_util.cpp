/*
 * Makes folder chains, lists files by name pattern and joins paths as text. The methods that take
 * a path run it through platform::NormalizePath first, and EnumInto and Canonical rely on that, as
 * they look only for '/'. Both enumerations end in EnumInto, which calls itself for subfolders and
 * MatchWildcard for names. CombinePath and GetFullPath end in Canonical, which never asks the
 * disk, so a ".." behind a link is resolved by text alone.
 */
#include "base/files/file_sys_util.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/files/path_parts.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"
#include "platform/ticks.h"

namespace {

constexpr size_t kFullPathMax = 1023;

bool IsFolder(const std::string& path) {
  struct stat st;
  return platform::StatPath(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir that counts an existing folder as made.
bool MakeFolder(const std::string& path) {
  if (platform::MakeDir(path.c_str(), 0777) == 0) return true;
  // errno is tested before IsFolder, whose own disk call could overwrite it. A plain file in the
  // way gives EEXIST too, so the folder test is still needed.
  return errno == EEXIST && IsFolder(path);
}

// Tries the whole path before its parents, so an existing folder needs no climb. For "a/b/c" with
// only "a" present, "a/b/c" fails, the inner call makes "a/b", and the last line makes "a/b/c".
bool CreateChain(const std::string& path) {
  if (path.empty()) return true;
  if (MakeFolder(path)) return true;
  const size_t separator = base::LastSeparatorOf(path);
  // With no parent left to make, as for "a" or "/a", the first failure is final; this also ends
  // the recursion.
  if (separator == std::string::npos || separator == 0) return false;
  if (!CreateChain(path.substr(0, separator))) return false;
  return MakeFolder(path);
}

// Names in `folder` other than dot names, in byte order; false when the
// folder cannot be read.
bool ListNames(const std::string& folder, std::vector<std::string>& names) {
  DIR* dir = platform::OpenDir(folder.c_str());
  if (dir == nullptr) return false;
  while (const struct dirent* entry = readdir(dir)) {
    // This drops "." and ".." as well, which would send a recursive search back into the same
    // folder and its parent.
    if (entry->d_name[0] != '.') names.push_back(platform::EntryName(*entry));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return true;
}

void EnumInto(const std::string& folder, const std::vector<const char*>& patterns, std::vector<std::string>& results,
              bool recursive, int pause_ms) {
  std::vector<std::string> names;
  // The listing is read and closed before the loop, so deep recursion keeps no directory streams
  // open.
  if (folder.empty() || !ListNames(folder, names)) return;
  const std::string prefix = folder.back() == '/' ? folder : folder + "/";
  for (const std::string& name : names) {
    const std::string path = prefix + name;
    struct stat st;
    if (platform::LstatPath(path.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (recursive) EnumInto(path, patterns, results, recursive, pause_ms);
      continue;
    }
    // A link to a folder is neither entered nor listed; a link to a file, or a dangling one, goes
    // on to the patterns.
    if (S_ISLNK(st.st_mode) && IsFolder(path)) continue;
    for (const char* pattern : patterns) {
      if (CFileSysUtil::MatchWildcard(name.c_str(), pattern)) {
        results.push_back(path);
        break;
      }
    }
    // Files that matched nothing are followed by the pause too. The test keeps a negative value
    // from turning into a huge unsigned one.
    if (pause_ms > 0) platform::SleepMs(static_cast<uint32_t>(pause_ms));
  }
}

// Resolves "." and ".." in the text of a '/'-separated path.
std::string Canonical(const std::string& path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A kept ".." is not cancelled by another: "a/../../b" gives "../b", while "/../b" gives
      // "/b" because nothing lies above the root.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? "/" : "") + parts[i];
  return out.empty() ? "." : out;
}

}  // namespace

bool CFileSysUtil::CreateDirectoryChain(const std::string& path) const {
  return CreateChain(platform::NormalizePath(path));
}

bool CFileSysUtil::FileExists(const std::string& path) {
  return platform::AccessPath(platform::NormalizePath(path).c_str(), F_OK) == 0;
}

void CFileSysUtil::EnumFiles(const char* folder, const char* pattern, std::vector<std::string>& results, bool recursive,
                             int pause_ms) const {
  if (folder == nullptr || pattern == nullptr) return;
  EnumInto(platform::NormalizePath(folder), {pattern}, results, recursive, pause_ms);
}

void CFileSysUtil::EnumFilesMulti(const char* folder, const std::vector<std::string>& patterns,
                                  std::vector<std::string>& results, bool recursive, int pause_ms) const {
  if (folder == nullptr) return;
  std::vector<const char*> texts;
  for (const std::string& pattern : patterns) texts.push_back(pattern.c_str());
  EnumInto(platform::NormalizePath(folder), texts, results, recursive, pause_ms);
}

bool CFileSysUtil::MatchWildcard(const char* name, const char* pattern) {
  if (name == nullptr || pattern == nullptr) return false;
  const size_t length = strlen(pattern);
  const bool negated = pattern[0] == '!';
  // A '*' right after a first '!' still counts as leading, since the '!' is dropped from the core:
  // "!*bc" takes "abc" by its ending.
  const bool leading = pattern[0] == '*' || (negated && pattern[1] == '*');
  const bool trailing = length > 0 && pattern[length - 1] == '*';
  std::string core;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p != '*' && *p != '!') core += *p;
  }
  const std::string_view text(name);
  // The pattern "*" is both leading and trailing with an empty core, which is found in any name,
  // even an empty one.
  if (leading && trailing) return text.find(core) != std::string_view::npos;
  if (leading) return text.ends_with(core);
  if (trailing) return text.starts_with(core);
  return text == core;
}

std::string CFileSysUtil::CombinePath(const std::string& folder, const std::string& relative) const {
  const std::string base_path = platform::NormalizePath(folder);
  const std::string rest = platform::NormalizePath(relative);
  if (base_path.empty() && rest.empty()) return std::string();
  if (base_path.empty() || (!rest.empty() && rest[0] == '/')) return Canonical(rest);
  if (rest.empty()) return Canonical(base_path);
  return Canonical(base_path + "/" + rest);
}

std::string CFileSysUtil::GetFullPath(const std::string& file_name) const {
  const std::string name = platform::NormalizePath(file_name);
  if (name.empty()) return std::string();
  std::string full = name;
  if (name[0] != '/') {
    const std::string cwd = platform::CurrentDir();
    // Going on with an empty folder would turn "x" into "/x", a path at the root.
    if (cwd.empty()) return std::string();
    full = cwd + "/" + name;
  }
  full = Canonical(full);
  // The length is measured after resolving, so a longer input that shrinks through ".." can still
  // pass.
  return full.size() > kFullPathMax ? std::string() : full;
}
