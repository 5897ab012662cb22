#pragma once
// The process-wide pictures, one per path, made on first request. Files
// with the same bytes (by MD5 digest) share one buffer; every path has its
// own picture. A path is read once: later changes of the file are not seen.
// User-interface thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "ui/drawing/ui_image.h"

class CImageCache {
 public:
  // The cache, made by the first call.
  static CImageCache& Instance();
  // The picture of the file at `path` (first 127 bytes); null when the file
  // cannot be read or is empty, and then nothing is kept, so a later request
  // reads it again. A picture that cannot be decoded is kept all the same.
  ui::CUiImage* GetImage(const char* path);
  size_t PathCount() const { return paths_.size(); }
  size_t ContentCount() const { return contents_.size(); }

 private:
  struct PathEntry {
    std::string path;  // at most 127 bytes
    ui::CUiImage* image;
  };
  struct ContentEntry {
    std::string digest;  // 32 upper-case hexadecimal characters
    std::shared_ptr<const std::vector<char>> bytes;
  };
  ui::CUiImage* FindByPath(const std::string& path) const;
  std::shared_ptr<const std::vector<char>> FindByDigest(const std::string& digest) const;

  std::vector<PathEntry> paths_;        // sorted by path byte by byte
  std::vector<ContentEntry> contents_;  // sorted by digest
};
