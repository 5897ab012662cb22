/*
 * Lists the conditions of a quick summary, one label and value per row, in a modal dialog.
 * RunQuickStatDetail builds the dialog on the stack around the caller's filter; OnInitDialog sets
 * the columns, fills the rows once and places the list, and later size changes only move the list.
 * The filter holds ids, which are turned into names through the tables of g_curUser when the rows
 * are filled. The filter is kept as a pointer and must stay alive until then.
 */
#include "gui/find_stats/dlg_pop_quick_stat_detail.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/text/fixed_field.h"
#include "base/time/date_time_text.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/views/quick_summary_ranges.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 525;
constexpr int kListStatDetail = 1070;
constexpr int kListTypeStatDetail = 0;
constexpr int kFormWidth = 400;
constexpr int kFormHeight = 320;
// The list's distance from every side of the client area.
constexpr int kListInset = 5;
// A row of names is written once its text grows past this many bytes.
constexpr size_t kNameRowBytes = 64;

// One number serves as width, rate and minimum, so the two columns of 20 and 60 get rates of one
// to three.
ListColumn_Ex DetailColumn(int index, const char* name, const char* caption, int width) {
  ListColumn_Ex column{};
  column.lc.index = index;
  base::CopyToField(column.lc.name, name);
  base::CopyToField(column.lc.caption, caption);
  column.lc.format = ui::LVCFMT_LEFT;
  column.lc.width = width;
  column.lc.width_rate = width;
  column.lc.min_width = width;
  return column;
}

// The day of `t` (wall-clock seconds) as "%04d-%02d-%02d", or "--无--" for 0.
std::string DayText(int32_t t) {
  if (t == 0) return "--无--";
  const time_t seconds = t;
  struct tm fields {};
  // `t` is wall-clock time already, so it is split without a time zone; localtime_r would shift it
  // once more. 1300000000 gives 2011-03-13.
  if (gmtime_r(&seconds, &fields) == nullptr) return "--无--";
  return base::DateTimeText(base::DateTimeForm::kDate, base::FieldsOfTm(fields));
}

// A number without a case gives an empty text; the mode row is still added, with nothing in its
// value column.
const char* ModeText(int list_type) {
  switch (list_type) {
    case 1: return "按照【明细显示】模式";
    case 8: return "按照【每日总结】模式";
    case 9: return "按照【每月总结】模式";
    case 10: return "按照【季度总结】模式";
    case 11: return "按照【半年总结】模式";
    case 12: return "按照【年度总结】模式";
    default: return "";
  }
}

// The name of the record `id` of `table`; "（已删除）" for a choice deleted
// since it was picked; "#<id>" when the record is gone otherwise (or no
// bill book is open), so the user still sees which one was meant.
template <class Table>
std::string NameIn(const Table* table, int32_t id) {
  // Tested before the lookup because this value is a marker and not the id of a record; otherwise
  // it would show as a number.
  if (id == tables::kQsfGone) return "（已删除）";
  const auto* record = table != nullptr ? table->FindById(id) : nullptr;
  // A missing table and a missing record end alike: id 42 shows as "#42".
  if (record == nullptr) return "#" + std::to_string(id);
  return base::FieldText(record->name);
}

std::string PersonName(int32_t id) {
  return NameIn(g_curUser != nullptr ? g_curUser->get_ptr_acc_person() : nullptr, id);
}
std::string AccountName(int32_t id) {
  return NameIn(g_curUser != nullptr ? g_curUser->get_ptr_accounting_ac() : nullptr, id);
}
// This and ProjectName share one signature so that AddNameRows can take either as a function
// pointer.
std::string CategoryName(int32_t id) {
  return NameIn(g_curUser != nullptr ? g_curUser->get_ptr_bill_type() : nullptr, id);
}
std::string ProjectName(int32_t id) {
  return NameIn(g_curUser != nullptr ? g_curUser->get_ptr_project() : nullptr, id);
}

}  // namespace

// Stores the pointer without copying the filter. Null is allowed and shows as a filter without
// conditions.
CDlgPopQuickStatDetail::CDlgPopQuickStatDetail(const QuickSummaryFilter* filter, int list_type, bool show_chart,
                                               ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent),
      filter_(filter),
      list_type_(list_type),
      show_chart_(show_chart),
      m_ListStatDetail("CDlgPopQuickStatDetail::m_ListStatDetail", 23, kListTypeStatDetail) {}

int CDlgPopQuickStatDetail::RunQuickStatDetail(const QuickSummaryFilter& filter, int list_type, bool show_chart,
                                               ui::CUiWindow* parent) {
  CDlgPopQuickStatDetail dialog(&filter, list_type, show_chart, parent);
  // DoModal returns only when the dialog is closed, so the reference to the filter has to hold no
  // longer than this call.
  return dialog.DoModal();
}

