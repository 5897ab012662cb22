/*
 * Gives record forms their shared steps: reading typed names, setting buttons and stamp texts,
 * turning list rows into record ids, and closing a change with a result box. A delete asks first,
 * then runs the callback the caller supplied. Nothing is remembered here; the last selection, for
 * example, lives in the caller's vector.
 */
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"

#include <cstdio>

#include "base/text/blank_trim.h"
#include "base/text/fixed_field.h"
#include "base/time/time_format.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/result_box.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/pages/user_call_result.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_menu.h"
#include "ui/windows/ui_modal_hook.h"
#include "ui/windows/ui_sys.h"

namespace master_page {

std::string ReadText(const ui::CUiWindow& page, int id, size_t bytes) {
  const ui::CUiWindow* item = page.GetDlgItem(id);
  // `bytes` must be at least 1, because the unsigned subtraction would wrap at 0. With 21, at most
  // 20 bytes stay.
  return item != nullptr ? base::CutGbk(item->GetWindowText(), bytes - 1) : std::string();
}

bool NameGiven(ui::CUiWindow& page, int id, size_t bytes, const char* needed) {
  // The cut comes before the trim, so a name pushed past the limit by leading blanks counts as not
  // given.
  if (!base::TrimBlanks(ReadText(page, id, bytes)).empty()) return true;
  ui::UiMessageBox(&page, needed, "", platform::MB_OK);
  return false;
}

std::string TimeText(int64_t value) { return base::FormatDateTime(static_cast<int32_t>(value), false); }

void ShowEditButtons(ui::CUiWindow& page, int32_t id, int32_t entity_flag, bool name_free) {
  constexpr int32_t kForbidUpdate = 2, kForbidDelete = 4;
  // Flag 2 greys only this button and 6 greys both, as does id 0. Both buttons must exist on the
  // page, since neither pointer is checked.
  page.GetDlgItem(kBtnModify)->EnableWindow(id != 0 && (entity_flag & kForbidUpdate) == 0 && name_free);
  page.GetDlgItem(kBtnDelete)->EnableWindow(id != 0 && (entity_flag & kForbidDelete) == 0);
}

void Conclude(ui::CUiWindow* page, int32_t code, const std::function<void()>& refresh) {
  // The refresh runs before the box, so the page is already current when the result is read. The
  // test of `refresh` allows the empty default, which would throw if called.
  if (code == 0 && refresh) refresh();
  ShowResultBox(page, code);
}

void ConcludeUserCall(ui::CUiWindow* page, int32_t code, const std::function<void()>& refresh) {
  if (code == 0 && refresh) refresh();
  ShowUserCallResult(page, code);
}

void ShowStampTexts(ui::CUiWindow& page, const std::string& creator, int64_t created, const std::string& modifier,
                    int64_t modified) {
  page.GetDlgItem(kTextModified)->SetWindowText(TimeText(modified).c_str());
  page.GetDlgItem(kTextModifier)->SetWindowText(modifier.c_str());
  page.GetDlgItem(kTextCreator)->SetWindowText(creator.c_str());
  page.GetDlgItem(kTextCreated)->SetWindowText(TimeText(created).c_str());
}

bool TakeNewSelection(const CDataListCtrl& list, std::vector<int32_t>* last, std::vector<int32_t>* ids) {
  std::vector<int> rows;
  CCtrlHelper::GetSelectedIndices(list, &rows);
  ids->clear();
  for (int row : rows) ids->push_back(static_cast<int32_t>(list.GetItemData(row)));
  // Order counts too: ids 3, 5 becoming 5, 3 after a sort is a new selection. *ids is filled even
  // when the answer is false.
  if (*ids == *last) return false;
  *last = *ids;
  return true;
}

bool FirstSelectedId(const CDataListCtrl& list, int32_t* id) {
  const int row = list.GetNextItem(-1, ui::LVNI_SELECTED);
  // *id keeps the caller's value in this case.
  if (row < 0) return false;
  *id = static_cast<int32_t>(list.GetItemData(row));
  return true;
}

void SelectByText(ui::CUiComboBox& combo, const char* text) { combo.SetCurSel(dis_func::FindComboItem(combo, text)); }

void ShowListMenu(ui::CUiWindow* page, const CDataListCtrl& list) {
  ui::CUiMenu menu;
  menu.LoadMenu(BillListMenu());
  ui::CUiMenu* popup = menu.GetSubMenu(0);
  if (list.GetNextItem(-1, ui::LVNI_SELECTED) < 0)
    popup->EnableMenuItem(kCmdBillListDelete, ui::MF_GRAYED | ui::MF_DISABLED);
  popup->EnableMenuItem(kCmdBillListShowColor, ui::MF_GRAYED | ui::MF_DISABLED);
  const ui::UiPoint at = ui::UiSys::GetCursorPos();
  popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, at.x, at.y, page);
}

bool ConfirmDelete(ui::CUiWindow* page, int count) {
  char question[96];
  // The text fits: 14 Chinese characters at up to three bytes, two spaces, the question mark and
  // at most 11 characters of number make 56 bytes and a terminator.
  std::snprintf(question, sizeof question, "你是否确定要删除选定的 %d 条记录?", count);
  return ui::UiMessageBox(page, question, "删除确认", platform::MB_OKCANCEL | platform::MB_ICONWARNING) == ui::IDOK;
}

bool ConfirmAndDelete(ui::CUiWindow* page, int32_t id, const std::function<int32_t(int32_t)>& remove) {
  // Cancel and a refused delete both return false, but only the refusal shows a box.
  if (!ConfirmDelete(page, 1)) return false;
  const int32_t result = remove(id);
  if (result != 0) ShowUserCallResult(page, result);
  return result == 0;
}

void TrimRows(CDataListCtrl& list, size_t records) {
  // Five rows for three records lose row 4, then row 3, so the rows that stay keep their indices.
  while (list.GetItemCount() > 0 && static_cast<size_t>(list.GetItemCount()) > records)
    list.DeleteItem(list.GetItemCount() - 1);
}

void PostNavigation(int32_t kind, int32_t id) {
  CZELSystemWindows* windows = GetZelSystemHooks().windows;
  // Without a window hook the request is dropped silently.
  if (windows != nullptr) windows->PostNavAction(kind, id);
}

}  // namespace master_page
