#pragma once
// The hit-test index of a render run: the distinct x and y edges of the
// printed elements and, per grid cell between edges, the elements that cover
// it, the latest printed first.

#include <cstdint>
#include <vector>

#include "render/printed_element.h"

class RenderHotIndex {
 public:
  // Indexes `elements` (in print order); they must stay unchanged while the
  // index is used.
  void Build(const std::vector<PrintedElement>& elements);
  void Clear();

  // The element under (x, y): a point on an edge belongs to the cell before
  // it, a point before the first edge to the first cell; null when no
  // element covers it.
  const PrintedElement* HitTest(int32_t x, int32_t y) const;

  bool Empty() const { return cell_starts_.empty(); }
  const std::vector<int32_t>& x_edges() const { return x_edges_; }
  const std::vector<int32_t>& y_edges() const { return y_edges_; }

 private:
  const std::vector<PrintedElement>* elements_ = nullptr;
  std::vector<int32_t> x_edges_, y_edges_;
  // The lists of the grid cells, one after another: cell (ix, iy), at
  // c = iy * nx + ix, holds the element positions cell_lists_[cell_starts_[c]]
  // up to cell_starts_[c + 1], highest element number first.
  std::vector<int32_t> cell_starts_;
  std::vector<int32_t> cell_lists_;
};
