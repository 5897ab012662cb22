/*
 * Tells whether a folder already holds a finance set, makes the hidden folder a new set is built
 * in, and clears away such folders that were never finished. Creation and cleanup agree on two
 * things: the shape of the folder's name and the mark file inside it. Cleanup demands both before
 * it deletes, so a change to either has to be made on both sides.
 */
#include "biz_fa_src/finace/finace_set_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>
#include <string>
#include <vector>

#include "base/files/dir_tree.h"
#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "platform/disk_calls.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/data_set_path.h"
#include "tables/config/finace_book_name.h"

namespace {

constexpr char kNewSetMark[] = ".new-";
constexpr size_t kRandomLength = 6;
constexpr int kFolderTries = 100;

// True when `folder` is a folder (not a link) holding the creation's mark:
// one a creation made and did not finish.
bool IsHalfMadeSet(const std::string& folder) {
  struct stat info {};
  // Only a folder goes: a link of that shape is never followed.
  if (platform::LstatPath(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  const std::string mark = DataSetFilePath(folder, DataSetFileType::kMakingMark);
  // The mark must be a regular file itself; a link of that name does not count.
  return platform::LstatPath(mark.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Asks for the files with fixed names first and lists the folder only when none is there, for the
// user settings and journals whose names vary.
bool HoldsFinaceSetFiles(CDataSetPath* paths) {
  const std::string folder = DataSetFolder(paths->GetRoot(), paths->GetSubDir());
  for (const char* file : paths->GetSetFiles()) {
    if (CFileSysUtil::FileExists(file)) return true;
  }
  for (DataSetFileType kind : {DataSetFileType::kHistoryFolder, DataSetFileType::kSetMarker}) {
    if (CFileSysUtil::FileExists(DataSetFilePath(folder, kind))) return true;
  }
  std::vector<std::string> found;
  CFileSysUtil().EnumFilesMulti(
      folder.c_str(), {DataSetFileWildcard(DataSetFileType::kUserCfg), DataSetFileWildcard(DataSetFileType::kJournal)},
      found, false, 0);
  // A link that leads nowhere holds nothing, as for the files above.
  return std::any_of(found.begin(), found.end(),
                     [](const std::string& file) { return CFileSysUtil::FileExists(file); });
}

// MakeDir both tests and claims the name in one step, so two creations cannot end up sharing a
// folder. A taken name leads to another try, up to kFolderTries; any other error ends the search
// at once.
std::string MakeNewSetFolder(const std::string& root, const std::string& set) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  // The bounds are inclusive: 62 characters and the closing zero make a size of 63, so the last
  // index is 61.
  std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
  for (int attempt = 0; attempt < kFolderTries; ++attempt) {
    // Set "S" may give ".S.new-a1B2c3".
    std::string name = "." + set + kNewSetMark;
    for (size_t i = 0; i < kRandomLength; ++i) name += kLetters[pick(random)];
    const std::string folder = DataSetFolder(root, name);
    if (platform::MakeDir(folder.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      return "";
    }
    // The mark goes in first: a folder without it is no creation's.
    if (!CFilePath(DataSetFilePath(folder, DataSetFileType::kMakingMark)).CreateEmpty() ||
        platform::MakeDir(DataSetFilePath(folder, DataSetFileType::kHistoryFolder).c_str(), 0777) != 0) {
      (void)base::DeleteDirTree(folder.c_str(), 1);
      // The unfinished folder is deleted first, so a failed call does not leave it for the next
      // cleanup.
      return "";
    }
    return name;
  }
  return "";
}

// Measures from the end, where the lengths are fixed, so a set name that itself contains ".new-"
// is still split correctly. For ".S.new-a1B2c3" (13 characters) the random part starts at 7, the
// mark at 2, and the set name is "S".
bool IsNewSetFolderName(const std::string& name) {
  // The shortest name is 13 long: the dot, one character of set name, five of mark and six random
  // ones. This also keeps the subtractions below from wrapping.
  if (name.size() < 1 + sizeof(kNewSetMark) - 1 + kRandomLength + 1 || name[0] != '.') return false;
  const size_t random = name.size() - kRandomLength;
  const size_t mark = random - (sizeof(kNewSetMark) - 1);
  if (name.compare(mark, sizeof(kNewSetMark) - 1, kNewSetMark) != 0) return false;
  for (size_t i = random; i < name.size(); ++i) {
    // The cast is needed: isalnum is undefined for negative values, which bytes of a UTF-8 name
    // can be where char is signed.
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return IsSafeFinaceBookName(name.substr(1, mark - 1).c_str());
}

// Collects the names first and deletes after closing the listing, so the folder does not change
// while it is read. A root that cannot be opened gives 0.
int RemoveHalfMadeSets(const std::string& root) {
  std::vector<std::string> half_made;
  DIR* dir = platform::OpenDir(root.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = platform::EntryName(*entry);
    if (IsNewSetFolderName(name)) half_made.push_back(DataSetFolder(root, name));  // checked once listed
  }
  closedir(dir);
  int removed = 0;
  for (const std::string& folder : half_made) {
    // The name alone is not enough: the mark is checked right before deleting, and only a folder
    // whose deletion succeeds is counted.
    if (IsHalfMadeSet(folder) && base::DeleteDirTree(folder.c_str(), 1)) ++removed;
  }
  return removed;
}
