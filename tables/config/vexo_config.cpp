#include "tables/config/vexo_config.h"

#include "base/files/file_sys_util.h"

CVexoConfig::CVexoConfig(CHalcorRoot* root, const MdClassDef* type)
    : type_(type), record_(type->create()), document_(root, "CVexoConfig") {}

CVexoConfig::~CVexoConfig() { type_->destroy(record_); }

bool CVexoConfig::Load(const char* path) {
  if (!CFileSysUtil::FileExists(path)) return false;
  path_ = path;
  return document_.Open(path, type_, record_);
}

bool CVexoConfig::Save(int form) { return !path_.empty() && document_.Save(path_.c_str(), type_, record_, form); }
