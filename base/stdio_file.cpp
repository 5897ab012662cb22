/*
 * Wraps one C stream, opened by the constructor and closed by Close or the destructor. The
 * transfer loops cap each fread or fwrite at piece bytes, so piece must be above zero for them to
 * advance. The stream pointer is null after Close or a failed open, which Length and Close allow
 * for.
 */
#include "base/stdio_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/path_normalize.h"

namespace base {

StdioFile::StdioFile(const std::string& path, const char* mode) : file_(nullptr) {
  // The e flag asks for close-on-exec, so a program started later does not inherit the descriptor.
  const std::string stream_mode = std::string(mode) + "e";
  file_ = fopen(platform::NormalizePath(path).c_str(), stream_mode.c_str());
}

StdioFile::~StdioFile() { Close(); }

bool StdioFile::WriteAll(const void* bytes, uint64_t count, size_t piece) {
  const char* p = static_cast<const char*>(bytes);
  while (count > 0) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(count, piece));
    if (fwrite(p, 1, n, file_) != n) return false;
    p += n;
    count -= n;
  }
  return true;
}

bool StdioFile::WriteFill(unsigned char byte, uint64_t count, size_t piece) {
  // One block serves every round: a count of 10 with a piece of 4 writes 4, 4 and 2 bytes.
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
    // Text ends at the first NUL; bytes after it in this block are already taken from the stream
    // and are dropped.
    text.append(block.data(), nul != nullptr ? static_cast<size_t>(nul - block.data()) : got);
    if (nul != nullptr || got < piece) break;
  }
  return ferror(file_) == 0;
}

int64_t StdioFile::Length() const {
  struct stat st;
  if (file_ == nullptr || fstat(fileno(file_), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

bool StdioFile::Close() {
  if (file_ == nullptr) return true;
  // fclose flushes buffered output, so a write error may first show here. The pointer is cleared
  // either way, because the stream is gone even on failure.
  const bool ok = fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

}  // namespace base
