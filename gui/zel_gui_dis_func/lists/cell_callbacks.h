#pragma once
// The list callbacks that answer the cells of the virtual lists and sort
// the bill-record lists, bound to the lists by the names their layouts
// hold. Each display-info callback reads the pool item of its record list
// named after the list's state key (the list listens to it), writes the
// cell's text only when the request asks for text, and leaves the cell
// empty for a missing item, a row past the end or a field it has no text
// for. Formatted texts are cut to the request's buffer less one byte, on a
// whole GBK character. User-interface thread only.

class CDataListCtrl;

// Bill-record lists (VEC_BillRecord): 时间, 账户, 项目, 科目, 收入, 支出,
// 人员, 备注 by field index 0 to 7.
void list_disp_info_bill_record(CDataListCtrl* list, int row, int column, void* request);
// Sorts the list's VEC_BillRecord item in one pool batch by the field of
// the clicked column: ascending when that field's direction flag (the
// b_sort_up of entry number `field` of the layout's vec_col) is false,
// descending when true; then inverts the flag, also for an empty list. The
// layout item is written with its skip flag set, so the layout is not
// applied again; the bill list's listeners run when the batch closes.
void act_col_click_bill_record(CDataListCtrl* list, int item, int column, void* notification);

// Period summaries (VEC_DaySummaryBase ... VEC_YearSummaryBase): period
// label, 收入, 支出, 当期差额, 收入/支出 次数.
void list_disp_info_sum_day(CDataListCtrl* list, int row, int column, void* request);
void list_disp_info_sum_month(CDataListCtrl* list, int row, int column, void* request);
void list_disp_info_sum_quarter(CDataListCtrl* list, int row, int column, void* request);
void list_disp_info_sum_half_year(CDataListCtrl* list, int row, int column, void* request);
void list_disp_info_sum_year(CDataListCtrl* list, int row, int column, void* request);
// Execution points of a rule (VEC_BRAPoint): 执行点, 是否执行, 账单号.
void list_disp_info_bra_point(CDataListCtrl* list, int row, int column, void* request);
// Rules (VEC_BRAutomation): 名字, 账本, 人员, 账户, 项目, 类别, 金额, 备注.
void list_disp_info_br_automation(CDataListCtrl* list, int row, int column, void* request);

// Registers every callback above under its name with the list-callback
// registry (gui/data), so the layout fetch binds them; called at start-up.
void RegisterListCellCallbacks();
