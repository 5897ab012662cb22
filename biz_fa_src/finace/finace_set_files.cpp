#include "biz_fa_src/finace/finace_set_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "tables/config/data_set_file_name.h"
#include "tables/config/data_set_path.h"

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
