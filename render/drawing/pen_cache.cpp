/*
 * Keeps pens in a vector sorted by the whole key, so one binary search yields either the pen or
 * the place to insert it.
 */
#include "render/drawing/pen_cache.h"

#include <algorithm>
#include <tuple>

#include "render/drawing/gdi_object_store.h"

CPenCache& CPenCache::Instance() {
  static CPenCache cache;
  return cache;
}

ui::CUiPen* CPenCache::GetPen(ui::COLORREF color, int width, int style) {
  Entry key{static_cast<int32_t>(color), width, style, nullptr};
  auto less = [](const Entry& a, const Entry& b) {
    return std::tie(a.color, a.width, a.style) < std::tie(b.color, b.width, b.style);
  };
  auto at = std::lower_bound(entries_.begin(), entries_.end(), key, less);
  // Neither side below the other means colour, width and style all match.
  if (at != entries_.end() && !less(key, *at)) return at->pen;
  key.pen = render::KeepForever<ui::CUiPen>(style, width, color);
  entries_.insert(at, key);
  return key.pen;
}
