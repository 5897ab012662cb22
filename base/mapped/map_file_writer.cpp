#include "base/mapped/map_file_writer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "base/mapped/map_file_reader.h"
#include "base/mapped/mapped_file_io.h"
#include "platform/disk_calls.h"
#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace {

constexpr int32_t kFirstPrintBuffer = 1024;
constexpr int32_t kLastPrintBuffer = 0xFFFFFF;  // above this, print via a file

// Counts the zero bytes at the end of [begin, begin + size).
size_t TrailingZeros(const char* begin, size_t size) {
  size_t count = 0;
  while (count < size && begin[size - 1 - count] == '\0') ++count;
  return count;
}

// Bytes by which a file of `size` bytes grows: up to the next multiple of
// the window that lies at least half a window beyond the end (so between
// half a window and one and a half, never more than the tail view reaches).
// After the first growth each window is then one aligned block of the
// file, which the kernel can map as huge pages.
int64_t GrowthFrom(int64_t size, int32_t window) {
  if (window <= 0) return window;
  int64_t end = (size + window) / window * window;
  if (end - size < window / 2) end += window;
  return end - size;
}

}  // namespace

CMapFileWriter::CMapFileWriter(int32_t window, uint32_t initial_size) : window_(window), initial_size_(initial_size) {}

CMapFileWriter::~CMapFileWriter() { CloseHandles(); }

bool CMapFileWriter::Open(const char* path, bool resume) {
  if (IsOpen()) CloseHandles();
  if (!base::CopyMapPath(path, path_, sizeof(path_))) {
    printf("fail to open file: %s\n", path != nullptr ? path : "");
    return false;
  }
  file_ = base::OpenHeldFile(path_, O_RDWR | O_CREAT);
  if (file_ < 0) {
    printf("fail to open file: %s\n", path_);
    return false;
  }
  int64_t size = base::HeldFileSize(file_);
  bool new_file = size == 0;
  if (size < 0 || (new_file && !base::ExtendHeldFile(file_, 0, initial_size_, 0)) || !MapTail(new_file, false)) {
    if (new_file) base::TruncateHeldFile(file_, 0);  // leave no zeros behind
    CloseHandles();
    return false;
  }
  // Only a new file's room is a whole window whose filling can be timed.
  window_start_ = std::chrono::steady_clock::now();
  window_timed_ = new_file;
  if (new_file) {
    room_ = view_size_;  // the file holds nothing but its initial zeros
    base::PopulateForWriting(view_, view_size_, 0);
  } else if (resume) {
    room_ = TrailingZeros(view_, view_size_);
  }
  return true;
}

// Maps the file from the granule at or below (size - 1.5 windows), or from
// its start when it is new or no longer than that, to its end, with `huge`
// pages where the kernel can; room is 0.
bool CMapFileWriter::MapTail(bool new_file, bool huge) {
  int64_t size = base::HeldFileSize(file_);
  if (size <= 0) return false;
  int64_t reach = int64_t{window_} + window_ / 2;
  uint64_t start = 0;
  if (!new_file && reach > 0 && size > reach) {
    start = (static_cast<uint64_t>(size - reach) / base::kMapGranule) * base::kMapGranule;
  }
  size_t length = static_cast<size_t>(static_cast<uint64_t>(size) - start);
  void* view = base::MapFileView(file_, start, length, true);
  if (view == nullptr) return false;
  // The room is written page by page; reading ahead into it only fills the
  // page cache with zeros that the next faults or the final cut throw away.
  madvise(view, length, MADV_RANDOM);
  if (huge) madvise(view, length, MADV_HUGEPAGE);
  view_ = static_cast<char*>(view);
  view_size_ = length;
  room_ = 0;
  return true;
}

bool CMapFileWriter::Write(const void* bytes, size_t count) {
  if (!IsOpen() || (bytes == nullptr && count > 0)) return false;
  const char* source = static_cast<const char*>(bytes);
  while (count > 0) {
    if (room_ == 0 && !Grow(0)) return false;
    size_t piece = std::min(room_, count);
    memcpy(view_ + view_size_ - room_, source, piece);
    room_ -= piece;
    count -= piece;
    source += piece;
  }
  return true;
}

bool CMapFileWriter::WriteString(const char* text) { return text != nullptr && Write(text, strlen(text)); }

// Called with no room left: extends the file by the next growth of `fill`
// bytes and maps the new tail, whose added bytes become the room. The file
// stays held throughout. On failure the writer is closed.
bool CMapFileWriter::Grow(unsigned char fill) {
  base::UnmapFileView(view_, view_size_);
  view_ = nullptr;
  view_size_ = 0;
  int64_t size = base::HeldFileSize(file_);
  int64_t length = GrowthFrom(size, window_);
  if (length <= 0 || size < 0 || !base::ExtendHeldFile(file_, size, length, fill) || !MapTail(false, FilledFast()) ||
      static_cast<uint64_t>(length) > view_size_) {
    room_ = 0;  // keep whatever zeros were added: a resumed open skips them
    CloseHandles();
    return false;
  }
  room_ = static_cast<size_t>(length);
  base::PopulateForWriting(view_, view_size_, view_size_ - room_);
  window_start_ = std::chrono::steady_clock::now();
  window_timed_ = true;
  return true;
}

