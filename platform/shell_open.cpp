#include "platform/shell_open.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/disk_path.h"

extern char** environ;

namespace platform {
namespace {

std::atomic<ShellOpenHook> g_hook{nullptr};

bool ShellOpenDisabled() {
  const char* flag = std::getenv("ZEL_SHELL_OPEN");
  return flag != nullptr && std::strcmp(flag, "off") == 0;
}

bool SpawnOpener(const char* target, const char* work_dir) {
  // The opener starts in the caller's folder, as the old shell call did.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener is another program: it gets the names as the system spells them.
  const std::string folder = work_dir != nullptr ? ToDiskPath(work_dir) : std::string();
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  char opener[] = "xdg-open";
  std::string arg = ToDiskPath(target);
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, opener, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

bool ShellOpen(const char* target, const char* work_dir) {
  if (target == nullptr) return false;
  ShellOpenHook hook = g_hook.load();
  if (hook != nullptr) return hook(target, work_dir);
  if (ShellOpenDisabled()) return true;
  return SpawnOpener(target, work_dir);
}

ShellOpenHook SetShellOpenHook(ShellOpenHook hook) { return g_hook.exchange(hook); }

}  // namespace platform
