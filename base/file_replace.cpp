/*
 * Swaps in new content by way of a temporary file, so the bytes are complete before the file at
 * the path is touched. The && chain fixes the order: create, write, then commit with the wanted
 * mode. A failed create, write or close ends it before Commit is reached.
 */
#include "base/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/replacement_file.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

bool WriteFully(int fd, const void* bytes, uint64_t count) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const size_t piece = static_cast<size_t>(std::min<uint64_t>(count, 1 << 20));
    const ssize_t n = platform::Sys().write(fd, p, piece);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    count -= static_cast<uint64_t>(n);
  }
  return true;
}

bool WriteFileAt(const std::string& path, const void* bytes, uint64_t count) {
  const platform::SysCalls& sys = platform::Sys();
  // Without O_CREAT this open works only on a file that Create has already made.
  const int fd = sys.open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool written = WriteFully(fd, bytes, count);
  return sys.close(fd) == 0 && written;
}

}  // namespace

bool ReplaceFileSafely(const std::string& path, const void* bytes, uint64_t count, mode_t new_mode) {
  if (bytes == nullptr && count > 0) return false;
  CReplacementFile file;
  return file.Create(path.c_str()) && WriteFileAt(file.TempPath(), bytes, count) && file.Commit(new_mode);
}

}  // namespace base
