#include "render/render_hot_index.h"

#include <algorithm>

namespace {

void SortUnique(std::vector<int32_t>& edges) {
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

size_t PositionOf(const std::vector<int32_t>& edges, int32_t value) {
  return static_cast<size_t>(std::lower_bound(edges.begin(), edges.end(), value) - edges.begin());
}

// The cell before the first edge not less than `value`; 0 before the first.
size_t CellOf(const std::vector<int32_t>& edges, int32_t value) {
  size_t position = PositionOf(edges, value);
  return position == 0 ? 0 : position - 1;
}

}  // namespace

void RenderHotIndex::Clear() {
  elements_ = nullptr;
  x_edges_.clear();
  y_edges_.clear();
  grid_.clear();
}

void RenderHotIndex::Build(const std::vector<PrintedElement>& elements) {
  Clear();
  elements_ = &elements;
  for (const PrintedElement& e : elements) {
    x_edges_.push_back(e.bounds.left);
    x_edges_.push_back(e.bounds.right);
    y_edges_.push_back(e.bounds.top);
    y_edges_.push_back(e.bounds.bottom);
  }
  SortUnique(x_edges_);
  SortUnique(y_edges_);
  const size_t nx = x_edges_.size();
  grid_.assign(nx * y_edges_.size(), {});
  for (size_t i = 0; i < elements.size(); ++i) {
    const RenderRect& b = elements[i].bounds;
    size_t x0 = PositionOf(x_edges_, b.left), x1 = PositionOf(x_edges_, b.right);
    size_t y0 = PositionOf(y_edges_, b.top), y1 = PositionOf(y_edges_, b.bottom);
    for (size_t iy = y0; iy < y1; ++iy) {
      for (size_t ix = x0; ix < x1; ++ix) grid_[iy * nx + ix].push_back(static_cast<int32_t>(i));
    }
  }
  for (std::vector<int32_t>& list : grid_) {
    std::sort(list.begin(), list.end(),
              [&elements](int32_t a, int32_t b) { return elements[a].number > elements[b].number; });
  }
}

const PrintedElement* RenderHotIndex::HitTest(int32_t x, int32_t y) const {
  if (grid_.empty()) return nullptr;
  size_t ix = CellOf(x_edges_, x), iy = CellOf(y_edges_, y);
  const std::vector<int32_t>& list = grid_[iy * x_edges_.size() + ix];
  return list.empty() ? nullptr : &(*elements_)[list.front()];
}
