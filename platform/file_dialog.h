#pragma once
// The file dialog goes through one hook, beside the message-box hook: the
// window layer serves it with the toolkit's dialog while it lives, tests
// answer it from queued expectations. Without a hook nothing is chosen.

#include <cstdint>
#include <string>

namespace platform {

struct FileDialogRequest {
  bool open = true;  // the open form; false: the save form
  void* owner = nullptr;
  uint32_t flags = 0;
  const char* filter = nullptr;  // pairs of texts, each ended by 0, then a second 0
  const char* title = nullptr;
};

// Answers true with the chosen path (GBK) and the chosen filter's index
// (from 1) when the user confirmed; false on Cancel.
using FileDialogHook = bool (*)(const FileDialogRequest& request, std::string* path, int* filter_index);

// Installs `hook` (null: none); returns the old one.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// Asks the installed hook; false when there is none.
bool ChooseFileThroughHook(const FileDialogRequest& request, std::string* path, int* filter_index);

}  // namespace platform
