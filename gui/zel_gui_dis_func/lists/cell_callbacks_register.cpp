/*
 * Ties the list callbacks to the text names by which layouts refer to them. Nothing is looked up
 * here: the layout fetch later finds a function by its name, so registration has to come first.
 */
#include "gui/data/list_callback_registry.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"

void RegisterListCellCallbacks() {
  // The string is what a layout holds; renaming a function must leave it unchanged, or layouts
  // carrying the old name no longer find their callback.
  gui_data::RegisterListDispInfo("list_disp_info_bill_record", list_disp_info_bill_record);
  // Column clicks have their own registration, matching a separate name field in the layout.
  gui_data::RegisterListColumnClick("act_col_click_bill_record", act_col_click_bill_record);
  gui_data::RegisterListDispInfo("list_disp_info_sum_day", list_disp_info_sum_day);
  gui_data::RegisterListDispInfo("list_disp_info_sum_month", list_disp_info_sum_month);
  gui_data::RegisterListDispInfo("list_disp_info_sum_quarter", list_disp_info_sum_quarter);
  gui_data::RegisterListDispInfo("list_disp_info_sum_half_year", list_disp_info_sum_half_year);
  gui_data::RegisterListDispInfo("list_disp_info_sum_year", list_disp_info_sum_year);
  gui_data::RegisterListDispInfo("list_disp_info_bra_point", list_disp_info_bra_point);
  gui_data::RegisterListDispInfo("list_disp_info_br_automation", list_disp_info_br_automation);
}
