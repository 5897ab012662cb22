/*
 * Sets up an account-book page: edit fields and buttons above a report list that takes the extra
 * space. AddDlgMgrBillBook puts the form template into the catalogue and registers a factory under
 * 12 that creates the dialog without a parent. The template, the layout table and DoDataExchange
 * meet only through control ids, so an id changed in one must change in the others.
 */
#include "gui/master/dlg_mgr_bill_book.h"

#include "gui/kit/dialog_factory.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 135;
constexpr int kList = 1074;

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 100}};
// Each entry gives row, control id, and the percentages of extra width that shift and widen the
// control; the delete button (1011) shifts by all of it, as its edit 1004 widens by all.
LayoutControl g_controls[] = {
    {0, 1132, 0, 100}, {1, 1133, 0, 0},   {1, 1004, 0, 100}, {1, 1011, 100, 0}, {2, 1104, 0, 0},
    {2, 1005, 0, 100}, {2, 1012, 100, 0}, {2, 1016, 100, 0}, {3, 1134, 0, 100}, {4, kList, 0, 100},
};

}  // namespace

CDlgMgrBillBook::CDlgMgrBillBook(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ListBillBook("CDlgMgrBillBook::m_ListBillBook", 23, 0) {}

void CDlgMgrBillBook::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kList, m_ListBillBook); }

bool CDlgMgrBillBook::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  return true;
}

void AddDlgMgrBillBook() {
  using ui::UiItemKind;
  ui::UiForm form{kFormId, "账本", 372, 392, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  form.items = {
      {1132, UiItemKind::kStatic, "账本信息", {8, 8, 364, 24}},
      {1133, UiItemKind::kStatic, "账本名：", {8, 32, 76, 48}},
      {1004, UiItemKind::kEdit, "", {80, 28, 304, 52}, shown | ui::ES_AUTOHSCROLL},
      {1011, UiItemKind::kButton, "删除", {308, 28, 364, 52}, shown},
      {1104, UiItemKind::kStatic, "备注：", {8, 60, 76, 76}},
      {1005, UiItemKind::kEdit, "", {80, 56, 304, 108}, shown | ui::ES_MULTILINE | ui::ES_AUTOVSCROLL},
      {1012, UiItemKind::kButton, "修改", {308, 56, 364, 80}, shown},
      {1016, UiItemKind::kButton, "增加", {308, 84, 364, 108}, shown},
      {1134, UiItemKind::kStatic, "账本列表", {8, 112, 364, 128}},
      {kList, UiItemKind::kListView, "", {8, 132, 364, 384}, shown | ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(12, [] { return new CDlgMgrBillBook(nullptr); });
}
