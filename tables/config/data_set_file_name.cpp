/*
 * Translates between the kinds of files in a set and their names on disk, in both directions. One
 * table serves the fixed names both ways, while user settings and journals follow patterns handled
 * in code. Making a name looks the kind up in the table; parsing tries the table first, then the
 * user pattern, then the journal ending.
 */
#include "tables/config/data_set_file_name.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

// The header's extern declaration gives this array external linkage; a const at namespace scope
// would otherwise be local to this file.
const char kFinaceBookMarker[] = "__good_finace_don't del this__";

namespace {

struct FixedName {
  DataSetFileType type;
  const char* name;
};

// clang-format off
constexpr FixedName kFixedNames[] = {
    {DataSetFileType::kRole,               "role.xml"},
    {DataSetFileType::kDataProfile,        "data_profile.xml"},
    {DataSetFileType::kCompany,            "company.xml"},
    {DataSetFileType::kUser,               "user.xml"},
    {DataSetFileType::kAccPerson,          "acc_person.xml"},
    {DataSetFileType::kAccountingAccount,  "accounting_account.xml"},
    {DataSetFileType::kAccTransfer,        "acc_transfer.xml"},
    {DataSetFileType::kBillType,           "bill_type.xml"},
    {DataSetFileType::kBillBook,           "bill_book.xml"},
    {DataSetFileType::kProject,            "project.xml"},
    {DataSetFileType::kBillRecord,         "bill_record.dat"},
    {DataSetFileType::kDlBillBook,         "dl_bill_book.xml"},
    {DataSetFileType::kDlAcc,              "dl_acc.xml"},
    {DataSetFileType::kDlPerson,           "dl_person.xml"},
    {DataSetFileType::kDlProject,          "dl_project.xml"},
    {DataSetFileType::kDlBillType,         "dl_bill_type.xml"},
    {DataSetFileType::kBrTemplate,         "br_template.xml"},
    {DataSetFileType::kBrAutomation,       "br_automation.xml"},
    {DataSetFileType::kFinaceCfg,          "finace_cfg.xml"},
    {DataSetFileType::kBillRecordTaken,    "bill_record.taken"},
    {DataSetFileType::kSetMarker,          kFinaceBookMarker},
    {DataSetFileType::kRunMarker,          "zel_user.running"},
    {DataSetFileType::kMakingMark,         "zel_set.making"},
    {DataSetFileType::kHistoryFolder,      "history"},
};
// clang-format on

constexpr std::string_view kUserCfgPrefix = "cfg_user_";
constexpr std::string_view kUserCfgSuffix = ".xml";
constexpr std::string_view kJournalEnding = ".act";

// Null for kUserCfg and kJournal, the two kinds without a row in the table.
const char* FixedNameOf(DataSetFileType type) {
  for (const FixedName& fixed : kFixedNames) {
    if (fixed.type == type) return fixed.name;
  }
  return nullptr;
}

// "cfg_user_" + digits + ".xml": the id into *id.
bool ParseUserCfgName(std::string_view name, int64_t* id) {
  if (!name.starts_with(kUserCfgPrefix) || !name.ends_with(kUserCfgSuffix)) return false;
  // The prefix ends in "_" and the suffix starts with ".", so they cannot overlap and the length
  // cannot wrap below zero. "cfg_user_12.xml" has 15 characters, and 15 - 9 - 4 leaves the 2 of
  // "12".
  const std::string_view digits =
      name.substr(kUserCfgPrefix.size(), name.size() - kUserCfgPrefix.size() - kUserCfgSuffix.size());
  // from_chars would accept a leading minus, so "-1" has to be refused here. The cast keeps bytes
  // above 127 from reaching isdigit as negative values.
  const bool all_digits = std::all_of(digits.begin(), digits.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  // all_of is true for an empty range, hence the separate test that refuses "cfg_user_.xml".
  if (digits.empty() || !all_digits) return false;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), *id);
  // A number too large for 64 bits comes back as an error and leaves *id as it was.
  return parsed.ec == std::errc();
}

}  // namespace

std::string DataSetFolder(const std::string& root, const std::string& set_name) { return root + "/" + set_name; }

std::string DataSetFileName(DataSetFileType type, int64_t number) {
  if (type == DataSetFileType::kUserCfg) {
    return std::string(kUserCfgPrefix) + std::to_string(number) + std::string(kUserCfgSuffix);
  }
  const char* fixed = FixedNameOf(type);
  // The null test matters because building a std::string from a null pointer is undefined.
  return fixed != nullptr ? fixed : "";
}

std::string DataSetFilePath(const std::string& folder, DataSetFileType type, int64_t number) {
  return folder + "/" + DataSetFileName(type, number);
}

bool ParseDataSetFileName(const std::string& name, DataSetFileType* type, int64_t* number) {
  for (const FixedName& fixed : kFixedNames) {
    if (name == fixed.name) {
      *type = fixed.type;
      *number = 0;
      return true;
    }
  }
  int64_t id = 0;
  if (ParseUserCfgName(name, &id)) {
    *type = DataSetFileType::kUserCfg;
    *number = id;
    return true;
  }
  const bool plain = name.find('/') == std::string::npos;
  // The size must exceed the ending's 4 characters: "x.act" is a journal, ".act" alone is not.
  if (plain && name.size() > kJournalEnding.size() && std::string_view(name).ends_with(kJournalEnding)) {
    *type = DataSetFileType::kJournal;
    *number = 0;
    return true;
  }
  return false;
}

std::string DataSetFileWildcard(DataSetFileType type) {
  if (type == DataSetFileType::kUserCfg) return std::string(kUserCfgPrefix) + "*";
  if (type == DataSetFileType::kJournal) return "*" + std::string(kJournalEnding);
  // The fixed names hold no "*" or "?", so each serves as a pattern for itself.
  return DataSetFileName(type);
}
