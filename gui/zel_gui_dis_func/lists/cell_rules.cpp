// The cells of the rule list and of a rule's execution points.

#include <cstdio>

#include "base/time/date_time_util.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "md/accounting_dto.h"
#include "ui/lists/ui_list_view.h"

// The field number from GetColumnField picks the text, not the column's position, so hidden or
// moved columns still show the right value. Each early return after TextRequest leaves the cell
// blank, because that call has already emptied the buffer.
void list_disp_info_bra_point(CDataListCtrl* list, int row, int column, void* request) {
  ui::UiNmLvDispInfo* info = dis_func::TextRequest(request);
  if (info == nullptr) return;
  auto* points = static_cast<VEC_BRAPoint*>(dis_func::ListItemData(list, MdClassOf<VEC_BRAPoint>()));
  if (points == nullptr) return;
  const BRAPoint* point = dis_func::RowOf(points->vec_point, row);
  if (point == nullptr) return;
  switch (list->GetColumnField(column)) {
    case 0: dis_func::WriteCell(info, CDateTimeUtil().FormatDateTimeHM(point->t_point).c_str()); break;
    // A nonzero br_id marks the point as executed; the next case prints that same id and leaves
    // the cell blank while it is 0.
    case 1: dis_func::WriteCell(info, point->br_id != 0 ? "已执行" : "未执行"); break;
    case 2:
      if (point->br_id != 0) {
        char text[16];
        // Sixteen bytes hold the longest result: the sign '#', up to 11 characters of a 32-bit
        // integer and the terminator.
        std::snprintf(text, sizeof text, "#%d", point->br_id);
        dis_func::WriteCell(info, text);
      }
      break;
    default: break;
  }
}

void list_disp_info_br_automation(CDataListCtrl* list, int row, int column, void* request) {
  ui::UiNmLvDispInfo* info = dis_func::TextRequest(request);
  if (info == nullptr) return;
  auto* rules = static_cast<VEC_BRAutomation*>(dis_func::ListItemData(list, MdClassOf<VEC_BRAutomation>()));
  if (rules == nullptr) return;
  const BRAutomation* rule = dis_func::RowOf(rules->vec_bra, row);
  if (rule == nullptr) return;
  switch (list->GetColumnField(column)) {
    // The text fields are handed over by address, without a copy, so the pool's record must stay
    // in place until the list has read them. The amount is formatted into a local buffer and
    // therefore has to be copied.
    case 0: dis_func::PointCell(info, rule->name); break;
    case 1: dis_func::PointCell(info, rule->bill_book); break;
    case 2: dis_func::PointCell(info, rule->person); break;
    case 3: dis_func::PointCell(info, rule->accounting_acc); break;
    case 4: dis_func::PointCell(info, rule->project); break;
    case 5: dis_func::PointCell(info, rule->bill_type); break;
    case 6: dis_func::WriteAmount(info, rule->money); break;
    case 7: dis_func::PointCell(info, rule->comment); break;
    default: break;
  }
}
