/*
 * Builds the persons page from static data: two layout tables, three catalogued controls and a
 * factory entry. AddDlgMgrAccPerson has to run before the page is opened, since it catalogues the
 * form that the constructor names and registers the function that creates the page. After that the
 * class only hands its ids to CRecordPage and sets the layout.
 */
#include "gui/master/dlg_mgr_acc_person.h"

#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "md/gui_src.h"
#include "tables/master/tb_acc_person.h"
#include "ui/windows/ui_form.h"

namespace {

using namespace master_page;

constexpr int kFormId = 170;
constexpr const char* kListKey = "CDlgMgrAccPerson::m_ListPerson";

enum : int {
  kEditName = 1004,
  kList = 1192,
};

LayoutRow g_rows[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 100}};
// Each entry holds a row, a control id and two percentages of extra width: how far the control
// moves and how much it grows. When the page gets 100 wider, 1072 with {50, 50} moves right by 50
// and widens by 50.
LayoutControl g_controls[] = {
    {0, 1189, 0, 100}, {1, 1190, 0, 0},   {1, 1004, 0, 50},  {1, 1103, 50, 0},  {1, 1072, 50, 50},
    {1, 1016, 100, 0}, {2, 1104, 0, 0},   {2, 1005, 0, 100}, {2, 1012, 100, 0}, {3, 1083, 0, 0},
    {3, 1125, 0, 50},  {3, 1081, 50, 0},  {3, 1126, 50, 50}, {4, 1127, 0, 0},   {4, 1128, 0, 50},
    {4, 1129, 50, 0},  {4, 1130, 50, 50}, {4, 1011, 100, 0}, {5, 1191, 0, 100}, {6, 1192, 0, 100},
};

}  // namespace

CDlgMgrAccPerson::CDlgMgrAccPerson(ui::CUiWindow* parent) : CRecordPage(kFormId, parent, kList, kListKey, 21) {}

bool CDlgMgrAccPerson::OnInitDialog() {
  InitLayout(g_rows, static_cast<int>(std::size(g_rows)), g_controls, static_cast<int>(std::size(g_controls)));
  return CRecordPage::OnInitDialog();
}

void AddDlgMgrAccPerson() {
  using ui::UiItemKind;
  const uint32_t shown = ui::WS_VISIBLE;
  const uint32_t tab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  CDlgMgrAccPerson::AddForm(kFormId, "人员管理", kList,
                            {
                                {1189, UiItemKind::kStatic, "人员信息", {8, 8, 412, 24}, shown},
                                {1190, UiItemKind::kStatic, "姓名:", {8, 32, 68, 48}, shown},
                                {kEditName, UiItemKind::kEdit, "", {72, 28, 176, 52}, tab | ui::ES_AUTOHSCROLL},
                            });
  // The number has to equal GetDlgId().
  RegisterDialogFactory(11, [] { return new CDlgMgrAccPerson(nullptr); });
}
