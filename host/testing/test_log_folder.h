#pragma once
// For tests that read what the host's logs write: a log file has one holder
// at a time, so test processes running side by side in one folder would
// drop each other's lines. UseOwnLogFolder gives this process's logs a
// folder of their own (logs made before keep theirs).

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/api/halcor_root.h"
#include "host/api/log_factory.h"

namespace zel_test {

namespace log_folder_detail {

inline std::string& Folder() {
  static std::string folder;
  return folder;
}

// Removes the folder and the files in it when the process ends.
inline void RemoveFolder() {
  const std::string& folder = Folder();
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') unlink((folder + "/" + entry->d_name).c_str());
    }
    closedir(dir);
  }
  rmdir(folder.c_str());
}

}  // namespace log_folder_detail

// Points the logs of `root` made from now on at a temporary folder of this
// process (made on the first call, removed at exit).
inline void UseOwnLogFolder(CHalcorRoot* root) {
  std::string& folder = log_folder_detail::Folder();
  if (folder.empty()) {
    char name[] = "/tmp/zel_log_XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    folder = name;
    std::atexit(&log_folder_detail::RemoveFolder);
  }
  if (root != nullptr && root->GetLogFactory() != nullptr) root->GetLogFactory()->SetLogDir(folder.c_str());
}

}  // namespace zel_test
