#pragma once
// Append writer for growing text files (journals, logs, saved XML). Only the
// tail of the file is mapped; the file grows by about one window of zero
// bytes at a time, to whole multiples of the window, and closing cuts off
// the zeros that were not written. A file left with trailing zeros (its
// writer never closed) is continued after its last non-zero byte when
// opened with resume. The writer holds the file (no other mapped-file
// object can open it, in any process) while it is open. Not thread-safe.

#include <chrono>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>

class CMapFileWriter {
 public:
  // A closed writer that grows files `window` bytes at a time and gives a
  // new (empty) file `initial_size` zero bytes to start with.
  CMapFileWriter(int32_t window, uint32_t initial_size);
  // Closes the file (cutting its free room off).
  ~CMapFileWriter();
  CMapFileWriter(const CMapFileWriter&) = delete;
  CMapFileWriter& operator=(const CMapFileWriter&) = delete;

  // Opens or creates `path` ('\' read as '/') after closing any file open
  // before, and maps its tail; with `resume` writing continues after the
  // last non-zero byte of the tail, otherwise at the end of the file. False
  // when the path is longer than 255 bytes, cannot be opened (a link in the
  // file's place is never opened) or is held elsewhere (these print "fail
  // to open file: %s\n"), or cannot be mapped;
  // the writer is then closed.
  bool Open(const char* path, bool resume);
  // Appends `count` bytes, growing the file as needed. False when closed or
  // when growing fails; the writer is then closed and the bytes written
  // before stay in the file.
  bool Write(const void* bytes, size_t count);
  // Write of the NUL-terminated `text` without its terminator; false for null.
  bool WriteString(const char* text);
  // Appends the printf-style formatted text; false when formatting fails or
  // Write fails.
  bool VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  // The variadic form of VPrintf.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Appends the whole contents of the file at `path`; false when that file
  // is missing, empty, held elsewhere or cannot be mapped whole, or when a
  // Write fails (the bytes appended before stay).
  bool AppendFile(const char* path);
  // Closes the file, cutting its free room off; true when nothing was open.
  // False when the cut failed (the file is closed with zeros at its end)
  // or the close reported an error.
  bool Close();
  bool IsOpen() const { return file_ >= 0; }
  // Size of the open file on disk, free room included; 0 when closed.
  uint64_t GetFileSize64() const;

  // Replaces every single-byte '\' of the NUL-terminated `text` by '/'.
  static void NormalizePath(char* text);
  // Cuts off the zero bytes a writer that never closed (its process was
  // killed) left at the end of the file at `path`, so that it ends at its
  // text. True when it now does, or there is no such file; false, with the
  // file as it was, when it is held by a writer (in this process or
  // another) or cannot be opened, read or cut.
  static bool CutZeroTail(const char* path);

 private:
  bool Grow(unsigned char fill);
  bool MapTail(bool new_file, bool huge);
  bool FilledFast() const;
  bool CloseHandles();
  bool PrintToTempFile(const char* format, va_list args);

  int file_ = -1;
  char path_[256] = {};
  char* view_ = nullptr;
  size_t view_size_ = 0;
  size_t room_ = 0;  // free bytes at the end of the view
  std::unique_ptr<char[]> print_buffer_;
  int32_t print_buffer_size_ = 0;
  std::chrono::steady_clock::time_point window_start_;  // when the room was last made
  bool window_timed_ = false;                           // the room was a whole window when made
  const int32_t window_;
  const uint32_t initial_size_;
};
