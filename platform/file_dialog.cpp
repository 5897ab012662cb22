/*
 * Holds the one file-dialog hook in an atomic pointer; asking loads it once, so a swap meanwhile
 * cannot change it between test and call.
 */
#include "platform/file_dialog.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<FileDialogHook> g_hook{nullptr};
}

FileDialogHook SetFileDialogHook(FileDialogHook hook) { return g_hook.exchange(hook); }

bool ChooseFileThroughHook(const FileDialogRequest& request, std::string* path, int* filter_index) {
  FileDialogHook hook = g_hook.load();
  return hook != nullptr && hook(request, path, filter_index);
}

}  // namespace platform
