// The conversion of paths between the program's GBK text and the system's
// UTF-8 names, part by part. Names read back from the system (a folder's
// entries, the working folder) are outside input. Every path keeps its
// separators; a part the conversion changed comes back unchanged the other
// way; errno is kept. Paths are put under a folder that does not exist, so
// the fallback to a folder under its raw bytes never applies.

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/disk_path.h"

namespace {

using zel_fuzz::Check;

constexpr char kMissingRoot[] = "/zel-fuzz-no-such-folder/";

std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

// `converted` is `convert` applied to `path`; `back` turns a part into the
// other form. Checks the separators and that a changed part comes back.
template <typename Back>
void CheckParts(const std::string& path, const std::string& converted, Back back) {
  const std::vector<std::string> before = Parts(path);
  const std::vector<std::string> after = Parts(converted);
  Check(before.size() == after.size(), "a conversion keeps every separator");
  if (before.size() != after.size()) return;
  for (size_t i = 0; i < before.size(); ++i) {
    Check(after[i].find('\0') == std::string::npos, "a converted part holds no NUL");
    if (after[i] != before[i]) Check(back(after[i]) == before[i], "a changed part comes back unchanged");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string name(bytes, strnlen(bytes, size));
  const std::string path = kMissingRoot + name;

  errno = EINTR;
  const std::string disk = platform::ToDiskPath(path);
  Check(errno == EINTR, "making a system name keeps errno");
  CheckParts(path, disk, [](const std::string& part) {
    return platform::FromDiskPath(kMissingRoot + part).substr(sizeof kMissingRoot - 1);
  });

  errno = ENOENT;
  const std::string text = platform::FromDiskPath(path);
  Check(errno == ENOENT, "reading a system name keeps errno");
  CheckParts(path, text, [](const std::string& part) {
    return platform::ToDiskPath(kMissingRoot + part).substr(sizeof kMissingRoot - 1);
  });
  return 0;
}
