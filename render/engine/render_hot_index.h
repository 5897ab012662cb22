#pragma once
// The hit-test index of a render run. The distinct x and y edges of the
// printed elements cut the plane into columns and rows; a segment tree over
// the columns holds each element at the few nodes whose columns its x span
// covers wholly, and each node keeps, per run of rows, the element on top
// (the highest number) among its own. Memory and build time grow as
// n log n in the elements, a hit test as (log n)^2, whatever their overlap.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "render/engine/printed_element.h"

class RenderHotIndex {
 public:
  // Indexes `elements` (in print order); they must stay unchanged while the
  // index is used.
  void Build(const std::vector<PrintedElement>& elements);
  void Clear();

  // The element under (x, y): a point on an edge belongs to the cell before
  // it, a point before the first edge to the first cell; null when no
  // element covers it. Of the elements there, the highest number wins (the
  // later printed where numbers are equal).
  const PrintedElement* HitTest(int32_t x, int32_t y) const;

  bool Empty() const { return node_starts_.empty(); }
  const std::vector<int32_t>& x_edges() const { return x_edges_; }
  const std::vector<int32_t>& y_edges() const { return y_edges_; }

 private:
  // From row `first_row` on (up to the next piece of the node), `element`
  // is the node's top element, or -1 when none of its elements covers it.
  struct Piece {
    int32_t first_row;
    int32_t element;
  };

  // True when element a is drawn over element b (b may be -1).
  bool Over(int32_t a, int32_t b) const;
  // Appends the pieces of one node from its `count` elements at `members`,
  // sorted by first row; `element_rows` holds each element's first row and
  // the row after its last.
  void BuildNode(const int32_t* members, size_t count, const std::vector<std::pair<int32_t, int32_t>>& element_rows);

  const std::vector<PrintedElement>* elements_ = nullptr;
  // Each element's number, in print order: the comparisons read these, not
  // the elements, which are hundreds of bytes apart.
  std::vector<int32_t> numbers_;
  std::vector<int32_t> x_edges_, y_edges_;
  size_t leaves_ = 0;  // columns rounded up to a power of two; node 1 is the root
  // The pieces of node n, in row order: pieces_[node_starts_[n]] up to
  // pieces_[node_starts_[n + 1]].
  std::vector<uint32_t> node_starts_;
  std::vector<Piece> pieces_;
};
