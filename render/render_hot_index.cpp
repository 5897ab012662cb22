/*
 * Finds the topmost printed element under a point without scanning them all. Build collects the
 * distinct edges of the bounds into a grid, then stores for each grid cell the elements covering
 * it in one shared array. HitTest turns the point into a cell by two binary searches and takes the
 * first entry of its list. The index keeps a pointer to the element vector, so it has to be built
 * again when that vector changes.
 */
#include "render/render_hot_index.h"

#include <algorithm>

namespace {

void SortUnique(std::vector<int32_t>& edges) {
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// The position of the first edge not less than `value` (std::lower_bound),
// searched without branches on the comparisons: random mouse positions
// would mispredict half of them.
size_t PositionOf(const std::vector<int32_t>& edges, int32_t value) {
  if (edges.empty()) return 0;
  const int32_t* base = edges.data();
  size_t n = edges.size();
  while (n > 1) {
    size_t half = n / 2;
    // For edges 10, 20, 30 and value 25, base moves to 20 and stays there as 30 is not less; the
    // final comparison adds 1 and gives position 2.
    base = base[half] < value ? base + half : base;
    n -= half;
  }
  return static_cast<size_t>(base - edges.data()) + (*base < value ? 1 : 0);
}

// The cell before the first edge not less than `value`; 0 before the first.
size_t CellOf(const std::vector<int32_t>& edges, int32_t value) {
  // With edges 10 and 20, the values 10 and 20 both give cell 0, and 21 gives cell 1.
  size_t position = PositionOf(edges, value);
  return position == 0 ? 0 : position - 1;
}

// Calls `visit`(grid cell) for every cell the element covers.
template <typename Visit>
void ForEachCell(const std::vector<int32_t>& x_edges, const std::vector<int32_t>& y_edges, const RenderRect& b,
                 Visit visit) {
  const size_t nx = x_edges.size();
  // The bounds are edges themselves, so the positions are exact. With edges 0, 10, 20 an element
  // from 0 to 20 covers columns 0 and 1; one without width covers none.
  size_t x0 = PositionOf(x_edges, b.left), x1 = PositionOf(x_edges, b.right);
  size_t y0 = PositionOf(y_edges, b.top), y1 = PositionOf(y_edges, b.bottom);
  for (size_t iy = y0; iy < y1; ++iy) {
    for (size_t ix = x0; ix < x1; ++ix) visit(iy * nx + ix);
  }
}

}  // namespace

void RenderHotIndex::Clear() {
  elements_ = nullptr;
  x_edges_.clear();
  y_edges_.clear();
  cell_starts_.clear();
  cell_lists_.clear();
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
  // The last column and row start at the last edge and hold no elements, so points beyond all
  // edges land in an empty cell.
  const size_t cells = x_edges_.size() * y_edges_.size();
  if (cells == 0) return;
  // Count each cell's elements, turn the counts into starts, then fill.
  cell_starts_.assign(cells + 1, 0);
  for (const PrintedElement& e : elements) {
    // Counts go one slot further on, so that the running sum gives starts: counts 2, 0, 1 are
    // stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
    ForEachCell(x_edges_, y_edges_, e.bounds, [this](size_t c) { ++cell_starts_[c + 1]; });
  }
  for (size_t c = 0; c < cells; ++c) cell_starts_[c + 1] += cell_starts_[c];
  cell_lists_.resize(static_cast<size_t>(cell_starts_[cells]));
  // A separate write position per cell, since cell_starts_ must stay as it is for HitTest.
  std::vector<int32_t> next(cell_starts_.begin(), cell_starts_.end() - 1);
  for (size_t i = 0; i < elements.size(); ++i) {
    ForEachCell(x_edges_, y_edges_, elements[i].bounds,
                [&](size_t c) { cell_lists_[static_cast<size_t>(next[c]++)] = static_cast<int32_t>(i); });
  }
  for (size_t c = 0; c < cells; ++c) {
    std::sort(cell_lists_.begin() + cell_starts_[c], cell_lists_.begin() + cell_starts_[c + 1],
              [&elements](int32_t a, int32_t b) { return elements[a].number > elements[b].number; });
  }
}

const PrintedElement* RenderHotIndex::HitTest(int32_t x, int32_t y) const {
  if (cell_starts_.empty()) return nullptr;
  size_t c = CellOf(y_edges_, y) * x_edges_.size() + CellOf(x_edges_, x);
  // Equal starts mean an empty list; reading on would return an element of another cell.
  if (cell_starts_[c] == cell_starts_[c + 1]) return nullptr;
  return &(*elements_)[static_cast<size_t>(cell_lists_[static_cast<size_t>(cell_starts_[c])])];
}
