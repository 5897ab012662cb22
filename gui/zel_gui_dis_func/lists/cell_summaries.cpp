// The cells of the five period-summary lists.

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

// Indexed by tm_wday, which counts from 0 for Sunday, so the order must start with 日.
constexpr const char* kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
// Indexed by tm_mon / 3.
constexpr const char* kQuarters[] = {"一季度", "二季度", "三季度", "四季度"};

// A start of 0 gives "1970-01-01 【四】": that day was a Thursday, tm_wday 4.
void LabelDay(const struct tm& f, char* text, size_t size) {
  std::snprintf(text, size, "%04d-%02d-%02d 【%s】", f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, kWeekdays[f.tm_wday]);
}
void LabelMonth(const struct tm& f, char* text, size_t size) {
  std::snprintf(text, size, "%04d年 %02d月", f.tm_year + 1900, f.tm_mon + 1);
}
void LabelQuarter(const struct tm& f, char* text, size_t size) {
  // tm_mon runs from 0 to 11, so the quotient stays within 0 to 3; May is 4, and 4 / 3 = 1 selects
  // 二季度.
  std::snprintf(text, size, "%04d年 【%s】", f.tm_year + 1900, kQuarters[f.tm_mon / 3]);
}
void LabelHalfYear(const struct tm& f, char* text, size_t size) {
  // Months 0 to 5, January to June, form the first half.
  std::snprintf(text, size, "%04d年 【%s】", f.tm_year + 1900, f.tm_mon < 6 ? "上半年" : "下半年");
}
void LabelYear(const struct tm& f, char* text, size_t size) { std::snprintf(text, size, "%04d年", f.tm_year + 1900); }

using LabelFn = void (*)(const struct tm&, char*, size_t);

void WriteLabel(ui::UiNmLvDispInfo* info, int32_t start, LabelFn label) {
  // gmtime_r reads through a time_t pointer, so the 32-bit start is widened into a variable of
  // that type first.
  const time_t seconds = start;
  struct tm fields {};
  // The conversion applies no time zone. With local time, a start at midnight could fall on the
  // previous day and so be labelled with the wrong day, month or year.
  if (gmtime_r(&seconds, &fields) == nullptr) return;
  char text[64];
  label(fields, text, sizeof text);
  dis_func::WriteCell(info, text);
}

// One cell of summary list `Vec` (records with `start` as their period's
// first second).
template <class Vec, class Record>
void SummaryCell(CDataListCtrl* list, int row, int column, void* request, int32_t Record::*start, LabelFn label) {
  ui::UiNmLvDispInfo* info = dis_func::TextRequest(request);
  if (info == nullptr) return;
  auto* sums = static_cast<Vec*>(dis_func::ListItemData(list, MdClassOf<Vec>()));
  if (sums == nullptr) return;
  const Record* sum = dis_func::RowOf(sums->vec_summary, row);
  if (sum == nullptr) return;
  switch (list->GetColumnField(column)) {
    // The member pointer selects the start field and the label function its format, which is all
    // that differs between the five lists apart from their types.
    case 0: WriteLabel(info, sum->*start, label); break;
    case 1:
      // An income of 0.001 or less writes nothing, and the cell stays blank instead of showing
      // 0.00.
      if (sum->d_income > kAmountThreshold) dis_func::WriteAmount(info, sum->d_income);
      break;
    case 2:
      // Expenses are stored as negative sums and shown without their sign: -40 appears as "40.00".
      if (sum->d_expense < -kAmountThreshold) dis_func::WriteAmount(info, std::fabs(sum->d_expense));
      break;
    // Adding gives the net because the expense is already negative: 100 and -40 show "60.00".
    // Unlike the two cells before it, this one is written even for zero.
    case 3: dis_func::WriteAmount(info, sum->d_income + sum->d_expense); break;
    case 4: {
      char text[32];
      std::snprintf(text, sizeof text, "%d / %d", sum->count[0], sum->count[1]);
      dis_func::WriteCell(info, text);
      break;
    }
    default: break;
  }
}

}  // namespace

// Record is deduced from the member pointer, so only the vector type is named; both must belong to
// the same period.
void list_disp_info_sum_day(CDataListCtrl* list, int row, int column, void* request) {
  SummaryCell<VEC_DaySummaryBase>(list, row, column, request, &DaySummaryBase::t_day, LabelDay);
}

void list_disp_info_sum_month(CDataListCtrl* list, int row, int column, void* request) {
  SummaryCell<VEC_MonthSummaryBase>(list, row, column, request, &MonthSummaryBase::t_month, LabelMonth);
}

void list_disp_info_sum_quarter(CDataListCtrl* list, int row, int column, void* request) {
  SummaryCell<VEC_QuarterSummaryBase>(list, row, column, request, &QuarterSummaryBase::t_quarter, LabelQuarter);
}

void list_disp_info_sum_half_year(CDataListCtrl* list, int row, int column, void* request) {
  SummaryCell<VEC_HalfYearSummaryBase>(list, row, column, request, &HalfYearSummaryBase::t_half_year, LabelHalfYear);
}

void list_disp_info_sum_year(CDataListCtrl* list, int row, int column, void* request) {
  SummaryCell<VEC_YearSummaryBase>(list, row, column, request, &YearSummaryBase::t_year, LabelYear);
}
