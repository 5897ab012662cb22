#include "enc_dec/file_transform.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/files/replacement_file.h"
#include "base/mapped/map_file_reader.h"
#include "base/mapped/mapped_file_io.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"

namespace enc_dec {
namespace {

// One huge page: a view of it at a 2 MiB file offset is mapped by a single
// page-table entry where the file's cached pages are huge (the kernel puts
// such a view at a 2 MiB address), so it costs one fault where a 1 MiB view
// costs 256, each dear on a virtual machine that keeps its own page tables.
// Views are taken one at a time, so memory stays as small as before.
constexpr uint32_t kViewSize = 0x200000;

// Copies the rest of `in` to `out` with read and write.
bool CopyByReading(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof(buffer));
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno != EINTR) return false;
      if (put > 0) done += put;
    }
  }
}

// Copies all of `in` to `out`, in the kernel where the file systems allow it.
bool CopyDescriptor(int in, int out) {
  for (;;) {
    const ssize_t copied = copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0);
    if (copied == 0) return true;
    if (copied > 0) continue;
    if (errno == EINTR) continue;
    if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return CopyByReading(in, out);
    return false;
  }
}

// Opens `path` for reading when it is a regular file; -1 otherwise. The
// open cannot block: a FIFO would wait for a writer, a device for its line.
int OpenRegularFile(const std::string& path) {
  const int fd = platform::OpenPath(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool IsRegularFile(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Copies the regular file `source` over the existing file `target`, never
// through a link in its place.
bool CopyFileOnto(const std::string& source, const std::string& target) {
  const int in = OpenRegularFile(source);
  if (in < 0) return false;
  bool ok = true;
  const int out = platform::OpenPath(target.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  ok = out >= 0 && CopyDescriptor(in, out);
  if (out >= 0 && close(out) != 0) ok = false;
  close(in);
  return ok;
}

}  // namespace

bool TransformFileInPlace(const char* path, BlockProc proc, const void* context) {
  if (path == nullptr || !IsRegularFile(platform::NormalizePath(path))) return false;
  CMapFileReader reader(kViewSize);
  uint64_t offset = 0;
  uint64_t size = 0;
  do {
    const int64_t covered = reader.Open(path, true, 1, offset, kViewSize);
    if (covered <= 0) return false;
    if (offset == 0) size = reader.GetFileSize64();
    const MapBlock* block = reader.FirstBlock();
    const uint64_t expected = size - offset < kViewSize ? size - offset : kViewSize;
    if (static_cast<uint64_t>(covered) != expected || block->file_offset != offset) return false;
    // Pages not yet cached then come in as huge pages; every byte is
    // rewritten, so the view's pages come in writable in one call instead
    // of a read fault and a write fault each.
    const size_t view_length = static_cast<size_t>(block->view_end - block->view_base);
    madvise(block->view_base, view_length, MADV_HUGEPAGE);
    base::PopulateForWriting(block->view_base, view_length, 0);
    proc(context, reinterpret_cast<uint8_t*>(block->begin), static_cast<size_t>(block->end - block->begin));
    offset += expected;
  } while (offset < size);
  reader.Close();
  return true;
}

bool TransformFileToPath(const char* source, const char* destination, BlockProc proc, const void* context) {
  if (source == nullptr || destination == nullptr) return false;
  const std::string from = platform::NormalizePath(source);
  if (!IsRegularFile(from)) return false;  // checked again as it is copied
  CReplacementFile copy;
  if (!copy.Create(destination) || !CopyFileOnto(from, copy.TempPath())) return false;
  if (proc != nullptr && !TransformFileInPlace(copy.TempPath().c_str(), proc, context)) return false;
  return copy.Commit();
}

}  // namespace enc_dec
