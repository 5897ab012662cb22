#include "biz_fa_src/finace/finace_set_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "tables/config/data_set_path.h"
#include "tables/config/finace_book_list.h"

bool HoldsFinaceSetFiles(CDataSetPath* paths) {
  const std::string folder = std::string(paths->GetRoot()) + "/" + paths->GetSubDir();
  for (const char* file : paths->GetSetFiles()) {
    if (CFileSysUtil::FileExists(file)) return true;
  }
  if (CFileSysUtil::FileExists(folder + "/history") || CFileSysUtil::FileExists(folder + "/" + kFinaceBookMarker)) {
    return true;
  }
  std::vector<std::string> found;
  CFileSysUtil().EnumFilesMulti(folder.c_str(), {"cfg_user_*", "*.act"}, found, false, 0);
  // A link that leads nowhere holds nothing, as for the files above.
  return std::any_of(found.begin(), found.end(),
                     [](const std::string& file) { return CFileSysUtil::FileExists(file); });
}
