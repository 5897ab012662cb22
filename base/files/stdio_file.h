#pragma once
// A C stream owned for the length of one file operation. Paths are taken
// with '\' already or not yet turned into '/': the constructor converts.

#include <cstdint>
#include <cstdio>
#include <string>

namespace base {

class StdioFile {
 public:
  // Opens `path` with the fopen `mode` ("r", "w" or "a", each with an
  // optional "+" and "b"; close-on-exec added); IsOpen() tells. The
  // stream's system calls go through platform::Sys().
  StdioFile(const std::string& path, const char* mode);
  // Closes the stream when still open.
  ~StdioFile();
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  FILE* get() const { return file_; }

  // Writes `count` bytes in pieces of `piece`; false on a short write.
  bool WriteAll(const void* bytes, uint64_t count, size_t piece);
  // Writes `count` copies of `byte` in pieces of `piece`; false on a short write.
  bool WriteFill(unsigned char byte, uint64_t count, size_t piece);
  // Reads up to `count` bytes in pieces of `piece` until the end of the
  // file; returns how many were read and sets `*error` on a read error.
  uint64_t Read(void* buffer, uint64_t count, size_t piece, bool* error);
  // Appends the bytes from here up to the first NUL or the end to `text`,
  // reading pieces of `piece`; false on a read error.
  bool ReadText(std::string& text, size_t piece);
  // Current length of the file, -1 when unknown.
  int64_t Length() const;
  // Flushes and closes; false when that failed (data may be lost).
  bool Close();

 private:
  int fd_ = -1;
  FILE* file_;
};

}  // namespace base
