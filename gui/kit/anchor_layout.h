#pragma once
// The anchored layout of a dialog: each child moves and grows by whole
// percentages of the change of the dialog's size. A dialog class keeps two
// static tables: rows (how a row moves down and grows taller) and controls
// (a control's row and how it moves right and grows wider).

#include <cstdint>

#include "ui/windows/ui_defs.h"

struct LayoutRow {
  int32_t row;
  int32_t y_rate;  // percent of the height change the row moves down
  int32_t h_rate;  // percent of the height change the row grows taller
};

struct LayoutControl {
  int32_t row;
  int32_t id;
  int32_t x_rate;  // percent of the width change the control moves right
  int32_t w_rate;  // percent of the width change the control grows wider
};

// A child's rectangle in the dialog's client coordinates when the layout
// was built.
struct ControlRect {
  int32_t id;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// Sorts the rows by row number and the controls by id, in place (stable).
void SortLayoutTables(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count);

// Where `initial` goes when the dialog is dw wider and dh taller than when
// the layout was built (both may be negative). The tables must be sorted.
// The control's anchors are those of the first listed id not below its own;
// its row's are those of the first listed row not below the control's row
// (rates 0 when there is none). A child with id -1, or with an id above
// every listed one, keeps its rectangle. Each shift is rate x change / 100,
// truncated toward zero.
ui::UiRect AnchorRect(const ControlRect& initial, const LayoutRow* rows, int row_count, const LayoutControl* controls,
                      int control_count, int dw, int dh);

// The percentages AnchorRect moves and grows a child by, found once.
struct AnchorRates {
  int32_t x_rate;
  int32_t w_rate;
  int32_t y_rate;
  int32_t h_rate;
};

// The rates AnchorRect finds for the child with `id` in the sorted tables;
// all 0 for a child that keeps its rectangle.
AnchorRates FindAnchorRates(int32_t id, const LayoutRow* rows, int row_count, const LayoutControl* controls,
                            int control_count);
// Where `initial` goes for a size change of dw, dh under `rates`, as
// AnchorRect places it.
ui::UiRect PlaceByRates(const ControlRect& initial, const AnchorRates& rates, int dw, int dh);
