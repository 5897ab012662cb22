/*
 * Resolves a picture in two stages: the path list answers repeat requests without touching the
 * disk, and on a miss the file's digest decides whether an earlier buffer is reused. Both lists
 * stay sorted for binary search, so each insertion must use the order of its lookup.
 */
#include "render/drawing/image_cache.h"

#include <algorithm>
#include <cstring>

#include "base/codecs/md5.h"
#include "base/files/file_data.h"
#include "render/drawing/gdi_object_store.h"

namespace {

constexpr size_t kPathBytes = 127;

// Compared as unsigned, bytes from 0x80 up sort after ASCII whether or not plain char is signed.
bool BytesLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

CImageCache& CImageCache::Instance() {
  static CImageCache cache;
  return cache;
}

ui::CUiImage* CImageCache::FindByPath(const std::string& path) const {
  auto at = std::lower_bound(paths_.begin(), paths_.end(), path,
                             [](const PathEntry& e, const std::string& p) { return BytesLess(e.path, p); });
  return at != paths_.end() && at->path == path ? at->image : nullptr;
}

std::shared_ptr<const std::vector<char>> CImageCache::FindByDigest(const std::string& digest) const {
  auto at = std::lower_bound(contents_.begin(), contents_.end(), digest,
                             [](const ContentEntry& e, const std::string& d) { return e.digest < d; });
  return at != contents_.end() && at->digest == digest ? at->bytes : nullptr;
}

ui::CUiImage* CImageCache::GetImage(const char* path) {
  if (path == nullptr) return nullptr;
  std::string key(path, strnlen(path, kPathBytes));
  if (ui::CUiImage* image = FindByPath(key)) return image;
  std::vector<char> bytes;
  // Leaves before either list changes, which is what lets a later request try again.
  if (!base::LoadFileData(path, bytes) || bytes.empty()) return nullptr;
  // Room for 32 digits and the closing NUL.
  char digest[33] = {};
  if (!CMd5().Md5Buffer(bytes.data(), static_cast<int64_t>(bytes.size()), digest)) return nullptr;
  std::shared_ptr<const std::vector<char>> shared = FindByDigest(digest);
  if (shared == nullptr) {
    // The digest is taken before this move empties the local buffer.
    shared = std::make_shared<const std::vector<char>>(std::move(bytes));
    ContentEntry entry{digest, shared};
    auto at = std::upper_bound(contents_.begin(), contents_.end(), entry,
                               [](const ContentEntry& a, const ContentEntry& b) { return a.digest < b.digest; });
    contents_.insert(at, std::move(entry));
  }
  ui::CUiImage* image = render::KeepForever<ui::CUiImage>(shared);
  // The lookup above found no such path, so this position keeps the order without making a
  // duplicate.
  auto at = std::upper_bound(paths_.begin(), paths_.end(), key,
                             [](const std::string& p, const PathEntry& e) { return BytesLess(p, e.path); });
  paths_.insert(at, PathEntry{key, image});
  return image;
}
