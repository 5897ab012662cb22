#pragma once
// The records of the report grid: columns, rows, cells and editor bindings,
// with their flag and event codes.

#include <cstdint>
#include <vector>

#include "ui/windows/ui_defs.h"

namespace ui {
class CUiFont;
class CUiImage;
class CUiWindow;
}  // namespace ui

class CReportGrid;
struct ReportGridCell;

// Grid flags.
enum : uint32_t { RGF_HIGHLIGHT_SELECTION = 1, RGF_CELL_BORDERS = 4, RGF_HEADER = 8 };
// Column flags; bit value 1 is set by AddColumn and not read.
enum : uint32_t { COL_VISIBLE = 2, COL_PERCENT_WIDTH = 0x10, COL_MIN_WIDTH = 0x20, COL_MAX_WIDTH = 0x40 };
// Row flags.
enum : uint32_t { ROW_VISIBLE = 1, ROW_SELECTED = 4 };
// Cell border mask bits.
enum : uint8_t { CELL_BORDER_TOP = 1, CELL_BORDER_RIGHT = 2, CELL_BORDER_BOTTOM = 4, CELL_BORDER_LEFT = 8 };
// Cell events.
enum : int {
  RGN_HOVER = 64,
  RGN_ENTER = 65,
  RGN_LEAVE = 66,
  RGN_RCLICK = 67,
  RGN_RDBLCLK = 68,
  RGN_CLICK = 69,
  RGN_DBLCLK = 70,
};
// Editor binding scopes.
enum : int { RGE_CELL = 64, RGE_ROW = 65, RGE_COLUMN = 66 };

using ReportGridCellFn = void (*)(CReportGrid* grid, ReportGridCell* cell, int row, int column, int event);

struct ReportGridColumn {
  char name[32] = {};
  char caption[128] = {};
  int32_t width = 0;
  int32_t left = 0, top = 0, right = 0;  // computed
  int32_t header_height = 0;             // copied by the layout
  int32_t extra = 0;                     // stored, not read
  int32_t percent = 0;
  int32_t min_width = 0;
  int32_t max_width = 0;
  int32_t align = 0;  // 0 left, 1 centre, 2 right
  uint32_t flags = 0;
};

struct ReportGridCell {
  const ui::CUiImage* image = nullptr;  // not owned
  ui::CUiFont* font = nullptr;
  ui::COLORREF fill = 0xFFFFFFFF;  // none
  ui::COLORREF text_color = 0;
  ui::COLORREF text_bk_color = 0;
  uint32_t format = 0;
  char text[256] = {};
  uint8_t borders = 0;
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // content coordinates
  ReportGridCellFn callback = nullptr;
  intptr_t data[2] = {};
};

struct ReportGridRow {
  int32_t index = 0;  // at creation
  int32_t top = 0;
  int32_t height = 0;
  int32_t kind = 0;  // 1: every cell spans the client width
  ui::COLORREF bk_color = 0xFFFFFFFF;
  uint32_t flags = 0;
  intptr_t data[2] = {};
  CReportGrid* owner = nullptr;
  std::vector<ReportGridCell> cells;

  ReportGridCell* GetCell(int column);
  ReportGridCell* GetCellByName(const char* name);
};

struct ReportGridEditor {
  int event = 0;
  int row = 0;
  int column = 0;
  ui::CUiWindow* window = nullptr;  // not owned
  int scope = RGE_CELL;
};
