#include "kerno/script_confinement.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

namespace kerno {
namespace {

// The path with every symbolic link and ".." resolved; empty when it does
// not exist.
std::string RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  return !path.empty() && realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsProgramOf(const std::string& module, const std::string& folder) {
  const std::string path = !module.empty() && module[0] == '/' ? module : folder + "/" + module;
  const std::string real = RealPath(path);
  struct stat st;
  return !real.empty() && FolderOf(real) == folder && stat(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string WhyScriptLeavesFolder(const Vec_UpdateIns& script, const std::string& program_folder) {
  const std::string folder = RealPath(program_folder);
  if (folder.empty()) return "program folder unknown";
  if (RealPath(script.work_dir) != folder)
    return "work dir " + script.work_dir + " is not the program folder " + folder;
  const bool names_client = (script.act_to_parent & (ACT_RESTART_PARENT | ACT_TERMINATE_PARENT_IF_NEED)) != 0;
  if (names_client && !IsProgramOf(script.parent_module, folder))
    return "parent module " + script.parent_module + " is not a program of the program folder " + folder;
  return std::string();
}

}  // namespace kerno
