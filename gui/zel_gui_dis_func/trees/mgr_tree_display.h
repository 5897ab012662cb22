#pragma once
// The display functions of the category and project trees of the two
// management pages (GuiDisplayFn). The owner is the page's CStyledTreeCtrl.
// Each rebuilds the whole tree in hierarchy order (hierarchy_order.h; the
// item's list is left as it is), with each record's id as item data and
// its colour (when not -1) as text colour, and selects the record that was
// selected before again, marked RGB(127,255,127) on RGB(128,0,128) (its own
// colour, when set, wins for the text).
//
// While the tree is emptied and rebuilt, the tree's byte of TreeRefillFlags
// is 1 (when the flags exist), so the page's selection handler ignores those
// notifications; it is 0 again before the re-selection, which the handler
// therefore sees. A null data pointer changes nothing.
//
//   FillIncomeTypeTree     VEC_BillType     income categories   byte 0
//   FillExpenseTypeTree    VEC_BillType     expense categories  byte 0
//   FillProjectTreeStyled  VEC_ProjectInfo  every project       byte 1

#include "biz_fa_src/pool/gui_data_pool_key.h"

void FillIncomeTypeTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillExpenseTypeTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillProjectTreeStyled(GuiDataListener* listener, const MdClassDef* type, void* data);
