#include "kerno/staging_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "base/files/replacement_file.h"
#include "platform/disk_calls.h"

namespace kerno {
namespace {

constexpr char kPrefix[] = ".kerno-";
constexpr char kSuffix[] = ".kerno-tmp";

}  // namespace

bool CreateStagingFile(CReplacementFile* file, const std::string& target) {
  return file->CreateMarked(target.c_str(), kPrefix, kSuffix);
}

void RemoveStagingLeftovers(const std::string& target) {
  const size_t slash = target.rfind('/');
  if (slash == std::string::npos) return;
  const std::string folder = slash == 0 ? std::string("/") : target.substr(0, slash);
  const std::string name = target.substr(slash + 1);
  DIR* dir = platform::OpenDir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> leftovers;
  while (const dirent* entry = readdir(dir)) {
    if (CReplacementFile::IsMarkedTempOf(platform::EntryName(*entry), name, kPrefix, kSuffix))
      leftovers.push_back(folder + "/" + platform::EntryName(*entry));
  }
  closedir(dir);
  for (const std::string& path : leftovers) {
    struct stat info {};
    if (platform::LstatPath(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) platform::UnlinkPath(path.c_str());
  }
}

}  // namespace kerno
