// CDlgRecentlyBillRecord: the condition the controls make, its id sets and
// the text that describes it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <string>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/views/quick_summary_ranges.h"

namespace {

// Reads the value with gmtime_r, so the machine's time zone never shifts the date. An end of
// 2024-03-05 23:59:59 still prints as 2024-03-05, the last day counted.
std::string DateText(int32_t value) {
  const time_t seconds = value;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
  return text;
}

const char* ModePhrase(int32_t list_type) {
  switch (list_type) {
    case CDlgRecentlyBillRecord::kListDetail: return "按照【明细显示】模式, ";
    case CDlgRecentlyBillRecord::kListDay: return "按照【每日总结】模式, ";
    case CDlgRecentlyBillRecord::kListMonth: return "按照【每月总结】模式, ";
    case CDlgRecentlyBillRecord::kListQuarter: return "按照【季度总结】模式, ";
    case CDlgRecentlyBillRecord::kListHalfYear: return "按照【半年总结】模式, ";
    case CDlgRecentlyBillRecord::kListYear: return "按照【年度总结】模式, ";
    default: return "";
  }
}

}  // namespace

void CDlgRecentlyBillRecord::ExpandRanges(const CTBBillType* categories, const CTBProject* projects, int32_t bill_book,
                                          QuickSummaryFilter* filter) {
  tables::ExpandQuickSummaryRanges(categories, projects, bill_book, filter);
}

// Starts from a zeroed request: while the time box is unchecked, t_from and t_to stay 0, which
// ConditionText and PeriodRequest read as no limit.
View_QuickSummary CDlgRecentlyBillRecord::CollectCondition() {
  View_QuickSummary request{};
  QuickSummaryFilter& filter = request.filter;
  // The item's index becomes the enum value unchanged, so the items of both reach combos must
  // stand in the order of QsfRange.
  filter.bt_range = static_cast<QsfRange>(m_ComboBtRange.GetCurSel());
  filter.project_range = static_cast<QsfRange>(m_ComboPrjRange.GetCurSel());
  CZELUser* user = g_curUser;
  const CTBBillType* categories = user != nullptr ? user->get_ptr_bill_type() : nullptr;
  const CTBProject* projects = user != nullptr ? user->get_ptr_project() : nullptr;
  filter.person = PickedPerson();
  filter.accounting_account = PickedAccount();
  filter.bt_root_id = PickedCategoryRoot();
  filter.prj_root_id = PickedProjectRoot();
  const int mode = m_ComboMode.GetCurSel();
  // Item 0 is the detail list; items 1 to 5 map onto the consecutive types 8 to 12, so item 3
  // gives 8 + 3 - 1 = 10, the quarter list. No selection (-1) falls back to the detail list.
  const int32_t list_type = mode >= 0 && mode < 6 ? (mode == 0 ? kListDetail : kListDay + mode - 1) : kListDetail;
  request.list_type = list_type;
  request.list_ctrl = ListOfType(list_type);
  if (m_CheckTime.GetCheck() == ui::BST_CHECKED) {
    filter.t_from = CCtrlHelper::GetWindowTime(m_TimeFrom);
    filter.t_to = LastSecondOfEnd(CCtrlHelper::GetWindowTime(m_TimeTo));
  }
  const TB_BillBook* book = user != nullptr ? user->get_openned_bill_book() : nullptr;
  // Comes after the roots and reaches are set, since the id sets are made from them. Without an
  // open book the id 0 is passed.
  ExpandRanges(categories, projects, book != nullptr ? book->id : 0, &filter);
  return request;
}

namespace {

// `value` cut down to a multiple of `step`, before 1970 too.
int64_t CutTo(int64_t value, int64_t step) { return value - ((value % step) + step) % step; }

}  // namespace

// The hour equals its day's start only within the day's first hour: 00:00 gives 23:59:59 of that
// day, 10:00 gives 10:59:59. The sum is made in 64 bits, so the cut to INT32_MAX comes before any
// overflow.
int32_t CDlgRecentlyBillRecord::LastSecondOfEnd(int32_t shown_end) {
  const int64_t hour = CutTo(shown_end, kPickerStep);
  const int64_t last = hour == CutTo(shown_end, 86400) ? hour + 86399 : hour + kPickerStep - 1;
  return static_cast<int32_t>(std::min<int64_t>(last, INT32_MAX));
}

// Not a full inverse of LastSecondOfEnd: ends shown at 00:00 and at 23:00 both give 23:59:59,
// which comes back here as 00:00. An end of 10:59:59 comes back as 10:00.
int32_t CDlgRecentlyBillRecord::ShownEnd(int32_t t_to) {
  const int64_t day = CutTo(t_to, 86400);
  return static_cast<int32_t>(t_to - day == 86399 ? day : CutTo(t_to, kPickerStep));
}

// Takes only the dates and the mode from its arguments. The other parts are the texts the pickers
// show at the time of the call, so the controls must already show the condition described.
std::string CDlgRecentlyBillRecord::ConditionText(const QuickSummaryFilter& filter, int32_t list_type) {
  std::string text;
  if (filter.t_from != 0 || filter.t_to != 0) {
    text = "在时间范围: " + DateText(filter.t_from) + "--" + DateText(filter.t_to) + ", ";
  } else {
    text = "没有时间限制! ";
  }
  text += ModePhrase(list_type);
  text += "人员范围是: " + m_ComboPerson.GetWindowText();
  text += ", 账户范围是: " + m_ComboAccount.GetWindowText();
  text += ", 类别范围是: " + m_ComboBillType.GetWindowText();
  text += ", 类别包含模式: " + m_ComboBtRange.GetWindowText();
  text += ", 项目范围是: " + m_ComboProject.GetWindowText();
  text += ", 项目包含模式: " + m_ComboPrjRange.GetWindowText();
  return text;
}
