// Table layout: each table's rectangle inside its parent cell (or the
// window), then its rows and cells with their growth shares.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/engine/render_script_engine.h"
#include "render/script/render_style_words.h"

namespace {

int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// size + grown_rate × extra / total, truncated toward zero, then clamped by
// the minimum and maximum that are not 0. The product is taken in 64 bits.
int32_t GrownSize(int32_t size, int32_t grown_rate, int64_t extra, int64_t total, int32_t min, int32_t max) {
  double grown = static_cast<double>(static_cast<int64_t>(grown_rate) * extra) / static_cast<double>(total);
  double exact = grown + size;
  exact = std::clamp(exact, static_cast<double>(std::numeric_limits<int32_t>::min()),
                     static_cast<double>(std::numeric_limits<int32_t>::max()));
  int32_t result = static_cast<int32_t>(exact);
  if (min != 0 && result < min) result = min;
  if (max != 0 && result > max) result = max;
  return result;
}

int32_t HorizontalOffset(int32_t style, int32_t free_width) {
  int32_t offset = 0;
  if (style & TABLE_LEFT) {
    offset = 0;
  } else if (style & TABLE_RIGHT) {
    offset = free_width;
  } else if (style & TABLE_CENTER) {
    offset = free_width / 2;
  }
  return std::max(offset, 0);
}

int32_t VerticalOffset(int32_t style, int32_t free_height) {
  int32_t offset = 0;
  if (style & TABLE_TOP) {
    offset = 0;
  } else if (style & TABLE_BOTTOM) {
    offset = free_height;
  } else if (style & TABLE_VCENTER) {
    offset = free_height / 2;
  }
  return std::max(offset, 0);
}

// The cells of row `row`, in col order (the table's cells are sorted by
// row, then col).
std::span<const Oper_Cell> CellsOfRow(const RenderTableDef& table, int32_t row) {
  Oper_Cell key{};
  key.row = row;
  auto [first, last] = std::equal_range(table.cells.begin(), table.cells.end(), key,
                                        [](const Oper_Cell& a, const Oper_Cell& b) { return a.row < b.row; });
  return {first, last};
}

// The table's natural size placed by its style inside `rect`.
RenderRect NaturalRect(const RenderTableDef& table, const RenderRect& rect) {
  int64_t height = 0;
  int64_t width = 0;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    height += table.rows[i].height;
    int64_t row_width = 0;
    for (const Oper_Cell& cell : CellsOfRow(table, static_cast<int32_t>(i))) row_width += cell.width;
    width = std::max(width, row_width);
  }
  RenderRect placed;
  placed.left = Clamp32(rect.left + static_cast<int64_t>(HorizontalOffset(table.style, Clamp32(rect.Width() - width))));
  placed.top = Clamp32(rect.top + static_cast<int64_t>(VerticalOffset(table.style, Clamp32(rect.Height() - height))));
  placed.right = Clamp32(std::min<int64_t>(rect.right, placed.left + width));
  placed.bottom = Clamp32(std::min<int64_t>(rect.bottom, placed.top + height));
  return placed;
}

bool GeometryBefore(const CellGeometry& a, const CellGeometry& b) {
  return a.row != b.row ? a.row < b.row : a.col < b.col;
}

// Places row `row` (its cells in col order) at `y` with height `height`.
void PlaceRow(RenderTableDef& table, int32_t row, int32_t y, int32_t height) {
  std::span<const Oper_Cell> cells = CellsOfRow(table, row);
  int64_t widths = 0, rates = 0;
  for (const Oper_Cell& cell : cells) {
    widths += cell.width;
    rates += cell.grown_rate;
  }
  if (rates == 0) rates = 100;
  int64_t extra = static_cast<int64_t>(table.rect.Width()) - widths;
  int32_t x = table.rect.left;
  for (const Oper_Cell& cell : cells) {
    int32_t w = GrownSize(cell.width, cell.grown_rate, extra, rates, cell.min_width, cell.max_width);
    int32_t right = Clamp32(static_cast<int64_t>(x) + w);
    table.geometry.push_back({cell.row, cell.col, {x, y, right, Clamp32(static_cast<int64_t>(y) + height)}});
    x = right;
  }
}

void PlaceRows(RenderTableDef& table) {
  int64_t heights = 0, rates = 0;
  for (const Oper_Row& row : table.rows) {
    heights += row.height;
    rates += row.grown_rate;
  }
  if (rates == 0) rates = 100;
  int64_t extra = static_cast<int64_t>(table.rect.Height()) - heights;
  int32_t y = table.rect.top;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const Oper_Row& row = table.rows[i];
    int32_t h = GrownSize(row.height, row.grown_rate, extra, rates, row.min_height, row.max_height);
    PlaceRow(table, static_cast<int32_t>(i), y, h);
    y = Clamp32(static_cast<int64_t>(y) + h);
  }
}

}  // namespace

bool CRenderScriptEngine::FitToWindow() {
  RenderRect client = owner_ != nullptr ? owner_->GetRenderRect() : RenderRect();
  context_.window_rect = {0, 0, client.Width(), client.Height()};
  context_.current_rect = context_.window_rect;
  for (auto& [name, table] : tables_) {
    table.laid_out = false;
    table.geometry.clear();
  }
  for (auto& [name, table] : tables_) LayoutTable(table);
  return true;
}

RenderTableDef* CRenderScriptEngine::ParentOf(const RenderTableDef& table) {
  if (table.parent_name[0] == '\0') return nullptr;
  auto parent = tables_.find(table.parent_name);
  return parent == tables_.end() ? nullptr : &parent->second;
}

RenderRect CRenderScriptEngine::ParentRect(const RenderTableDef& table) {
  const RenderTableDef* outer = ParentOf(table);
  if (outer == nullptr) return context_.window_rect;
  CellGeometry key{table.parent_row, table.parent_col, {}};
  auto cell = std::lower_bound(outer->geometry.begin(), outer->geometry.end(), key, GeometryBefore);
  // A parent cell without geometry leaves the table nowhere to draw.
  return cell == outer->geometry.end() ? RenderRect() : cell->rect;
}

void CRenderScriptEngine::LayoutTable(RenderTableDef& table) {
  if (table.laid_out) return;
  // Up the parent chain to a table laid out already, a top-level table or a
  // table met before on the way (a cycle), then down again, parents first:
  // no recursion, however deep the tables nest.
  std::vector<RenderTableDef*> chain{&table};
  std::unordered_map<const RenderTableDef*, size_t> on_chain{{&table, 0}};
  size_t cycle_from = chain.size();
  for (RenderTableDef* up = ParentOf(table); up != nullptr && !up->laid_out; up = ParentOf(*up)) {
    auto [at, added] = on_chain.try_emplace(up, chain.size());
    if (!added) {
      cycle_from = at->second;
      break;
    }
    chain.push_back(up);
  }
  for (size_t i = chain.size(); i-- > 0;) {
    PlaceTable(*chain[i], i >= cycle_from ? context_.window_rect : ParentRect(*chain[i]));
  }
}

void CRenderScriptEngine::PlaceTable(RenderTableDef& table, const RenderRect& rect) {
  table.laid_out = true;
  table.geometry.clear();
  table.rect = table.style == TABLE_STRETCH ? rect : NaturalRect(table, rect);
  if (rect == RenderRect()) return;
  PlaceRows(table);
  std::stable_sort(table.geometry.begin(), table.geometry.end(), GeometryBefore);
}
