// ApplyListCtrlInit: a list's layout item applied to the list.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"

void ApplyListCtrlInit(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  CDataListCtrl* list = ListOfOwner(listener->owner);
  const auto* init = static_cast<const ListCtrlInit*>(data);
  list->SetColumns(init->vec_col.data(), static_cast<int>(init->vec_col.size()));
  list->ModifyListStyle(static_cast<uint32_t>(init->style_remove), static_cast<uint32_t>(init->style_add));
  list->SetExtendedStyle(static_cast<uint32_t>(init->ex_style));
  list->SetAutoRange(init->b_auto_range);
  const bool owner_data = (list->GetListStyle() & ui::LVS_OWNERDATA) != 0;
  list->SetAutoSort(init->b_auto_sort && !owner_data);
  list->SetPopTip(init->b_pop_tip, init->func_pop_tip);
  // A display-info callback makes the list owner data, which drops the rows
  // it stores: the account and person lists, which have no such callback
  // and store their own rows, keep them.
  if (init->func_disp_info != nullptr || owner_data) list->SetDispInfoCallback(init->func_disp_info);
  list->SetColumnClickCallback(init->func_colum_click);
  list->ApplyColumnNames(init->vec_visible_col);
}
