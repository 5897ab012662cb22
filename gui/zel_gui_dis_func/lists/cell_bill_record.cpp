// The cells of the bill-record lists.

#include <cmath>
#include <cstdio>
#include <ctime>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "md/accounting_dto.h"
#include "ui/lists/ui_list_view.h"

namespace {

using dis_func::kAmountThreshold;

// Breaks the seconds down as UTC, so the shown day does not depend on the machine's time zone: 0
// gives "1970-01-01". A value that cannot be converted writes nothing.
void WriteDate(ui::UiNmLvDispInfo* info, int32_t value) {
  const time_t seconds = value;
  struct tm fields {};
  if (gmtime_r(&seconds, &fields) == nullptr) return;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday);
  dis_func::WriteCell(info, text);
}

}  // namespace

void list_disp_info_bill_record(CDataListCtrl* list, int row, int column, void* request) {
  ui::UiNmLvDispInfo* info = dis_func::TextRequest(request);
  if (info == nullptr) return;
  auto* bills = static_cast<VEC_BillRecord*>(dis_func::ListItemData(list, MdClassOf<VEC_BillRecord>()));
  if (bills == nullptr) return;
  const BillRecord* bill = dis_func::RowOf(bills->vec_bill_record, row);
  if (bill == nullptr) return;
  // `column` is a header position, which changes when columns are moved or hidden; the field index
  // does not. In the default layout position 2 is the person, field 6.
  switch (list->GetColumnField(column)) {
    case 0: WriteDate(info, bill->t_time); break;
    case 1: dis_func::PointCell(info, bill->accounting_account); break;
    case 2: dis_func::PointCell(info, bill->project); break;
    case 3: dis_func::PointCell(info, bill->bill_type); break;
    case 4:
      // The sign picks the column: 12.5 shows as "12.50" here and leaves field 5 empty, while
      // -12.5 shows as "12.50" there. Amounts within the threshold, its ends included, leave both
      // empty.
      if (bill->money > kAmountThreshold) dis_func::WriteAmount(info, bill->money);
      break;
    case 5:
      if (bill->money < -kAmountThreshold) dis_func::WriteAmount(info, std::fabs(bill->money));
      break;
    case 6: dis_func::PointCell(info, bill->person); break;
    case 7: dis_func::PointCell(info, bill->comment); break;
    default: break;
  }
}
