/*
 * Creates marked temporary files beside a target and sweeps up stale ones; both halves share the
 * two marks, so files left under a changed mark would no longer match.
 */
#include "kerno/staging_file.h"

#include "base/files/leftover_temps.h"
#include "base/files/replacement_file.h"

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
  // For "/a.xml" the slash is at 0, and substr(0, 0) would name an empty folder instead of the
  // root.
  const std::string folder = slash == 0 ? std::string("/") : target.substr(0, slash);
  const std::string name = target.substr(slash + 1);
  base::RemoveLeftoverTemps(folder, [&name](const std::string& entry) {
    return CReplacementFile::IsMarkedTempOf(entry, name, kPrefix, kSuffix);
  });
}

}  // namespace kerno
