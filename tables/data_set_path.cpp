/*
 * Joins the root and sub-folder last given to Set with a file name, and keeps each result in its
 * slot's string. A returned pointer holds until that slot is built again.
 */
#include "tables/data_set_path.h"

#include <cstdio>

void CDataSetPath::Set(const char* root, const char* sub_dir) {
  std::snprintf(root_, sizeof(root_), "%s", root);
  std::snprintf(sub_dir_, sizeof(sub_dir_), "%s", sub_dir);
}

const char* CDataSetPath::Path(Slot slot, const char* file) {
  char text[512];
  std::snprintf(text, sizeof(text), "%s/%s/%s", root_, sub_dir_, file);
  paths_[slot] = text;
  return paths_[slot].c_str();
}

const char* CDataSetPath::GetUserCfgFile(int user_id) {
  // The longest name, for -2147483648, has 24 characters and fits.
  char file[32];
  std::snprintf(file, sizeof(file), "cfg_user_%d.xml", user_id);
  return Path(kUserCfg, file);
}
