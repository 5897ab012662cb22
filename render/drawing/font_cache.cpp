/*
 * Looks fonts up by binary search on the shortened face and the height, and makes a font only on a
 * miss.
 */
#include "render/drawing/font_cache.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "render/drawing/gdi_object_store.h"

namespace {

constexpr size_t kFaceBytes = 31;

// Byte-by-byte order, as unsigned bytes.
bool FaceLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

}  // namespace

CFontCache& CFontCache::Instance() {
  static CFontCache cache;
  return cache;
}

ui::CUiFont* CFontCache::GetFont(const char* face, int height) {
  // Null and an empty face share one key.
  if (face == nullptr) face = "";
  Entry key{std::string(face, strnlen(face, kFaceBytes)), height, nullptr};
  auto less = [](const Entry& a, const Entry& b) {
    if (a.face != b.face) return FaceLess(a.face, b.face);
    return a.height < b.height;
  };
  auto at = std::lower_bound(entries_.begin(), entries_.end(), key, less);
  // The search stops at the first entry not below the key, so if the key is not below it either,
  // they are equal.
  if (at != entries_.end() && !less(key, *at)) return at->font;
  key.font = render::KeepForever<ui::CUiFont>(face, height, ui::FW_NORMAL, false, true);
  entries_.insert(at, key);
  return key.font;
}
