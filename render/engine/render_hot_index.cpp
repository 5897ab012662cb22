#include "render/engine/render_hot_index.h"

#include <algorithm>
#include <cstdint>
#include <queue>

namespace {

void SortUnique(std::vector<int32_t>& edges) {
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
}

// The values added lately, one per slot of a small hashed table: most edges
// of a page repeat (a grid's cells share theirs), and this keeps most
// repeats out of the sort. A value that lost its slot is added again, which
// the sort's unique step absorbs.
class RecentEdges {
 public:
  RecentEdges() : slots_(size_t{1} << kBits, kEmpty) {}
  // False when `value` was seen lately.
  bool Add(int32_t value) {
    int64_t& slot = slots_[(static_cast<uint32_t>(value) * 2654435761u) >> (32 - kBits)];
    if (slot == value) return false;
    slot = value;
    return true;
  }

 private:
  static constexpr int kBits = 12;              // 4,096 slots: few collisions among a page's edges
  static constexpr int64_t kEmpty = INT64_MIN;  // never an int32_t value
  std::vector<int64_t> slots_;
};

// The position of the first edge not less than `value` (std::lower_bound),
// searched without branches on the comparisons: random mouse positions
// would mispredict half of them.
size_t PositionOf(const std::vector<int32_t>& edges, int32_t value) {
  if (edges.empty()) return 0;
  const int32_t* base = edges.data();
  size_t n = edges.size();
  while (n > 1) {
    size_t half = n / 2;
    base = base[half] < value ? base + half : base;
    n -= half;
  }
  return static_cast<size_t>(base - edges.data()) + (*base < value ? 1 : 0);
}

// The cell before the first edge not less than `value`; 0 before the first.
size_t CellOf(const std::vector<int32_t>& edges, int32_t value) {
  size_t position = PositionOf(edges, value);
  return position == 0 ? 0 : position - 1;
}

// The cells [first, last) an element spans between its two edges.
struct Span {
  size_t first, last;
};

// PositionOf for the values of the elements' own edges, which come in runs:
// a cell's left edge is the right edge of the one before, and the cells of
// a row share their top and bottom. The last two answers are kept, and the
// edge after the last one tried, before searching.
class EdgeFinder {
 public:
  explicit EdgeFinder(const std::vector<int32_t>& edges) : edges_(edges) {}
  size_t Find(int32_t value) {
    for (const Answer& known : last_) {
      if (known.valid && known.value == value) return known.position;
    }
    size_t position = last_[0].position + 1;
    if (!last_[0].valid || position >= edges_.size() || edges_[position] != value) {
      position = PositionOf(edges_, value);
    }
    last_[1] = last_[0];
    last_[0] = {true, value, position};
    return position;
  }
  Span SpanOf(int32_t low, int32_t high) { return {Find(low), Find(high)}; }

 private:
  struct Answer {
    bool valid = false;
    int32_t value = 0;
    size_t position = 0;
  };
  const std::vector<int32_t>& edges_;
  Answer last_[2];
};

// The element positions ordered by first row (a counting sort over the
// `rows` rows), in print order within a row.
std::vector<size_t> ByFirstRow(const std::vector<std::pair<int32_t, int32_t>>& element_rows, size_t rows) {
  std::vector<size_t> starts(rows + 1, 0);
  for (const auto& span : element_rows) ++starts[static_cast<size_t>(span.first) + 1];
  for (size_t r = 0; r < rows; ++r) starts[r + 1] += starts[r];
  std::vector<size_t> order(element_rows.size());
  for (size_t i = 0; i < element_rows.size(); ++i) order[starts[static_cast<size_t>(element_rows[i].first)]++] = i;
  return order;
}

// Calls `visit`(node) for the segment-tree nodes that together cover the
// columns [first, last) exactly, each column once.
template <typename Visit>
void ForEachNode(size_t leaves, Span columns, Visit visit) {
  for (size_t l = columns.first + leaves, r = columns.last + leaves; l < r; l /= 2, r /= 2) {
    if (l & 1) visit(l++);
    if (r & 1) visit(--r);
  }
}

}  // namespace

void RenderHotIndex::Clear() {
  elements_ = nullptr;
  x_edges_.clear();
  y_edges_.clear();
  numbers_.clear();
  leaves_ = 0;
  node_starts_.clear();
  pieces_.clear();
}

bool RenderHotIndex::Over(int32_t a, int32_t b) const {
  if (b < 0) return true;
  int32_t na = numbers_[static_cast<size_t>(a)], nb = numbers_[static_cast<size_t>(b)];
  return na != nb ? na > nb : a > b;
}

