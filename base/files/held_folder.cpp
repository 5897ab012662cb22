/*
 * Opens a folder without following a link in the last part of its path and keeps the descriptor
 * until destruction. The constructor alone sets fd_; the other methods read it, and a negative
 * value means closed.
 */
#include "base/files/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "base/files/file_sys_util.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

int OpenFolder(const std::string& path) {
  return platform::Sys().open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
}

}  // namespace

HeldFolder::HeldFolder(const std::string& path, bool make) {
  const std::string folder = platform::NormalizePath(path);
  fd_ = OpenFolder(folder);
  if (fd_ >= 0 || !make) return;
  struct stat info {};
  const bool found = platform::LstatPath(folder.c_str(), &info) == 0;
  // A plain file, or a folder that exists but would not open, is left alone; only a link goes on
  // to be removed.
  if (found && !S_ISLNK(info.st_mode)) return;
  if (found && platform::Sys().unlink(folder.c_str()) != 0) return;
  if (!CFileSysUtil().CreateDirectoryChain(folder)) return;
  // O_NOFOLLOW applies again, so a link put there since the folder was made is refused.
  fd_ = OpenFolder(folder);
}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) platform::Sys().close(fd_);
}

std::string HeldFolder::Path() const { return fd_ < 0 ? std::string() : "/proc/self/fd/" + std::to_string(fd_); }

std::string HeldFolder::PathOf(const std::string& name) const { return fd_ < 0 ? std::string() : Path() + "/" + name; }

bool HeldFolder::Sync() const { return fd_ >= 0 && platform::Sys().fsync(fd_) == 0; }

}  // namespace base
