#pragma once
// What a benchmark program makes in the temporary folder and removes once
// its benchmarks ran (RunWithRatios does both): the folders of data that
// lives to the end of the process, whose owners are never destroyed, and,
// when the environment names no runtime folder, one of its own for the
// toolkit, which would otherwise leave "runtime-<user>" behind.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zel_bench {

inline std::vector<std::string>& FoldersToRemove() {
  static std::vector<std::string> folders;
  return folders;
}

// `folder`, with everything in it, goes when the benchmarks end.
inline void RemoveAtEnd(const std::string& folder) {
  if (!folder.empty()) FoldersToRemove().push_back(folder);
}

// Without XDG_RUNTIME_DIR, a fresh private folder (mode 0700, as a
// session's) becomes it until the end.
inline void UseOwnRuntimeFolder() {
  const char* given = getenv("XDG_RUNTIME_DIR");
  if (given != nullptr && given[0] != '\0') return;
  std::error_code failed;
  std::string pattern = (std::filesystem::temp_directory_path(failed) / "zel_bench_runtime_XXXXXX").string();
  if (failed || mkdtemp(pattern.data()) == nullptr) return;
  setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
  RemoveAtEnd(pattern);
}

inline void RemoveFoldersMade() {
  for (const std::string& folder : FoldersToRemove()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  FoldersToRemove().clear();
}

}  // namespace zel_bench
