#pragma once
// The hover tip of the bill-record lists: while the mouse rests on an
// account, project, category or person cell of a list whose layout turns
// tips on (b_pop_tip), the statistics pop-up stands just above the text;
// a click, key or wheel elsewhere hides it again, one on the pop-up keeps
// it.

class CDataListCtrl;

// The list's pop-tip callback (ListPopTipFn), registered as
// "on_br_list_pop_tip". Action 0 shows the pop-up for the cell at `row`,
// header position `column` with `text` over `text_rect` (a ui::UiRect in
// the list's client coordinates) and answers true, or answers false for a
// column without a tip. Action 1 hides a shown pop-up unless the cursor is
// on it, and answers whether it hid it. Any other action answers true.
bool on_br_list_pop_tip(int action, CDataListCtrl* list, int row, int column, const char* text, const void* text_rect);

// Registers on_br_list_pop_tip under its stored name with the list
// callback registry.
void RegisterBillListPopTip();
