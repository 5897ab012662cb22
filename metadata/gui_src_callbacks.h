#pragma once
// The three callbacks a list-control definition (ListCtrlInit) holds in
// memory beside the names it stores. Columns are addressed by their display
// position; the window layer maps it to the column's field index.

class CDataListCtrl;

// Shows (action 0) or hides (action 1) a tip over a hovered cell; `text` is
// the cell text and `text_rect` the text's rectangle inside the cell (null
// when hiding). True when the tip was shown or hidden.
using ListPopTipFn = bool (*)(int action, CDataListCtrl* list, int row, int column, const char* text,
                              const void* text_rect);

// Answers one display-information request of a list drawn on demand.
using ListDispInfoFn = void (*)(CDataListCtrl* list, int row, int column, void* request);

// Acts on a click on the header of the column at `column`.
using ListColumnClickFn = void (*)(CDataListCtrl* list, int item, int column, void* notification);
