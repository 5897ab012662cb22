#pragma once
// The file paths of the open finance set: "<root>/<set folder>/<file>",
// with the names of data_set_file_name.h. Each getter answers a text of its
// own, valid until that getter is called again; different getters do not
// disturb each other (so they are not for use from two threads).

#include <array>
#include <cstdint>
#include <string>

#include "tables/config/data_set_file_name.h"

class CDataSetPath {
 public:
  CDataSetPath() = default;
  CDataSetPath(const CDataSetPath&) = delete;
  CDataSetPath& operator=(const CDataSetPath&) = delete;

  // Keeps at most 255 characters of `root` and 127 of `sub_dir`.
  void Set(const char* root, const char* sub_dir);
  const char* GetRoot() const { return root_; }
  const char* GetSubDir() const { return sub_dir_; }

  const char* GetRoleFile() { return Path(DataSetFileType::kRole); }
  const char* GetDataProfileFile() { return Path(DataSetFileType::kDataProfile); }
  const char* GetCompanyFile() { return Path(DataSetFileType::kCompany); }
  const char* GetUserFile() { return Path(DataSetFileType::kUser); }
  const char* GetAccPersonFile() { return Path(DataSetFileType::kAccPerson); }
  const char* GetAccountingAccountFile() { return Path(DataSetFileType::kAccountingAccount); }
  const char* GetAccTransferFile() { return Path(DataSetFileType::kAccTransfer); }
  const char* GetBillTypeFile() { return Path(DataSetFileType::kBillType); }
  const char* GetBillBookFile() { return Path(DataSetFileType::kBillBook); }
  const char* GetProjectFile() { return Path(DataSetFileType::kProject); }
  const char* GetBillRecordFile() { return Path(DataSetFileType::kBillRecord); }
  const char* GetDlBillBookFile() { return Path(DataSetFileType::kDlBillBook); }
  const char* GetDlAccFile() { return Path(DataSetFileType::kDlAcc); }
  const char* GetDlPersonFile() { return Path(DataSetFileType::kDlPerson); }
  const char* GetDlProjectFile() { return Path(DataSetFileType::kDlProject); }
  const char* GetDlBillTypeFile() { return Path(DataSetFileType::kDlBillType); }
  const char* GetBrTemplateFile() { return Path(DataSetFileType::kBrTemplate); }
  const char* GetBrAutomationFile() { return Path(DataSetFileType::kBrAutomation); }
  const char* GetFinaceCfgFile() { return Path(DataSetFileType::kFinaceCfg); }
  // The paths of every table, the bill file and the configuration a set
  // keeps (all but the users' settings): the kinds of kDataSetFixedFiles,
  // each through its getter's text.
  std::array<const char*, kDataSetFixedFiles.size()> GetSetFiles();
  // The settings file of user `user_id`: "cfg_user_<id>.xml".
  const char* GetUserCfgFile(int user_id) { return Path(DataSetFileType::kUserCfg, user_id); }

 private:
  // Fills the text of kind `type` with its path (at most 511 characters)
  // and answers it.
  const char* Path(DataSetFileType type, int64_t number = 0);

  char root_[256] = {};
  char sub_dir_[128] = {};
  std::string paths_[kDataSetFileTypeCount];
};
