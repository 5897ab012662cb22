#pragma once
// A configuration file over one record type (the system configuration, a
// set's configuration, a user's settings, the network user's file): holds
// one record of that type, loads it from a file whose root element is named
// after the type, and writes it back to the path it was loaded from or
// given.

#include <string>

#include "md_model/md_def.h"
#include "tables/xml_table/table_document.h"

class CHalcorRoot;

class CVexoConfig {
 public:
  // A cleared record of `type` with no path; the engine comes from `root`.
  CVexoConfig(CHalcorRoot* root, const MdClassDef* type);
  ~CVexoConfig();
  CVexoConfig(const CVexoConfig&) = delete;
  CVexoConfig& operator=(const CVexoConfig&) = delete;

  // Loads `path`, which must exist (it is then kept as the path, whatever
  // the load gives) and hold a record of the type. False for a missing file
  // (the path stays as it was), one that does not parse or one of another
  // type; the held record is then as it was. A file that exists but does
  // not load is never written over: Save answers false for its path.
  bool Load(const char* path);
  // Load of a settings file the program does without when it cannot read
  // it: a file that holds bytes but does not load is first kept beside
  // itself byte for byte (base::KeepDamagedCopy; a folder or anything else
  // that is no file in its place is moved aside whole), then written anew
  // with the record as it stands (in attribute form); the host's error log
  // names the file, its copy and whether it was written anew. Where no copy
  // can be made the log says so and the file is never written over, as
  // after Load. False when the file did not load; the record is then as it
  // was.
  bool LoadKeepingDamaged(const char* path);
  // Writes the held record to the path in `form` (1 the attribute form);
  // false when no path is known or the file was not written.
  [[nodiscard]] bool Save(int form);
  // Makes `path` the file that Save writes.
  void SetPath(const char* path) { path_ = path; }
  const std::string& GetPath() const { return path_; }
  const char* GetTypeName() const { return type_->name; }

  // The held record when it is of type T, else null.
  template <class T>
  T* Record() {
    return MdClassOf<T>() == type_ ? static_cast<T*>(record_) : nullptr;
  }

 private:
  CHalcorRoot* root_;
  const MdClassDef* type_;
  void* record_;
  std::string path_;
  CTableDocument document_;
};
