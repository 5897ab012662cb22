/*
 * Answers questions about processes from /proc, and starts and ends them. The state letter decides
 * who counts as alive for the listing, the program comparison and the kill alike. Nothing is
 * cached: a process can end between two reads, so each answer holds only for the moment it was
 * taken.
 */
#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/disk_path.h"

namespace platform {
namespace {

std::string BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The state letter of /proc/<pid>/stat (after the command in parentheses).
char ProcessState(pid_t pid) {
  std::string stat = ReadSmallFile("/proc/" + std::to_string(pid) + "/stat");
  // The command may itself hold ')' or spaces, so the last ')' is the one that closes it: in "7
  // (a) b) S 1" the letter two places after it is S.
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '\0';
}

std::string ExecutableName(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid);
  char target[4096];
  // readlink writes no NUL, so the length it returns bounds the text.
  ssize_t length = readlink((folder + "/exe").c_str(), target, sizeof target - 1);
  if (length > 0) {
    std::string path(target, static_cast<size_t>(length));
    // Linux adds this suffix to the link's text once the running file has been unlinked; cutting
    // it keeps the plain file name.
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
      path.resize(path.size() - deleted.size());
    }
    return BaseName(path);
  }
  // The link cannot be read for kernel threads, nor often for other users' processes, hence the
  // two further sources.
  std::string command_line = ReadSmallFile(folder + "/cmdline");
  // The arguments are parted by NUL bytes, so c_str() cuts the text down to the first one.
  if (!command_line.empty()) return BaseName(command_line.c_str());
  std::string command = ReadSmallFile(folder + "/comm");
  if (!command.empty() && command.back() == '\n') command.pop_back();
  return command;
}

// The process ids listed in /proc.
std::vector<pid_t> ProcessIds() {
  std::vector<pid_t> ids;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) return ids;
  while (dirent* entry = readdir(dir)) {
    char* end = nullptr;
    long id = strtol(entry->d_name, &end, 10);
    // Takes names that are a number to the last character: "123" passes, "self" has no digits and
    // "12x" stops early.
    if (end != entry->d_name && *end == '\0' && id > 0) ids.push_back(static_cast<pid_t>(id));
  }
  closedir(dir);
  return ids;
}

}  // namespace

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> processes;
  for (pid_t pid : ProcessIds()) {
    char state = ProcessState(pid);
    // No letter means the process went away after the ids were read; Z and X have already ended.
    if (state == '\0' || state == 'Z' || state == 'X') continue;
    std::string name = ExecutableName(pid);
    if (!name.empty()) processes.push_back({pid, name});
  }
  return processes;
}

bool IsProcessAlive(pid_t pid) {
  if (pid <= 0) return false;
  char state = ProcessState(pid);
  return state != '\0' && state != 'Z' && state != 'X';
}

bool ProcessRunsProgram(pid_t pid, const std::string& program) {
  if (!IsProcessAlive(pid) || program.empty()) return false;
  // /proc/<pid>/exe reaches the running file itself, even when its name has
  // since been replaced; the device and inode tell whether it is `program`.
  struct stat running;
  struct stat wanted;
  if (stat(("/proc/" + std::to_string(pid) + "/exe").c_str(), &running) != 0) return false;
  if (stat(ToDiskPath(program).c_str(), &wanted) != 0) return false;
  return running.st_dev == wanted.st_dev && running.st_ino == wanted.st_ino;
}

bool SpawnProcess(const std::vector<std::string>& argv, pid_t* pid) {
  if (argv.empty() || argv[0].empty() || pid == nullptr) return false;
  std::vector<char*> args;
  // The pointers borrow the texts of `argv`, which outlive the spawn call; the null after them
  // ends the vector.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Carried out in the child, so the caller's own descriptors stay open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // posix_spawn returns the error number itself, 0 for success, rather than setting errno.
  int failed = posix_spawn(pid, ToDiskPath(argv[0]).c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0;
}

bool KillProcess(pid_t pid) {
  if (pid <= 0 || !IsProcessAlive(pid)) return false;
  // _exit runs no exit handlers and flushes no streams, so unsaved output is lost as it would be
  // with SIGKILL.
  if (pid == getpid()) _exit(0);
  return kill(pid, SIGKILL) == 0;
}

int ProcessorCount() {
  long count = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 on failure; callers still get at least 1.
  return count > 0 ? static_cast<int>(count) : 1;
}

}  // namespace platform
