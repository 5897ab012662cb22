/*
 * Gives tests a temporary folder, simple file access and a way to run other programs. Both ways of
 * running a program go through Spawn, which waits for the child, so its output file is complete
 * when the call returns.
 */
#include "tools/testing/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// POSIX leaves this declaration to the program; Spawn hands the caller's environment on to the
// child.
extern char** environ;

namespace zel_test {

TempDir::TempDir() {
  std::string pattern = std::filesystem::temp_directory_path().string() + "/zel_test_XXXXXX";
  // mkdtemp writes the final name over the X characters in place, so it needs the string's own
  // buffer.
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  // With an error_code, remove_all reports a failed removal without throwing a filesystem error
  // out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buf;
  buf << in.rdbuf();
  return buf.str();
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
        names.emplace_back(entry->d_name);
    }
    closedir(dir);
  }
  // readdir promises no order; sorting makes results comparable.
  std::sort(names.begin(), names.end());
  return names;
}

bool CopyFileTo(const std::string& from, const std::string& to) {
  std::error_code error;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}

namespace {

// Starts `argv` with standard output to `out_path`, standard error joined
// to it when `join_error`, in `work_dir` unless empty; waits for it and
// answers its exit status, 128+signal, or -1.
int Spawn(const std::vector<std::string>& argv, const std::string& work_dir, const std::string& out_path,
          bool join_error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child carries out the actions in the order added: a relative out_path counts from
  // work_dir, and standard error is joined after standard output already leads to the file.
  if (!work_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (join_error) posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn finds the end of the arguments by this null pointer.
  args.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 gives 137, as in a shell.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

// The output passes through a file in work_dir, so that folder must be writable, and two runs at
// once need separate folders.
int RunProgram(const std::vector<std::string>& argv, const std::string& work_dir, std::string* output) {
  std::string out_path = work_dir + "/.program_output";
  const int status = Spawn(argv, work_dir, out_path, true);
  if (output != nullptr) *output = ReadTextFile(out_path);
  unlink(out_path.c_str());
  return status;
}

int RunProgramToFile(const std::vector<std::string>& argv, const std::string& out_path) {
  return Spawn(argv, std::string(), out_path.empty() ? "/dev/null" : out_path, false);
}

}  // namespace zel_test