void RenderHotIndex::Build(const std::vector<PrintedElement>& elements) {
  Clear();
  elements_ = &elements;
  // One pass over the (large) elements; the later passes read these
  // copies of their bounds and numbers.
  std::vector<RenderRect> bounds;
  bounds.reserve(elements.size());
  numbers_.reserve(elements.size());
  RecentEdges recent_x, recent_y;
  for (const PrintedElement& e : elements) {
    const RenderRect& b = bounds.emplace_back(e.bounds);
    numbers_.push_back(e.number);
    if (recent_x.Add(b.left)) x_edges_.push_back(b.left);
    if (recent_x.Add(b.right)) x_edges_.push_back(b.right);
    if (recent_y.Add(b.top)) y_edges_.push_back(b.top);
    if (recent_y.Add(b.bottom)) y_edges_.push_back(b.bottom);
  }
  SortUnique(x_edges_);
  SortUnique(y_edges_);
  if (x_edges_.empty() || y_edges_.empty()) return;
  leaves_ = 1;
  while (leaves_ < x_edges_.size()) leaves_ *= 2;
  const size_t nodes = 2 * leaves_;

  // Each node's elements, one list after another: count, turn the counts
  // into starts, then fill.
  std::vector<uint32_t> member_starts(nodes + 1, 0);
  std::vector<std::pair<int32_t, int32_t>> element_rows(elements.size());
  std::vector<Span> element_columns(elements.size());
  EdgeFinder row_edges(y_edges_), column_edges(x_edges_);
  for (size_t i = 0; i < elements.size(); ++i) {
    const RenderRect& b = bounds[i];
    Span rows = row_edges.SpanOf(b.top, b.bottom);
    element_rows[i] = {static_cast<int32_t>(rows.first), static_cast<int32_t>(rows.last)};
    element_columns[i] = column_edges.SpanOf(b.left, b.right);
  }
  auto covering = [&](size_t i, auto visit) {
    if (element_rows[i].first < element_rows[i].second) ForEachNode(leaves_, element_columns[i], visit);
  };
  for (size_t i = 0; i < elements.size(); ++i) covering(i, [&](size_t node) { ++member_starts[node + 1]; });
  for (size_t n = 0; n < nodes; ++n) member_starts[n + 1] += member_starts[n];
  std::vector<int32_t> members(member_starts[nodes]);
  std::vector<uint32_t> next(member_starts.begin(), member_starts.end() - 1);
  // Filled in the order of the elements' first rows, so every node's list
  // comes sorted by first row.
  for (size_t i : ByFirstRow(element_rows, y_edges_.size())) {
    covering(i, [&](size_t node) { members[next[node]++] = static_cast<int32_t>(i); });
  }

  node_starts_.assign(nodes + 1, 0);
  pieces_.reserve(2 * members.size());  // a node's pieces are at most twice its elements
  for (size_t n = 1; n < nodes; ++n) {
    node_starts_[n] = static_cast<uint32_t>(pieces_.size());
    BuildNode(members.data() + member_starts[n], member_starts[n + 1] - member_starts[n], element_rows);
  }
  node_starts_[nodes] = static_cast<uint32_t>(pieces_.size());
}

// Sweeps the node's elements in the order of their first rows with a heap
// of the elements begun so far, the top one first; an element whose rows
// have ended is dropped when it reaches the top. A piece starts where the
// top element changes: where elements begin, and where the top one ends.
void RenderHotIndex::BuildNode(const int32_t* members, size_t count,
                               const std::vector<std::pair<int32_t, int32_t>>& element_rows) {
  if (count == 0) return;
  auto first_of = [&](int32_t i) { return element_rows[static_cast<size_t>(i)].first; };
  auto last_of = [&](int32_t i) { return element_rows[static_cast<size_t>(i)].second; };
  auto below = [this](int32_t a, int32_t b) { return Over(b, a); };
  std::priority_queue<int32_t, std::vector<int32_t>, decltype(below)> begun(below);
  int32_t shown = -1;
  bool first = true;
  auto piece_at = [&](int32_t row) {
    int32_t top = begun.empty() ? -1 : begun.top();
    if (first || top != shown) pieces_.push_back({row, top});
    shown = top;
    first = false;
  };
  // Ends the top elements whose rows end before `row`, one piece at each end.
  auto end_before = [&](int32_t row) {
    while (!begun.empty() && last_of(begun.top()) < row) {
      int32_t end = last_of(begun.top());
      while (!begun.empty() && last_of(begun.top()) <= end) begun.pop();
      piece_at(end);
    }
  };
  for (size_t k = 0; k < count;) {
    int32_t row = first_of(members[k]);
    end_before(row);
    while (!begun.empty() && last_of(begun.top()) <= row) begun.pop();
    for (; k < count && first_of(members[k]) == row; ++k) begun.push(members[k]);
    piece_at(row);
  }
  end_before(INT32_MAX);
}

const PrintedElement* RenderHotIndex::HitTest(int32_t x, int32_t y) const {
  if (node_starts_.empty()) return nullptr;
  const int32_t row = static_cast<int32_t>(CellOf(y_edges_, y));
  int32_t best = -1;
  for (size_t node = leaves_ + CellOf(x_edges_, x); node >= 1; node /= 2) {
    auto begin = pieces_.begin() + node_starts_[node], end = pieces_.begin() + node_starts_[node + 1];
    auto after = std::upper_bound(begin, end, row, [](int32_t r, const Piece& p) { return r < p.first_row; });
    if (after != begin && (after - 1)->element >= 0 && Over((after - 1)->element, best)) best = (after - 1)->element;
  }
  return best < 0 ? nullptr : &(*elements_)[static_cast<size_t>(best)];
}
