#include "tables/config/data_set_path.h"

#include <cstdio>

#include "base/text/fixed_field.h"

void CDataSetPath::Set(const char* root, const char* sub_dir) {
  base::CopyToField(root_, root);
  base::CopyToField(sub_dir_, sub_dir);
}

const char* CDataSetPath::Path(Slot slot, const char* file) {
  char text[512];
  std::snprintf(text, sizeof(text), "%s/%s/%s", root_, sub_dir_, file);
  paths_[slot] = text;
  return paths_[slot].c_str();
}

const char* CDataSetPath::GetUserCfgFile(int user_id) {
  char file[32];
  std::snprintf(file, sizeof(file), "cfg_user_%d.xml", user_id);
  return Path(kUserCfg, file);
}