void CDlgPopQuickStatDetail::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListStatDetail, m_ListStatDetail); }

bool CDlgPopQuickStatDetail::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The columns must be set before FillRows, which writes into column 1.
  const ListColumn_Ex columns[] = {DetailColumn(0, "condition", "条件字段", 20),
                                   DetailColumn(1, "value", "值范围", 60)};
  m_ListStatDetail.SetColumns(columns, 2);
  m_ListStatDetail.SetExtendedStyle(m_ListStatDetail.GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT |
                                    ui::LVS_EX_CHECKBOXES | ui::LVS_EX_GRIDLINES);
  m_ListStatDetail.SetAutoRange(true);
  FillRows();
  // The size pass: places the list, which then refits its columns.
  const ui::UiRect client = GetClientRect();
  PlaceList(client.Width(), client.Height());
  return true;
}

void CDlgPopQuickStatDetail::FillRows() {
  // Stands in for a null filter: its zero times show as "--无--" and its zero ids as all persons
  // and all accounts.
  static const QuickSummaryFilter kNoCondition{};
  const QuickSummaryFilter& filter = filter_ != nullptr ? *filter_ : kNoCondition;
  AddRow("开始时间:", DayText(filter.t_from));
  AddRow("结束时间:", DayText(filter.t_to));
  AddRow("模式:", ModeText(list_type_));
  // 0 means no restriction here, so it is caught before the lookup, which would print "#0" for an
  // id it cannot find.
  AddRow("人员范围:", filter.person == 0 ? std::string("所有人员") : PersonName(filter.person));
  AddRow("账户范围:",
         filter.accounting_account == 0 ? std::string("所有账户") : AccountName(filter.accounting_account));
  // An empty vector still gives one row, with the label and an empty value.
  AddNameRows("收支类别:", filter.vec_bill_type, &CategoryName);
  AddNameRows("项目范围:", filter.vec_project, &ProjectName);
}

void CDlgPopQuickStatDetail::AddRow(const char* label, const std::string& value) {
  // Appends at the end; the returned index is the row whose second column is then filled.
  const int row = m_ListStatDetail.InsertItem(m_ListStatDetail.GetItemCount(), label);
  m_ListStatDetail.SetItemText(row, 1, value.c_str());
}

// Joins names with commas and starts a new row once the text has grown past the limit, so a name
// is never split. With names of 30 bytes the text grows to 30, 61 and 92; 92 is over 64, so three
// names share the first row. The fourth opens the next row, after a comma, as it is not the first
// id.
void CDlgPopQuickStatDetail::AddNameRows(const char* label, const std::vector<int32_t>& ids,
                                         std::string (*name_of)(int32_t)) {
  // Still equal to `label` as a pointer for as long as no row was written; the last line uses this
  // to add the label row for an empty list.
  const char* row_label = label;
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ",";
    text += name_of(ids[i]);
    if (text.size() > kNameRowBytes) {
      AddRow(row_label, text);
      // Rows that continue the list leave the first column blank, so the label appears once.
      row_label = "";
      text.clear();
    }
  }
  // The rest; the label row itself when no row was written.
  if (!text.empty() || row_label == label) AddRow(row_label, text);
}

void CDlgPopQuickStatDetail::OnSize(int cx, int cy) {
  CDlgBase::OnSize(cx, cy);
  PlaceList(cx, cy);
}

void CDlgPopQuickStatDetail::PlaceList(int cx, int cy) {
  // A size change can come before the list has its window; OnInitDialog places the list itself
  // afterwards.
  if (!m_ListStatDetail.IsWindow()) return;
  // The last two numbers are right and bottom, not width and height: a client area of 400 by 320
  // gives 5, 5, 395, 315.
  m_ListStatDetail.MoveWindow({kListInset, kListInset, cx - kListInset, cy - kListInset});
}

// Must run before the dialog is opened, which knows its form only by id. The list's margin of 8
// here lasts until PlaceList sets its own.
void AddDlgPopQuickStatDetail() {
  ui::UiForm form{kFormId, "统计范畴条件规格", kFormWidth, kFormHeight};
  form.items = {
      {kListStatDetail,
       ui::UiItemKind::kListView,
       "",
       {8, 8, kFormWidth - 8, kFormHeight - 8},
       ui::WS_VISIBLE | ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  // A dialog made by the factory has no filter and mode 0, so it shows the rows without any
  // condition.
  RegisterDialogFactory(kDlgQuickStatDetail, [] { return new CDlgPopQuickStatDetail(nullptr, 0, false, nullptr); });
}
