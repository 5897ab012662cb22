#pragma once
// The file paths of the open finance set: "<root>/<set folder>/<file>".
// Each getter answers a text of its own, valid until that getter is called
// again; different getters do not disturb each other (so they are not for
// use from two threads).

#include <array>
#include <string>

class CDataSetPath {
 public:
  CDataSetPath() = default;
  CDataSetPath(const CDataSetPath&) = delete;
  CDataSetPath& operator=(const CDataSetPath&) = delete;

  // Keeps at most 255 characters of `root` and 127 of `sub_dir`.
  void Set(const char* root, const char* sub_dir);
  const char* GetRoot() const { return root_; }
  const char* GetSubDir() const { return sub_dir_; }

  const char* GetRoleFile() { return Path(kRole, "role.xml"); }
  const char* GetDataProfileFile() { return Path(kDataProfile, "data_profile.xml"); }
  const char* GetCompanyFile() { return Path(kCompany, "company.xml"); }
  const char* GetUserFile() { return Path(kUser, "user.xml"); }
  const char* GetAccPersonFile() { return Path(kAccPerson, "acc_person.xml"); }
  const char* GetAccountingAccountFile() { return Path(kAccount, "accounting_account.xml"); }
  const char* GetAccTransferFile() { return Path(kAccTransfer, "acc_transfer.xml"); }
  const char* GetBillTypeFile() { return Path(kBillType, "bill_type.xml"); }
  const char* GetBillBookFile() { return Path(kBillBook, "bill_book.xml"); }
  const char* GetProjectFile() { return Path(kProject, "project.xml"); }
  const char* GetBillRecordFile() { return Path(kBillRecord, "bill_record.dat"); }
  const char* GetDlBillBookFile() { return Path(kDlBillBook, "dl_bill_book.xml"); }
  const char* GetDlAccFile() { return Path(kDlAcc, "dl_acc.xml"); }
  const char* GetDlPersonFile() { return Path(kDlPerson, "dl_person.xml"); }
  const char* GetDlProjectFile() { return Path(kDlProject, "dl_project.xml"); }
  const char* GetDlBillTypeFile() { return Path(kDlBillType, "dl_bill_type.xml"); }
  const char* GetBrTemplateFile() { return Path(kBrTemplate, "br_template.xml"); }
  const char* GetBrAutomationFile() { return Path(kBrAutomation, "br_automation.xml"); }
  const char* GetFinaceCfgFile() { return Path(kFinaceCfg, "finace_cfg.xml"); }
  // The paths of every table, the bill file and the configuration a set
  // keeps (all but the users' settings), through their getters.
  std::array<const char*, 19> GetSetFiles() {
    return {GetRoleFile(),       GetDataProfileFile(),       GetCompanyFile(),     GetUserFile(),
            GetAccPersonFile(),  GetAccountingAccountFile(), GetAccTransferFile(), GetBillTypeFile(),
            GetBillBookFile(),   GetProjectFile(),           GetBillRecordFile(),  GetDlBillBookFile(),
            GetDlAccFile(),      GetDlPersonFile(),          GetDlProjectFile(),   GetDlBillTypeFile(),
            GetBrTemplateFile(), GetBrAutomationFile(),      GetFinaceCfgFile()};
  }
  // The settings file of user `user_id`: "cfg_user_<id>.xml".
  const char* GetUserCfgFile(int user_id);

 private:
  enum Slot {
    kRole,
    kDataProfile,
    kCompany,
    kUser,
    kAccPerson,
    kAccount,
    kAccTransfer,
    kBillType,
    kBillBook,
    kProject,
    kBillRecord,
    kDlBillBook,
    kDlAcc,
    kDlPerson,
    kDlProject,
    kDlBillType,
    kBrTemplate,
    kBrAutomation,
    kFinaceCfg,
    kUserCfg,
    kSlotCount
  };
  // Fills the getter's text with the path of `file` (at most 511
  // characters) and answers it.
  const char* Path(Slot slot, const char* file);

  char root_[256] = {};
  char sub_dir_[128] = {};
  std::string paths_[kSlotCount];
};
