#pragma once
// Helpers shared by the tests and benchmarks of every folder: temporary
// folders, files and running child programs.

#include <string>
#include <vector>

namespace zel_test {

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Writes `text` to `path`; false on failure.
bool WriteTextFile(const std::string& path, const std::string& text);
// Reads the whole file; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
// Copies a file keeping its mode bits.
bool CopyFileTo(const std::string& from, const std::string& to);

// The names in `folder` (without "." and ".."), sorted bytewise; empty when
// it cannot be read.
std::vector<std::string> FolderNames(const std::string& folder);

// Runs `argv` (no shell) in `work_dir`, collecting standard output and error
// together; answers the exit status, or 128+signal.
int RunProgram(const std::vector<std::string>& argv, const std::string& work_dir, std::string* output);

// Runs `argv` (no shell; argv[0] an absolute path) with its standard output
// going to `out_path` (discarded when empty) and its standard error left as
// it is; answers the exit status, or 128+signal, or -1 when it cannot start.
int RunProgramToFile(const std::vector<std::string>& argv, const std::string& out_path);

}  // namespace zel_test
