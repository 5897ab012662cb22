#include "biz_fa_src/finace/finace_set_files.h"

#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "tables/data_set_path.h"
#include "tables/finace_book_list.h"

bool HoldsFinaceSetFiles(CDataSetPath* paths) {
  const std::string folder = std::string(paths->GetRoot()) + "/" + paths->GetSubDir();
  const char* const files[] = {
      paths->GetRoleFile(),        paths->GetDataProfileFile(), paths->GetCompanyFile(),
      paths->GetUserFile(),        paths->GetAccPersonFile(),   paths->GetAccountingAccountFile(),
      paths->GetAccTransferFile(), paths->GetBillTypeFile(),    paths->GetBillBookFile(),
      paths->GetProjectFile(),     paths->GetBillRecordFile(),  paths->GetDlBillBookFile(),
      paths->GetDlAccFile(),       paths->GetDlPersonFile(),    paths->GetDlProjectFile(),
      paths->GetDlBillTypeFile(),  paths->GetBrTemplateFile(),  paths->GetBrAutomationFile(),
      paths->GetFinaceCfgFile(),
  };
  for (const char* file : files) {
    if (CFileSysUtil::FileExists(file)) return true;
  }
  if (CFileSysUtil::FileExists(folder + "/history") || CFileSysUtil::FileExists(folder + "/" + kFinaceBookMarker)) {
    return true;
  }
  std::vector<std::string> found;
  CFileSysUtil().EnumFilesMulti(folder.c_str(), {"cfg_user_*", "*.act"}, found, false, 0);
  return !found.empty();
}
