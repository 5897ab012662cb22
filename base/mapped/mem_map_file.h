#pragma once
// The older mapped-file class of the table script engine: the whole file in
// one view, for reading or for appending. An appending file grows in whole
// 2 MiB steps and is cut to its used size when closed. The object holds
// the file (no other mapped-file object can open it, in any process) while
// it is open. Not thread-safe.

#include <cstddef>
#include <cstdint>

class CMemMapFile {
 public:
  // A closed object.
  CMemMapFile() = default;
  // Closes as CloseHandles when a view is mapped.
  ~CMemMapFile();
  CMemMapFile(const CMemMapFile&) = delete;
  CMemMapFile& operator=(const CMemMapFile&) = delete;

  // Maps the whole of `path` ('\' read as '/'), closing any file open
  // before. With `write` the file is created when missing (an empty file
  // becomes 512 KiB of zeros) and may be appended to; with `trim` the used
  // size stops after the last non-zero byte and the file is cut there when
  // closed. False, closed, for a path over 511 bytes, a file that cannot
  // be opened (a writable open refuses a link in its place), is held
  // elsewhere, is empty (without `write`), is 2 GiB or larger, or cannot be
  // mapped.
  bool Open(const char* path, bool write, bool trim);
  // Copies `count` bytes at the used size, growing by whole 2 MiB steps;
  // false when not writable or growing fails (the object is then closed).
  bool Append(const void* bytes, size_t count);
  // Append of the NUL-terminated `text` without its terminator.
  bool AppendString(const char* text);
  // Formats (printf conventions) straight into the free part of the view,
  // growing by 2 MiB steps until the text fits; false when not writable,
  // when formatting fails or when growing fails.
  bool AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Unmaps and closes (cutting the file to the used size when writable or
  // trimming); false when nothing was mapped or the cut or the close failed.
  bool Close();
  // Writes `count` bytes of the view from `offset` to disk (0: to the end
  // of the view); false when nothing is mapped or the flush fails.
  bool Flush(size_t offset, size_t count);
  // Sets the used size; false when not writable or outside 0..mapped size.
  bool SetUsedSize(int32_t size);

  char* GetData() const { return view_; }
  int32_t GetMappedSize() const { return mapped_size_; }
  int32_t GetUsedSize() const { return used_size_; }
  // The address one past the used bytes; null when closed.
  char* GetWritePos() const { return view_ != nullptr ? view_ + used_size_ : nullptr; }
  bool IsOpen() const { return view_ != nullptr; }
  bool IsEmpty() const { return used_size_ == 0; }
  // Keeps a value for the caller (not interpreted); always true.
  bool SetUserValue(int32_t value) {
    user_value_ = value;
    return true;
  }
  int32_t GetUserValue() const { return user_value_; }

 private:
  bool Grow(int64_t length, unsigned char fill);
  bool MapWhole();
  bool CloseHandles();

  int file_ = -1;
  char path_[512] = {};
  bool writable_ = false;
  bool trim_ = false;
  char* view_ = nullptr;
  int32_t mapped_size_ = 0;
  int32_t used_size_ = 0;
  int32_t user_value_ = 0;
};
