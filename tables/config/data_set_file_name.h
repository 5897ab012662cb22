#pragma once
// The names of a finance set's files and folders on disk, spelled here and
// nowhere else. A set lives in the folder "<data root>/<set name>"
// (DataSetFolder); each file or folder it keeps there has a kind, and
// DataSetFileName makes a kind's name, DataSetFilePath joins it to a set
// folder and ParseDataSetFileName reads a name back into its kind and
// number. Every place that makes, finds or recognises a set's file asks
// these functions.
//
// Three names are the start data's, filled in where they are used: the
// body of a change journal's name (the format fmt_act_file, with the action
// number and the time; the journal-name functions of the user object make
// and read it), the list of retired journals (fmt_act_seg_xml) and the
// network-user file (fmt_net_user_cfg). Here a journal is known by the
// ending its name has, whatever the format made before it.
//
// The history folder is the one named here. The start data also carry a
// format for it (fmt_act_history, "%s/history" in every shipped copy); it is
// not read: every set is made with this folder, and a set folder keeps its
// layout when it is copied to another program folder.
//
// Nothing here touches the disk; every function answers at once.

#include <array>
#include <cstdint>
#include <string>

enum class DataSetFileType {
  // The set's tables, one XML file each.
  kRole,
  kDataProfile,
  kCompany,
  kUser,
  kAccPerson,
  kAccountingAccount,
  kAccTransfer,
  kBillType,
  kBillBook,
  kProject,
  kBillRecord,  // the bill file
  // The data-link builders' configuration, one file per kind of entity.
  kDlBillBook,
  kDlAcc,
  kDlPerson,
  kDlProject,
  kDlBillType,
  kBrTemplate,       // bill templates
  kBrAutomation,     // automatic rules
  kFinaceCfg,        // the set's configuration
  kBillRecordTaken,  // the bill file's record (tables/bill_file/bill_file_record.h)
  kUserCfg,          // one user's settings, numbered by the user's id
  kJournal,          // a change journal: the start data's format names it
  kSetMarker,        // the empty file that marks the folder as a set
  kRunMarker,        // written by a login, removed by its log-out
  kMakingMark,       // the first file a set's creation writes, in a folder of its own
  kHistoryFolder     // the folder replayed journals move to; keep it last
};
inline constexpr int kDataSetFileTypeCount = static_cast<int>(DataSetFileType::kHistoryFolder) + 1;

// The name of the set marker, "__good_finace_don't del this__" (the name of
// kind kSetMarker).
extern const char kFinaceBookMarker[];

// The kinds a set keeps under one fixed name each and writes through safe
// replacements: its tables, the bill file and its record, the data-link and
// rule files and its configuration (not its users' settings, journals,
// markers or history folder).
inline constexpr std::array<DataSetFileType, 20> kDataSetFixedFiles = {
    DataSetFileType::kRole,        DataSetFileType::kDataProfile,    DataSetFileType::kCompany,
    DataSetFileType::kUser,        DataSetFileType::kAccPerson,      DataSetFileType::kAccountingAccount,
    DataSetFileType::kAccTransfer, DataSetFileType::kBillType,       DataSetFileType::kBillBook,
    DataSetFileType::kProject,     DataSetFileType::kBillRecord,     DataSetFileType::kDlBillBook,
    DataSetFileType::kDlAcc,       DataSetFileType::kDlPerson,       DataSetFileType::kDlProject,
    DataSetFileType::kDlBillType,  DataSetFileType::kBrTemplate,     DataSetFileType::kBrAutomation,
    DataSetFileType::kFinaceCfg,   DataSetFileType::kBillRecordTaken};

// The folder of set `set_name` under the data root `root`: root, "/", name.
std::string DataSetFolder(const std::string& root, const std::string& set_name);

// The name (no folder) of the file or folder of kind `type`. `number` is
// the user's id for kUserCfg ("cfg_user_<id>.xml") and unused for the other
// kinds. kJournal answers "": a journal's name is the start data's format's.
std::string DataSetFileName(DataSetFileType type, int64_t number = 0);

// DataSetFileName of `type` and `number` inside the set folder `folder`:
// folder, "/", name.
std::string DataSetFilePath(const std::string& folder, DataSetFileType type, int64_t number = 0);

// Reads the file name `name` (no folder) into its kind and number (the
// user's id for kUserCfg, 0 for the other kinds); true when it is one.
// kUserCfg takes "cfg_user_" + digits (a value that fits 64 bits) + ".xml";
// kJournal any name of one byte or more before the journal ending ".act".
// Any other name (a person's file, a copy, a temporary file, a name in
// other letter case, a name holding "/") is no kind: false, *type and *number untouched.
bool ParseDataSetFileName(const std::string& name, DataSetFileType* type, int64_t* number);

// A pattern for CFileSysUtil::EnumFiles that every name of kind `type`
// matches: the name itself for the kinds with one name, "*.act" for
// journals, and for users' settings "cfg_user_*", which also takes other
// files named after one, such as a copy of a damaged one.
std::string DataSetFileWildcard(DataSetFileType type);
