#pragma once
// The environment of a child program a test starts: this process's, with
// a single-instance lock folder of the child's own (the test process holds
// its own lock) that also serves as its runtime folder.

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace zel_test {

class ChildEnvironment {
 public:
  explicit ChildEnvironment(const std::string& lock_dir) {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "ZEL_INSTANCE_LOCK_DIR=", 22) != 0 && std::strncmp(*entry, "XDG_RUNTIME_DIR=", 16) != 0)
        texts_.push_back(*entry);
    }
    texts_.push_back("ZEL_INSTANCE_LOCK_DIR=" + lock_dir);
    texts_.push_back("XDG_RUNTIME_DIR=" + lock_dir);
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  ChildEnvironment(const ChildEnvironment&) = delete;
  ChildEnvironment& operator=(const ChildEnvironment&) = delete;

  // For execve and posix_spawn: valid while this object lives.
  char** envp() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace zel_test
