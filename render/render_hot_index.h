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

  bool Empty() const { return grid_.empty(); }
  const std::vector<int32_t>& x_edges() const { return x_edges_; }
  const std::vector<int32_t>& y_edges() const { return y_edges_; }

 private:
  const std::vector<PrintedElement>* elements_ = nullptr;
  std::vector<int32_t> x_edges_, y_edges_;
  // Cell (ix, iy) at iy * nx + ix: element positions, highest number first.
  std::vector<std::vector<int32_t>> grid_;
};
