#pragma once
// The finance sets the program knows: the `vec_finace` list of the system
// configuration, kept ascending by name, with the data root the sets live
// under and the set that is current. Creating a set makes its folder (the
// root, a slash and the name) with a "history" folder and the marker file
// (kFinaceBookMarker) that tells a folder under "./acc_data" to be a set;
// data_set_file_name.h names them. The list works on the configuration's
// own record, so the list is the configuration.

#include <cstddef>
#include <vector>

#include "md/accounting_cfg.h"
#include "tables/config/data_set_file_name.h"
#include "tables/xml_table/table_result.h"

class CVexoConfig;

// The folder that holds the marker files (the root the system uses).
extern const char kFinaceDataRoot[];

class CFinaceBookList {
 public:
  // A list over `config`, a configuration of ZelSystemCfg that must outlive
  // it; empty root, no current set.
  explicit CFinaceBookList(CVexoConfig* config);
  CFinaceBookList(const CFinaceBookList&) = delete;
  CFinaceBookList& operator=(const CFinaceBookList&) = delete;

  // Keeps at most 255 characters of `root` and sorts the list by name;
  // true. Init is the same operation.
  bool SetRoot(const char* root);
  bool Init(const char* root) { return SetRoot(root); }
  const char* GetRoot() const { return root_; }
  const std::vector<FinaceFile>& GetList() const { return Books(); }
  int Count() const { return static_cast<int>(Books().size()); }
  // The first set named exactly `name`, or null.
  const FinaceFile* Find(const char* name) const;

  // Lists a new set (also when one of that name is listed: the new entry
  // goes after it), makes its folders and marker (a link in the marker's
  // place is replaced, never followed), makes it current and
  // saves the configuration (that result is not checked). kTableOk, or
  // kTableBadParam for a name that cannot be a folder name under the root (see
  // IsSafeFinaceBookName); nothing is made then.
  [[nodiscard]] int CreateBook(const char* name);
  // Lists set `name`, whose folder is made already, as CreateBook does,
  // without making anything on disk: kTableOk, or kTableBadParam for a
  // name that cannot be a folder name under the root.
  [[nodiscard]] int ListBook(const char* name);
  // Removes the first set named `name` from the list (its folder stays) and
  // saves; false when none is listed. Deleting the current set leaves none
  // current.
  bool DeleteBook(const char* name);
  // Makes the first set named `name` current; false, and none current, when
  // it is not listed.
  bool SelectCurrent(const char* name);
  // The current set, or null.
  const FinaceFile* GetCurrent() const;
  // No set current; true.
  bool ClearCurrent();
  // True when the folder `name` under "./acc_data" holds the marker file;
  // false for a name that cannot be a set's folder name.
  bool HasMarker(const char* name) const;
  // Writes the system configuration when its path is known; false when not
  // written.
  [[nodiscard]] bool Save();
  // Nothing to release; true.
  bool Close() { return true; }

 private:
  std::vector<FinaceFile>& Books() { return settings_->vec_finace; }
  const std::vector<FinaceFile>& Books() const { return settings_->vec_finace; }
  ptrdiff_t IndexOf(const char* name) const;

  CVexoConfig* config_;
  ZelSystemCfg* settings_;
  char root_[256] = {};
  ptrdiff_t current_ = -1;
};
