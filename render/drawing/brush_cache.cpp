/*
 * Finds brushes by binary search in a sorted vector; the search and the insertion share one signed
 * order, which later lookups rely on.
 */
#include "render/drawing/brush_cache.h"

#include <algorithm>
#include <cstdint>

#include "render/drawing/gdi_object_store.h"

CBrushCache& CBrushCache::Instance() {
  static CBrushCache cache;
  return cache;
}

ui::CUiBrush* CBrushCache::GetBrush(ui::COLORREF color) {
  auto less = [](const Entry& e, ui::COLORREF c) { return static_cast<int32_t>(e.color) < static_cast<int32_t>(c); };
  auto at = std::lower_bound(entries_.begin(), entries_.end(), color, less);
  if (at != entries_.end() && at->color == color) return at->brush;
  ui::CUiBrush* brush = render::KeepForever<ui::CUiBrush>(color);
  // Growing the vector moves only entries, so brushes handed out stay put.
  entries_.insert(at, Entry{color, brush});
  return brush;
}
