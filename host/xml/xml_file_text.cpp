/*
 * Obtains the bytes of a file from one of two sources: a heap buffer filled by read, or a view
 * that reader_ keeps mapped. data_ points into whichever is in use, and data_ set with buffer_
 * empty means the mapped view. MakeWritable turns that second state into the first.
 */
#include "host/xml/xml_file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

CXmlFileText::CXmlFileText() : reader_(static_cast<int32_t>(kSizeLimit)) {}

void CXmlFileText::Drop() {
  reader_.Close();
  buffer_.reset();
  data_ = nullptr;
  length_ = 0;
}

bool CXmlFileText::Load(const char* path) {
  Drop();
  if (path == nullptr) return false;
  const std::string fs_path = platform::NormalizePath(path);
  const platform::SysCalls& sys = platform::Sys();
  struct stat st;
  if (sys.stat_path(fs_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int64_t size = st.st_size;
  if (size <= 0 || size > kSizeLimit) return false;
  if (size > kReadLimit) {
    const int64_t covered = reader_.Open(fs_path.c_str(), false, 1, 0, static_cast<uint32_t>(size));
    // The text is handed out as one pointer and length, so a mapping split into several blocks is
    // of no use.
    if (covered <= 0 || reader_.BlockCount() != 1) {
      reader_.Close();
      return false;
    }
    const MapBlock* block = reader_.FirstBlock();
    data_ = block->begin;
    length_ = static_cast<int>(block->end - block->begin);
    return true;
  }
  const int fd = sys.open(fs_path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  buffer_.reset(new (std::nothrow) char[static_cast<size_t>(size)]);
  int64_t got = 0;
  bool failed = false;
  // One read may return less than asked, so reading goes on until size bytes or the end of the
  // file; a file that has shrunk gives a shorter text.
  while (buffer_ != nullptr && got < size) {
    const ssize_t n = sys.read(fd, buffer_.get() + got, static_cast<size_t>(size - got));
    if (n < 0 && errno == EINTR) continue;
    failed = n < 0;  // a read error is a failure, never a shorter text
    if (n <= 0) break;
    got += n;
  }
  sys.close(fd);
  if (buffer_ == nullptr || got == 0 || failed) {
    Drop();
    return false;
  }
  data_ = buffer_.get();
  length_ = static_cast<int>(got);
  return true;
}

bool CXmlFileText::MakeWritable() {
  if (buffer_ != nullptr || data_ == nullptr) return true;
  std::unique_ptr<char[]> copy(new (std::nothrow) char[static_cast<size_t>(length_)]);
  if (copy == nullptr) return false;
  std::memcpy(copy.get(), data_, static_cast<size_t>(length_));
  buffer_ = std::move(copy);
  data_ = buffer_.get();
  // Closed only after the copy, because data_ pointed into the mapped view until then.
  reader_.Close();
  return true;
}
