#pragma once
// A table of a render script as the table pass defines it and the layout
// places it.

#include <cstdint>
#include <vector>

#include "render/engine/render_context.h"
#include "render/script/render_instruction.h"

struct CellGeometry {
  int32_t row, col;
  RenderRect rect;
};

struct RenderTableDef {
  char name[32] = "";
  char parent_name[32] = "";  // empty for a top-level table
  int32_t parent_row = 0;     // the enclosing table's cell that holds this one
  int32_t parent_col = 0;
  int32_t style = 0;                   // TABLE_STRETCH, or the OR of the TABLE_ words
  std::vector<Oper_Row> rows;          // row i is the i-th
  std::vector<Oper_Cell> cells;        // sorted by row, then col
  std::vector<CellGeometry> geometry;  // sorted by row, then col
  RenderRect rect;
  bool laid_out = false;
};
