/*
 * Shows a list of the five statistic indexes, each with a ticked check box. AddDlgPopRebuildDL
 * puts the form into the catalogue under the id that the constructor hands to CDlgBase, so it has
 * to run before a window is made. DoDataExchange ties the list control to the member, and
 * OnInitDialog then styles it, adds its one column and fills the rows.
 */
#include "gui/find_stats/dlg_pop_rebuild_dl.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/text/fixed_field.h"
#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 505;
constexpr int kListDL = 1070;
constexpr int kLabelWait = 1197;
constexpr const char* kIndexes[] = {"账本统计索引", "账户统计索引", "人员统计索引", "项目统计索引", "类别统计索引"};

ListColumn_Ex IndexColumn() {
  ListColumn_Ex column{};
  column.lc.index = 0;
  base::CopyToField(column.lc.name, "dl");
  base::CopyToField(column.lc.caption, "类别");
  column.lc.format = ui::LVCFMT_RIGHT;
  column.lc.width = 80;
  column.lc.width_rate = 10;
  column.lc.min_width = 80;
  return column;
}

}  // namespace

CDlgPopRebuildDL::CDlgPopRebuildDL(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ListDL("CDlgPopRebuildDL::m_ListDL", 23, 14) {}

void CDlgPopRebuildDL::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kListDL, m_ListDL); }

bool CDlgPopRebuildDL::OnInitDialog() {
  CDlgBase::OnInitDialog();
  m_ListDL.ModifyListStyle(0, ui::LVS_SHOWSELALWAYS);
  // OR-ing into the current style keeps what the control already has. The check-box style must be
  // on for the ticks set below to show.
  m_ListDL.SetExtendedStyle(m_ListDL.GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_CHECKBOXES |
                            ui::LVS_EX_GRIDLINES);
  m_ListDL.SetAutoRange(true);
  const ListColumn_Ex column = IndexColumn();
  m_ListDL.SetColumns(&column, 1);
  for (const char* index : kIndexes) {
    // Inserting at the current count appends, so the rows keep the order of kIndexes.
    const int row = m_ListDL.InsertItem(m_ListDL.GetItemCount(), index);
    m_ListDL.SetCheck(row, true);
  }
  // Re-showing the one column asks the list to refit its width.
  m_ListDL.ApplyColumnNames({column.lc.caption});
  return true;
}

void AddDlgPopRebuildDL() {
  ui::UiForm form{kFormId, "重构统计数据", 240, 236};
  form.items = {
      {-1, ui::UiItemKind::kStatic, "选择需要重构的部分:", {8, 8, 232, 24}},
      {kListDL, ui::UiItemKind::kListView, "", {8, 28, 232, 176}, ui::WS_VISIBLE | ui::WS_TABSTOP},
      {kLabelWait, ui::UiItemKind::kStatic, "需要一些时间执行重构，请稍后", {8, 180, 232, 196}},
      {ui::IDOK,
       ui::UiItemKind::kButton,
       "重构",
       {160, 204, 232, 228},
       ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(31, [] { return new CDlgPopRebuildDL(nullptr); });
}
