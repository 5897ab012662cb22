/*
 * Takes a mapped file from path to descriptor to view and back, with nearly every system call
 * going through platform::Sys(). The functions keep no record of open files: the caller carries
 * the descriptor, size and view from one call to the next. A writer opens, reads the size, extends
 * an empty file and maps it; to grow, it unmaps, cuts, extends and maps again.
 */
#include "base/mapped/mapped_file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace base {

bool CopyMapPath(const char* path, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  if (path == nullptr) return false;
  size_t length = strlen(path);
  // A cut path would name another file: refuse it.
  if (length == 0 || length >= size) return false;
  memcpy(out, path, length + 1);
  platform::NormalizeSlashesInPlace(out);
  return true;
}

int OpenHeldFile(const char* path, int flags) {
  const platform::SysCalls& sys = platform::Sys();
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  int fd = sys.open(path, flags | O_CLOEXEC | (writes ? O_NOFOLLOW : 0), 0666);
  if (fd < 0) return -1;
  // LOCK_NB makes a held file fail at once instead of waiting. flock belongs to the open, so a
  // second open in this process conflicts too.
  if (sys.flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, and the caller needs the reason flock gave.
    int saved = errno;
    sys.close(fd);
    errno = saved;
    return -1;
  }
  return fd;
}

int64_t HeldFileSize(int fd) {
  struct stat st;
  if (platform::Sys().fstat(fd, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

// Short writes just advance the offset: 20000 bytes normally go out as 8192, 8192 and 3616. A
// write of zero bytes counts as failure, or the loop could spin forever.
static bool WriteFill(int fd, int64_t offset, int64_t length, unsigned char fill) {
  char piece[8192];
  memset(piece, fill, sizeof(piece));
  while (length > 0) {
    size_t count = static_cast<size_t>(std::min<int64_t>(length, sizeof(piece)));
    ssize_t written = platform::Sys().pwrite(fd, piece, count, offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    offset += written;
    length -= written;
  }
  return true;
}

bool ExtendHeldFile(int fd, int64_t size, int64_t length, unsigned char fill) {
  // posix_fallocate rejects a zero length, so extending by nothing succeeds here without a call.
  if (length <= 0) return length == 0;
  if (fill != 0) return WriteFill(fd, size, length, fill);
  // posix_fallocate reserves the blocks (glibc writes them where the file
  // system cannot), so a full disk shows here and not as SIGBUS later.
  return platform::Sys().fallocate(fd, size, length) == 0;
}

bool TruncateHeldFile(int fd, int64_t size) {
  while (platform::Sys().ftruncate(fd, size) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void* MapFileView(int fd, uint64_t offset, size_t length, bool writable) {
  if (length == 0) {
    errno = EINVAL;
    return nullptr;
  }
  int protection = writable ? (PROT_READ | PROT_WRITE) : PROT_READ;
  void* view = platform::Sys().mmap(nullptr, length, protection, MAP_SHARED, fd, static_cast<off_t>(offset));
  return view == MAP_FAILED ? nullptr : view;
}

void PopulateForWriting(void* view, size_t length, size_t from) {
  if (view == nullptr || from >= length) return;
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start: with 4096-byte pages, from = 5000 gives 4096.
  const size_t start = from / page * page;
  // Kernels before 5.14 answer EINVAL: the pages then fault in one by one.
  madvise(static_cast<char*>(view) + start, length - start, MADV_POPULATE_WRITE);
}

void UnmapFileView(void* view, size_t length) {
  if (view != nullptr) platform::Sys().munmap(view, length);
}

// Close is never retried, even on EINTR: Linux has already freed the number, which another thread
// may have reused.
bool CloseHeldFile(int fd) { return fd < 0 || platform::Sys().close(fd) == 0; }

}  // namespace base
