#pragma once
// The bytes of an XML file to be loaded, obtained by the file's size: read
// whole into memory up to 4 MiB, mapped read-only as one view above that,
// refused above 1 GiB without being read. The file itself is never changed:
// text that must be decoded in place is first copied into memory.

#include <cstdint>
#include <memory>

#include "base/mapped/map_file_reader.h"

class CXmlFileText {
 public:
  // Files larger than this are refused; larger than kReadLimit, mapped.
  static constexpr int64_t kSizeLimit = 1073741824;
  static constexpr int64_t kReadLimit = 4194304;

  CXmlFileText();
  CXmlFileText(const CXmlFileText&) = delete;
  CXmlFileText& operator=(const CXmlFileText&) = delete;

  // Obtains the text of `path` ('\' taken as '/'), dropping any text held
  // before. False, holding nothing, when the size is unknown, 0 or over
  // kSizeLimit, when nothing could be read, or when a large file cannot be
  // mapped as one view.
  bool Load(const char* path);
  // Makes the text a private copy in memory, so that it may be changed;
  // false when memory runs out (the text is then unchanged).
  bool MakeWritable();

  // The text (not NUL-terminated) and its length; writable only after
  // MakeWritable. Valid until the next Load or destruction.
  char* data() const { return data_; }
  int length() const { return length_; }

 private:
  void Drop();

  std::unique_ptr<char[]> buffer_;
  CMapFileReader reader_;
  char* data_ = nullptr;
  int length_ = 0;
};
