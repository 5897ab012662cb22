/*
 * Serves the double-click, the context menu and the three menu commands of a bill-record list. The
 * handlers take the selection as bill ids rather than row numbers, then either look the record up
 * in the list's pool item or pass the ids to the user object. Showing the menu and running a
 * command are separate calls, so the command handlers check the list and user again for
 * themselves. A column choice travels from the selector dialog into the pool's layout item, and
 * from there as a full copy to the user object.
 */
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/lists/field_sel_dialog.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_sys.h"

namespace {

constexpr int kDlgBillRecordView = 26;

// The bill of the first selected row, found by its id (a refill or a sort
// moves bills between rows); null when no row is selected.
const BillRecord* FirstSelectedBill(CDataListCtrl* list) {
  const std::vector<int32_t> ids = list->GetSelectedIds();
  auto* bills = static_cast<VEC_BillRecord*>(dis_func::ListItemData(list, MdClassOf<VEC_BillRecord>()));
  if (ids.empty() || bills == nullptr) return nullptr;
  return dis_func::RecordWithId(bills->vec_bill_record, ids.front());
}

// Replaces the shown columns of the list's layout item in one batch; a copy
// of the item as it then stands.
ListCtrlInit ShowColumns(CGuiDataPool* pool, const char* key, const std::vector<std::string>& captions) {
  // Stays as constructed when there is no layout item or the pool gives no writable record; the
  // caller tells that case by the name.
  ListCtrlInit changed;
  if (!pool->HasData(MdClassOf<ListCtrlInit>(), key)) return changed;  // the list shows no layout item
  const int32_t batch = pool->BeginUpdate();
  if (auto* layout = static_cast<ListCtrlInit*>(pool->ModifyData(batch, MdClassOf<ListCtrlInit>(), key, nullptr))) {
    layout->vec_visible_col = captions;
    // Copied inside the batch, before closing it lets the listeners of the item run.
    changed = *layout;
  }
  // Runs also when ModifyData returned null, so that a batch once begun is closed on either path.
  pool->EndUpdate(batch);
  return changed;
}

}  // namespace

void OnBillListDblClk(CDataListCtrl* list) {
  const BillRecord* bill = FirstSelectedBill(list);
  if (bill == nullptr) return;
  // The bill belongs to the pool item, which may be refilled while the modal dialog runs its own
  // message loop; the dialog gets a copy instead of that pointer.
  const BillRecord copy = *bill;
  std::unique_ptr<CDlgBase> dialog(NewDialogById(kDlgBillRecordView));
  if (auto* viewer = dynamic_cast<IBillRecordViewer*>(dialog.get())) viewer->SetBillRecord(list, copy);
  dialog->DoModal();
}

const ui::UiMenuDef& BillListMenu() {
  // Built on the first call and shared afterwards. The outer level has a single entry at index 0,
  // the pop-up, which is why the right-click handler asks for GetSubMenu(0).
  static const ui::UiMenuDef menu{kMenuBillList,
                                  "",
                                  0,
                                  {{0,
                                    "pop bill record",
                                    0,
                                    {{kCmdBillListFieldSel, "字段选择器", 0, {}},
                                     {kCmdBillListDelete, "删除选中项", 0, {}},
                                     {kCmdBillListShowColor, "显示颜色", 0, {}}}}}};
  return menu;
}

void OnBillListRClick(ui::CUiWindow* dialog, CDataListCtrl* list) {
  ui::CUiMenu menu;
  menu.LoadMenu(BillListMenu());
  ui::CUiMenu* popup = menu.GetSubMenu(0);
  // A search from -1 starts before row 0, so row 0 counts too; a negative answer means no row is
  // selected.
  if (list == nullptr || list->GetNextItem(-1, ui::LVNI_SELECTED) < 0)
    popup->EnableMenuItem(kCmdBillListDelete, ui::MF_GRAYED | ui::MF_DISABLED);
  const bool show_color = g_curUser != nullptr && g_curUser->get_br_show_color();
  popup->CheckMenuItem(kCmdBillListShowColor, show_color ? ui::MF_CHECKED : ui::MF_UNCHECKED);
  const ui::UiPoint at = ui::UiSys::GetCursorPos();
  popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, at.x, at.y, dialog);
}

void OnBillListToggleOption(ui::CUiWindow*, CDataListCtrl*) {
  if (g_curUser == nullptr) return;
  g_curUser->set_br_show_color(!g_curUser->get_br_show_color());
}

void OnBillListDeleteSelected(ui::CUiWindow* dialog, CDataListCtrl* list) {
  if (list == nullptr || g_curUser == nullptr) return;
  // The bills of the selected rows, by their ids.
  const std::vector<int32_t> ids = list->GetSelectedIds();
  // These ids, read before the question, supply both its count and the deletion, so a selection
  // change while the box is open cannot alter what was confirmed.
  if (ids.empty()) return;
  char question[256];
  std::snprintf(question, sizeof question, "你是否确定要删除选定的 %d 条记录?", static_cast<int>(ids.size()));
  // Closing the box or any answer other than OK leaves the bills alone.
  if (ui::UiMessageBox(dialog, question, "删除确认", platform::MB_OKCANCEL | platform::MB_ICONWARNING) != ui::IDOK)
    return;
  ShowUserCallResult(dialog, g_curUser->delete_bill_record_mul(ids));
}

void OnBillListOptionsDialog(ui::CUiWindow* dialog, CDataListCtrl* list) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (list == nullptr || pool == nullptr) return;
  FieldSelLists lists;
  list->GetColumnNames(&lists.all);
  list->GetShownColumnNames(&lists.shown);
  std::unique_ptr<CDlgBase> made(NewDialogById(kDlgFieldSel));
  auto* selector = dynamic_cast<IFieldSelDialog*>(made.get());
  // A made dialog without the selector interface ends the command just as Cancel does.
  if (selector == nullptr || selector->RunFieldSel(&lists, dialog) == ui::IDCANCEL) return;
  // The pool comes first, so the list shows the columns at once. The name test below keeps a
  // result without a layout from being stored for the user.
  const ListCtrlInit layout = ShowColumns(pool, list->GetStateKey(), lists.chosen);
  // The whole record replaces (or becomes) the user's stored layout of the
  // key, direction flags and callback names included.
  if (g_curUser != nullptr && layout.name[0] != '\0') g_curUser->update_list_ctrl_ui(&layout);
}
