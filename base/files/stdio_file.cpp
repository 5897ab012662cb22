/*
 * Wraps a C stream whose system calls run through the platform's call table. The constructor
 * normalises the path, OpenStream opens a descriptor and hands it to fopencookie, and stdio then
 * calls the Cookie functions to fill or flush its buffer. The transfer methods use file_
 * unchecked, so IsOpen must be true before them, while Length and Close accept a stream that did
 * not open. Written data may wait in the buffer, so a write is known to have succeeded only once
 * Close has.
 */
#include "base/files/stdio_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/path_normalize.h"
#include "platform/sys_calls.h"

namespace base {
namespace {

// open() flags of an fopen mode ("r", "w", "a", each with an optional "+"
// and "b"); -1 for any other mode.
int OpenFlagsOf(const char* mode) {
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'r': return update ? O_RDWR : O_RDONLY;
    case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
  }
}

// The stream's reads, writes, seeks and close go through the system-call
// table, so file data helpers fail where a test makes a call fail.
ssize_t CookieRead(void* cookie, char* buffer, size_t size) {
  ssize_t n;
  // A signal that arrives before any byte gives EINTR; retrying keeps stdio from taking it for a
  // read error.
  do n = platform::Sys().read(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

ssize_t CookieWrite(void* cookie, const char* bytes, size_t size) {
  ssize_t n;
  do n = platform::Sys().write(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), bytes, size);
  while (n < 0 && errno == EINTR);
  return n < 0 ? 0 : n;  // fopencookie reads 0 as an error
}

int CookieSeek(void* cookie, off64_t* offset, int whence) {
  // stdio takes the new position from *offset, so it is set only when the seek worked.
  const off_t at = platform::Sys().lseek(static_cast<int>(reinterpret_cast<intptr_t>(cookie)), *offset, whence);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int CookieClose(void* cookie) { return platform::Sys().close(static_cast<int>(reinterpret_cast<intptr_t>(cookie))); }

FILE* OpenStream(const std::string& path, const char* mode, int* fd_out) {
  const int flags = OpenFlagsOf(mode);
  if (flags < 0) return nullptr;
  const int fd = platform::Sys().open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  *fd_out = fd;
  const cookie_io_functions_t io = {CookieRead, CookieWrite, CookieSeek, CookieClose};
  // The descriptor itself travels as the cookie, so there is nothing to free. The open flags have
  // already created or truncated the file.
  FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), mode, io);
  // Without a stream CookieClose would never run, so the descriptor is closed here.
  if (stream == nullptr) platform::Sys().close(fd);
  return stream;
}

}  // namespace

// fd_ is declared before file_, so its -1 is in place before OpenStream stores the descriptor; the
// other order would overwrite it.
StdioFile::StdioFile(const std::string& path, const char* mode)
    : file_(OpenStream(platform::NormalizePath(path), mode, &fd_)) {}

StdioFile::~StdioFile() { Close(); }

bool StdioFile::WriteAll(const void* bytes, uint64_t count, size_t piece) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    // A count of 10 with a piece of 4 writes 4, 4 and 2 bytes. piece must be above zero, or count
    // would never fall.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, piece));
    if (fwrite(p, 1, n, file_) != n) return false;
    p += n;
    count -= n;
  }
  return true;
}

bool StdioFile::WriteFill(unsigned char byte, uint64_t count, size_t piece) {
  const std::vector<unsigned char> block(static_cast<size_t>(std::min<uint64_t>(count, piece)), byte);
  while (count > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, piece));
    if (fwrite(block.data(), 1, n, file_) != n) return false;
    count -= n;
  }
  return true;
}

uint64_t StdioFile::Read(void* buffer, uint64_t count, size_t piece, bool* error) {
  char* p = static_cast<char*>(buffer);
  uint64_t done = 0;
  while (done < count) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(count - done, piece));
    const size_t got = fread(p + done, 1, want, file_);
    done += got;
    if (got < want) break;
  }
  if (error != nullptr) *error = ferror(file_) != 0;
  return done;
}

bool StdioFile::ReadText(std::string& text, size_t piece) {
  std::vector<char> block(piece);
  for (;;) {
    const size_t got = fread(block.data(), 1, piece, file_);
    const char* nul = static_cast<const char*>(memchr(block.data(), '\0', got));
    text.append(block.data(), nul != nullptr ? static_cast<size_t>(nul - block.data()) : got);
    // Bytes behind the NUL in this piece are already taken from the stream and are dropped. Data
    // ending exactly on a piece needs one more read, which gets 0.
    if (nul != nullptr || got < piece) break;
  }
  return ferror(file_) == 0;
}

int64_t StdioFile::Length() const {
  struct stat st;
  // fstat does not count bytes still waiting in the stream's buffer.
  if (file_ == nullptr || platform::Sys().fstat(fd_, &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool StdioFile::Close() {
  if (file_ == nullptr) return true;
  // fclose ends the stream even when it fails, so file_ is cleared either way and a second Close
  // does nothing.
  const bool ok = fclose(file_) == 0;
  file_ = nullptr;
  fd_ = -1;
  return ok;
}

}  // namespace base
