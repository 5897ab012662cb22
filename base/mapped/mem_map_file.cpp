#include "base/mapped/mem_map_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/mapped/mapped_file_io.h"
#include "platform/sys_calls.h"

namespace {

constexpr int64_t kEmptyFileSize = 0x80000;
constexpr int64_t kGrowStep = 0x200000;

// Whole grow steps that hold `count` bytes.
int64_t StepsHolding(int64_t count) { return (count + kGrowStep - 1) / kGrowStep * kGrowStep; }

}  // namespace

CMemMapFile::~CMemMapFile() {
  if (view_ != nullptr) CloseHandles();
}

bool CMemMapFile::Open(const char* path, bool write, bool trim) {
  if (view_ != nullptr) CloseHandles();
  writable_ = write;
  trim_ = trim;
  if (!base::CopyMapPath(path, path_, sizeof(path_))) return false;
  int flags = write ? (O_RDWR | O_CREAT) : (trim ? O_RDWR : O_RDONLY);
  file_ = base::OpenHeldFile(path_, flags);
  if (file_ < 0) return false;
  int64_t size = base::HeldFileSize(file_);
  bool empty = size == 0;
  bool fits = size > 0 && size <= INT32_MAX;
  if (empty && write) fits = base::ExtendHeldFile(file_, 0, kEmptyFileSize, 0);
  if (!fits || !MapWhole()) {
    CloseHandles();
    return false;
  }
  used_size_ = empty ? 0 : mapped_size_;
  if (trim) {
    while (used_size_ > 0 && view_[used_size_ - 1] == '\0') --used_size_;
  }
  return true;
}

// Maps the whole file in one view; mapped size is the file size.
bool CMemMapFile::MapWhole() {
  int64_t size = base::HeldFileSize(file_);
  if (size <= 0 || size > INT32_MAX) return false;
  void* view = base::MapFileView(file_, 0, static_cast<size_t>(size), writable_);
  if (view == nullptr) return false;
  view_ = static_cast<char*>(view);
  mapped_size_ = static_cast<int32_t>(size);
  return true;
}

bool CMemMapFile::Append(const void* bytes, size_t count) {
  if (!writable_ || view_ == nullptr || (bytes == nullptr && count > 0)) return false;
  if (count > INT32_MAX) return false;
  int64_t end = int64_t{used_size_} + static_cast<int64_t>(count);
  if (end > INT32_MAX) return false;
  if (end > mapped_size_) {
    // One step more than the shortfall needs; as growing restarts from the
    // used size, never fewer steps than the bytes themselves need.
    int64_t length = ((end - mapped_size_) / kGrowStep + 1) * kGrowStep;
    if (length < static_cast<int64_t>(count)) length = StepsHolding(static_cast<int64_t>(count));
    if (!Grow(length, 0)) return false;
  }
  if (count > 0) memcpy(view_ + used_size_, bytes, count);
  used_size_ = static_cast<int32_t>(end);
  return true;
}

bool CMemMapFile::AppendString(const char* text) { return text != nullptr && Append(text, strlen(text)); }

bool CMemMapFile::AppendFormat(const char* format, ...) {
  if (!writable_ || view_ == nullptr || format == nullptr) return false;
  for (;;) {
    int64_t room = int64_t{mapped_size_} - used_size_;  // terminator included
    va_list args;
    va_start(args, format);
    int length = room > 1 ? vsnprintf(view_ + used_size_, static_cast<size_t>(room), format, args)
                          : vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) return false;
    if (length < room) {
      used_size_ += length;
      return true;
    }
    // Growing restarts from the used size: whole 2 MiB steps that hold the
    // text and its terminator.
    if (!Grow(StepsHolding(int64_t{length} + 1), 0)) return false;
  }
}

// Cuts the file to the used size, extends it by `length` bytes of `fill`
// and maps it again, keeping the used size and the user value; the file
// stays held throughout. On failure the object is closed.
bool CMemMapFile::Grow(int64_t length, unsigned char fill) {
  if (!writable_ || view_ == nullptr) return false;
  base::UnmapFileView(view_, static_cast<size_t>(mapped_size_));
  view_ = nullptr;
  int32_t used = used_size_;
  if (length <= 0 || int64_t{used} + length > INT32_MAX || !base::TruncateHeldFile(file_, used) ||
      !base::ExtendHeldFile(file_, used, length, fill) || !MapWhole()) {
    CloseHandles();
    return false;
  }
  used_size_ = used;
  base::PopulateForWriting(view_, static_cast<size_t>(mapped_size_), static_cast<size_t>(used));
  return true;
}

bool CMemMapFile::Close() {
  if (view_ == nullptr) return false;
  return CloseHandles();
}

// Unmaps, cuts the file to the used size when writable or trimming, closes
// and clears every field but the path; false when the cut or the close
// failed.
bool CMemMapFile::CloseHandles() {
  base::UnmapFileView(view_, static_cast<size_t>(mapped_size_));
  bool ok = true;
  if (file_ >= 0 && view_ != nullptr && (writable_ || trim_)) {
    ok = base::TruncateHeldFile(file_, used_size_);
  }
  ok = base::CloseHeldFile(file_) && ok;
  file_ = -1;
  writable_ = false;
  trim_ = false;
  view_ = nullptr;
  mapped_size_ = 0;
  used_size_ = 0;
  user_value_ = 0;
  return ok;
}

bool CMemMapFile::Flush(size_t offset, size_t count) {
  if (view_ == nullptr || offset >= static_cast<size_t>(mapped_size_)) return false;
  size_t end = static_cast<size_t>(mapped_size_);
  if (count != 0) end = std::min(end, offset + count);
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t start = offset / page * page;  // msync wants a page-aligned start
  return platform::Sys().msync(view_ + start, end - start, MS_SYNC) == 0;
}

bool CMemMapFile::SetUsedSize(int32_t size) {
  if (!writable_ || size < 0 || size > mapped_size_) return false;
  used_size_ = size;
  return true;
}
