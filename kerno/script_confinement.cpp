/*
 * Decides whether an update script stays within the program folder. Work folder and client are
 * compared with links resolved, so another spelling of the folder passes while a link leading out
 * does not. A resource list path is first made relative to the folder, then resolved inside it.
 */
#include "kerno/script_confinement.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

#include "base/files/program_folder.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace kerno {
namespace {

// The path with every symbolic link and ".." resolved; empty when it does
// not exist.
std::string RealPath(const std::string& path) {
  return path.empty() ? std::string() : platform::ResolvedPath(path.c_str());
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // For "/tool" the slash is at 0, and the answer is "/" instead of an empty string.
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Expects `folder` already resolved. The file must lie directly in it: for /app, /app/bin/tool is
// refused because its folder is /app/bin.
bool IsProgramOf(const std::string& module, const std::string& folder) {
  const std::string path = !module.empty() && module[0] == '/' ? module : folder + "/" + module;
  const std::string real = RealPath(path);
  struct stat st;
  return !real.empty() && FolderOf(real) == folder && platform::StatPath(real.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string WhyScriptLeavesFolder(const Vec_UpdateIns& script, const std::string& program_folder) {
  const std::string folder = RealPath(program_folder);
  if (folder.empty()) return "program folder unknown";
  if (RealPath(script.work_dir) != folder)
    return "work dir " + script.work_dir + " is not the program folder " + folder;
  // A script that merely waits has its module left unchecked.
  const bool names_client = (script.act_to_parent & (ACT_RESTART_PARENT | ACT_TERMINATE_PARENT_IF_NEED)) != 0;
  if (names_client && !IsProgramOf(script.parent_module, folder))
    return "parent module " + script.parent_module + " is not a program of the program folder " + folder;
  return std::string();
}

bool ResolveResourceList(const std::string& program_folder, const std::string& path, std::string* full) {
  std::string relative = platform::NormalizePath(path);
  if (!relative.empty() && relative[0] == '/') {
    const std::string folder = RealPath(program_folder);
    // The closing slash keeps /app2/list.xml from matching the folder /app.
    const std::string prefix = folder == "/" ? folder : folder + "/";
    if (folder.empty() || relative.compare(0, prefix.size(), prefix) != 0) return false;
    relative.erase(0, prefix.size());
  }
  // The same check as every file the script writes.
  return base::ResolveInFolder(program_folder, relative, full);
}

}  // namespace kerno
