/*
 * Supplies the context menu of a row list and small helpers that move data between lists, pickers
 * and int32 time values. The menu is built once, and a command chosen from it goes to the page
 * passed in. Reading and setting a picker take different routes: PickerValue parses the displayed
 * text, while SetPickerValue adds the zone bias to the value first.
 */
#include "gui/rules/bra_tab_menu.h"

#include <algorithm>

#include "base/time/time_parse.h"
#include "base/time/time_zone.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/zel_gui_dis_func/lists/list_whole_text.h"
#include "ui/windows/ui_sys.h"

const ui::UiMenuDef& BraTimeListMenu() {
  static const ui::UiMenuDef menu{
      kMenuBraTimeList,
      "",
      0,
      {{0, "pop time", 0, {{kCmdBraBestWidth, "最适合的宽度", 0, {}}, {kCmdBraDeleteRows, "删除选中列", 0, {}}}}}};
  return menu;
}

void TrackBraTimeListMenu(ui::CUiWindow* page, CDataListCtrl* list) {
  ui::CUiMenu menu;
  menu.LoadMenu(BraTimeListMenu());
  ui::CUiMenu* popup = menu.GetSubMenu(0);
  if (list->GetNextItem(-1, ui::LVNI_SELECTED) < 0)
    popup->EnableMenuItem(kCmdBraDeleteRows, ui::MF_GRAYED | ui::MF_DISABLED);
  const ui::UiPoint at = ui::UiSys::GetCursorPos();
  popup->TrackPopupMenu(ui::TPM_LEFTALIGN | ui::TPM_LEFTBUTTON, at.x, at.y, page);
}

std::vector<int> SelectedRowsDescending(CDataListCtrl* list) {
  std::vector<int> rows;
  CCtrlHelper::GetSelectedIndices(*list, &rows);
  // Sorting through reverse iterators gives descending order: {0, 4, 2} becomes {4, 2, 0}. A
  // caller that erases by index in this order does not shift the rows it has yet to erase.
  std::sort(rows.rbegin(), rows.rend());
  return rows;
}

void FillRows(CDataListCtrl* list, const std::vector<std::vector<std::string>>& rows) {
  list->DeleteAllItems();
  for (size_t row = 0; row < rows.size(); ++row) {
    // A row without texts still gets an item, so list rows keep the indexes of `rows`. The insert
    // sets column 0, hence the loop from 1.
    const int at = list->InsertItem(static_cast<int>(row), rows[row].empty() ? "" : rows[row][0].c_str());
    for (size_t column = 1; column < rows[row].size(); ++column)
      list->SetItemText(at, static_cast<int>(column), rows[row][column].c_str());
  }
  list->SetWholeTextCallback(&EveryFieldWholeText);  // times and periods only
}

int32_t PickerValue(const ui::CUiDateTime& picker) { return base::ParseDateTime(picker.GetWindowText().c_str()); }

void SetPickerValue(ui::CUiDateTime* picker, int32_t value) {
  // The picker holds true UTC seconds; a time value is the local clock.
  picker->SetTime(static_cast<int64_t>(value) + base::TimeZoneBiasSeconds());
}
