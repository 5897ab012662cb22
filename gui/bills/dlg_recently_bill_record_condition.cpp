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
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"

namespace {

// The fixed items of the tree pickers, as root markers.
constexpr int32_t kAllCategories = -100;
constexpr int32_t kIncomeCategories = -99;
constexpr int32_t kExpenseCategories = -98;
constexpr int32_t kAllProjects = -97;

constexpr int kAllFlags = 0xFFFF;

// The id of the combo's selected name, 0 for item 0 ("所有") or none.
template <class Table>
int32_t SelectedId(const ui::CUiComboBox& combo, const Table* table) {
  const int picked = combo.GetCurSel();
  if (picked <= 0 || table == nullptr) return 0;
  return table->GetIdByName(combo.GetLBText(picked).c_str());
}

int32_t CategoryRoot(const std::string& text, const CTBBillType* categories) {
  if (text == "所有") return kAllCategories;
  if (text == "收入类别") return kIncomeCategories;
  if (text == "支出类别") return kExpenseCategories;
  return categories != nullptr ? categories->GetIdByName(text.c_str()) : 0;
}

int32_t ProjectRoot(const std::string& text, const CTBProject* projects) {
  if (text == "所有") return kAllProjects;
  return projects != nullptr ? projects->GetIdByName(text.c_str()) : 0;
}

// The category flag word: every bit but the kind the root leaves out and
// the levels the reach leaves out; 0 for a reach outside 0 to 2.
int CategoryFlags(int32_t root, int32_t reach) {
  constexpr int kReachOff[] = {0, SUBTREE_ALL, SUBTREE_ALL | SUBTREE_CHILDREN};
  if (reach < 0 || reach > 2) return 0;
  int flags = kAllFlags & ~kReachOff[reach];
  if (root == kIncomeCategories) flags &= ~SUBTREE_EXPENSE;
  if (root == kExpenseCategories) flags &= ~SUBTREE_INCOME;
  return flags;
}

int ProjectFlags(int32_t reach) {
  constexpr int kReachOff[] = {0, PRJ_SUBTREE_ALL, PRJ_SUBTREE_ALL | PRJ_SUBTREE_CHILDREN};
  if (reach < 0 || reach > 2) return 0;
  return kAllFlags & ~kReachOff[reach];
}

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
  const int32_t bt_reach = static_cast<int32_t>(filter->bt_range);
  const bool bt_known = bt_reach >= 0 && bt_reach <= 2;
  const int32_t bt_start = bt_known && filter->bt_root_id > 0 ? filter->bt_root_id : 0;
  filter->vec_bill_type.clear();
  if (categories != nullptr) {
    categories->GetSubTree(CategoryFlags(filter->bt_root_id, bt_reach), bt_start, filter->vec_bill_type);
  }
  const int32_t prj_reach = static_cast<int32_t>(filter->project_range);
  const bool prj_known = prj_reach >= 0 && prj_reach <= 2;
  const int32_t prj_start = prj_known && filter->prj_root_id > 0 ? filter->prj_root_id : 0;
  filter->vec_project.clear();
  if (projects != nullptr) {
    projects->GetSubTreeIds(ProjectFlags(prj_reach), prj_start, bill_book, filter->vec_project);
  }
}

View_QuickSummary CDlgRecentlyBillRecord::CollectCondition() {
  View_QuickSummary request{};
  QuickSummaryFilter& filter = request.filter;
  filter.bt_range = static_cast<QsfRange>(m_ComboBtRange.GetCurSel());
  filter.project_range = static_cast<QsfRange>(m_ComboPrjRange.GetCurSel());
  CZELUser* user = g_curUser;
  const CTBBillType* categories = user != nullptr ? user->get_ptr_bill_type() : nullptr;
  const CTBProject* projects = user != nullptr ? user->get_ptr_project() : nullptr;
  filter.person = SelectedId(m_ComboPerson, user != nullptr ? user->get_ptr_acc_person() : nullptr);
  filter.accounting_account = SelectedId(m_ComboAccount, user != nullptr ? user->get_ptr_accounting_ac() : nullptr);
  filter.bt_root_id = CategoryRoot(m_ComboBillType.GetWindowText(), categories);
  filter.prj_root_id = ProjectRoot(m_ComboProject.GetWindowText(), projects);
  const int mode = m_ComboMode.GetCurSel();
  const int32_t list_type = mode >= 0 && mode < 6 ? (mode == 0 ? kListDetail : kListDay + mode - 1) : kListDetail;
  request.list_type = list_type;
  request.list_ctrl = ListOfType(list_type);
  if (m_CheckTime.GetCheck() == ui::BST_CHECKED) {
    filter.t_from = CCtrlHelper::GetWindowTime(m_TimeFrom);
    filter.t_to =
        static_cast<int32_t>(std::min<int64_t>(int64_t{CCtrlHelper::GetWindowTime(m_TimeTo)} + 86399, INT32_MAX));
  }
  const TB_BillBook* book = user != nullptr ? user->get_openned_bill_book() : nullptr;
  ExpandRanges(categories, projects, book != nullptr ? book->id : 0, &filter);
  return request;
}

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