// Whether the next window gets huge pages. Under a hypervisor with shadow
// page tables the first touch of each 4 KiB page of a new mapping costs
// microseconds, more than the copying it serves; a huge page costs one
// touch per 2 MiB. But the kernel then marks the whole 2 MiB dirty at once,
// so a line appended after each writeback rewrites the whole block on disk:
// only a writer that filled its last whole window within a second (bulk
// appends) gets them, never a log that gains a line now and then.
bool CMapFileWriter::FilledFast() const {
  return window_timed_ && std::chrono::steady_clock::now() - window_start_ < std::chrono::seconds(1);
}

bool CMapFileWriter::VPrintf(const char* format, va_list args) {
  if (format == nullptr) return false;
  if (print_buffer_ == nullptr) {
    print_buffer_.reset(new (std::nothrow) char[kFirstPrintBuffer]);
    if (print_buffer_ == nullptr) return false;
    print_buffer_size_ = kFirstPrintBuffer;
  }
  for (;;) {
    va_list attempt;
    va_copy(attempt, args);
    int needed = vsnprintf(print_buffer_.get(), print_buffer_size_, format, attempt);
    va_end(attempt);
    if (needed < 0) return false;
    if (needed < print_buffer_size_) return Write(print_buffer_.get(), needed);
    int64_t size = print_buffer_size_;
    while (size <= needed && size <= kLastPrintBuffer) size *= 2;
    if (size <= needed) return PrintToTempFile(format, args);
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
    if (bigger == nullptr) return false;
    print_buffer_ = std::move(bigger);
    print_buffer_size_ = static_cast<int32_t>(size);
  }
}

bool CMapFileWriter::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  bool ok = VPrintf(format, args);
  va_end(args);
  return ok;
}

// Texts too long for the print buffer go through a private temporary file,
// removed again whatever happens.
bool CMapFileWriter::PrintToTempFile(const char* format, va_list args) {
  const char* dir = getenv("TMPDIR");
  std::string name = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zel_print_XXXXXX";
  int fd = platform::RealSysCalls().mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return false;
  FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) {
    close(fd);
    platform::UnlinkPath(name.c_str());
    return false;
  }
  va_list attempt;
  va_copy(attempt, args);
  bool ok = vfprintf(stream, format, attempt) >= 0;
  va_end(attempt);
  ok = (fclose(stream) == 0) && ok;
  ok = ok && AppendFile(name.c_str());
  platform::UnlinkPath(name.c_str());
  return ok;
}

bool CMapFileWriter::AppendFile(const char* path) {
  CMapFileReader reader(0x100000);
  int64_t covered = reader.Open(path, false, 1, 0, 0xFFFFFFFF);
  if (covered <= 0 || static_cast<uint64_t>(covered) != reader.GetFileSize64()) return false;
  for (const MapBlock& block : reader.Blocks()) {
    if (!Write(block.begin, static_cast<size_t>(block.end - block.begin))) return false;
  }
  return true;
}

bool CMapFileWriter::Close() { return CloseHandles(); }

// Unmaps, cuts the free room off the end of the file and closes it; false
// when the cut or the close failed. Path, window and print buffer stay.
bool CMapFileWriter::CloseHandles() {
  base::UnmapFileView(view_, view_size_);
  bool ok = true;
  if (file_ >= 0 && room_ > 0) {
    int64_t size = base::HeldFileSize(file_);
    ok = size >= 0 && base::TruncateHeldFile(file_, size - static_cast<int64_t>(room_));
  }
  ok = base::CloseHeldFile(file_) && ok;
  file_ = -1;
  view_ = nullptr;
  view_size_ = 0;
  room_ = 0;
  return ok;
}

uint64_t CMapFileWriter::GetFileSize64() const {
  if (!IsOpen()) return 0;
  int64_t size = base::HeldFileSize(file_);
  return size < 0 ? 0 : static_cast<uint64_t>(size);
}

void CMapFileWriter::NormalizePath(char* text) { platform::NormalizeSlashesInPlace(text); }

// Reads back from the end a block at a time: a log's text ends within its
// last window, whatever the size of the file.
bool CMapFileWriter::CutZeroTail(const char* path) {
  char normal[256];
  if (!base::CopyMapPath(path, normal, sizeof(normal))) return false;
  const int fd = base::OpenHeldFile(normal, O_RDWR);
  if (fd < 0) return errno == ENOENT;
  const int64_t size = base::HeldFileSize(fd);
  int64_t text_end = size;
  bool read = size >= 0;
  char block[0x10000];
  while (read && text_end > 0) {
    const size_t count = static_cast<size_t>(std::min<int64_t>(text_end, sizeof(block)));
    read =
        platform::Sys().pread(fd, block, count, text_end - static_cast<int64_t>(count)) == static_cast<ssize_t>(count);
    const size_t zeros = read ? TrailingZeros(block, count) : 0;
    text_end -= static_cast<int64_t>(zeros);
    if (zeros < count) break;
  }
  const bool cut = read && (text_end == size || base::TruncateHeldFile(fd, text_end));
  return base::CloseHeldFile(fd) && cut;
}
