/*
 * Opens a folder, syncs its descriptor and closes it even after a failed sync, since close stands
 * first in the last test.
 */
#include "base/files/folder_sync.h"

#include <fcntl.h>

#include "platform/sys_calls.h"

namespace base {

bool SyncFolder(const std::string& path) {
  const platform::SysCalls& sys = platform::Sys();
  const int fd = sys.open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool synced = sys.fsync(fd) == 0;
  return sys.close(fd) == 0 && synced;
}

}  // namespace base
