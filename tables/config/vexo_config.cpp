/*
 * Ties one record, created through its type descriptor, to a file path and leaves reading and
 * writing to document_. Load stores the path before it parses, so a later Save goes to the same
 * file and meets any damaged mark the document holds for it. LoadKeepingDamaged lifts that mark
 * only once a copy exists, then saves the record at once.
 */
#include "tables/config/vexo_config.h"

#include "base/files/damaged_copy.h"
#include "base/files/file_sys_util.h"
#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/api/vexo_xml.h"

CVexoConfig::CVexoConfig(CHalcorRoot* root, const MdClassDef* type)
    : root_(root), type_(type), record_(type->create()), document_(root, "CVexoConfig") {}

// record_ is a void pointer, so only the descriptor that created the record can destroy it.
CVexoConfig::~CVexoConfig() { type_->destroy(record_); }

bool CVexoConfig::Load(const char* path) {
  if (!CFileSysUtil::FileExists(path)) return false;
  path_ = path;
  return document_.Open(path, type_, record_);
}

bool CVexoConfig::LoadKeepingDamaged(const char* path) {
  if (Load(path)) return true;
  if (!document_.IsDamaged()) return false;
  const std::string kept = base::KeepDamagedCopy(path);
  bool written = false;
  if (!kept.empty()) {
    document_.ForgetDamaged();
    // Written anew at once: the next load reads it, and keeps no second copy.
    written = Save(kVexoXmlAttributeForm);
  }
  // The root, its log factory and the error log may each be null; the outcome then goes unlogged.
  CLogFactory* logs = root_ != nullptr ? root_->GetLogFactory() : nullptr;
  CLogVexo* log = logs != nullptr ? logs->GetErrorLog() : nullptr;
  if (log == nullptr) return false;
  if (kept.empty()) {
    log->Printf("settings file not readable, left as it is (no copy could be made): %s", path);
  } else if (written) {
    log->Printf("settings file not readable, kept as %s and started anew: %s", kept.c_str(), path);
  } else {
    log->Printf("settings file not readable, kept as %s, but not written anew: %s", kept.c_str(), path);
  }
  // False even after the file was written anew, because nothing was read into the record.
  return false;
}

bool CVexoConfig::Save(int form) { return !path_.empty() && document_.Save(path_.c_str(), type_, record_, form); }
