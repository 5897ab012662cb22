#pragma once
// Menu 402 of the schedule and excluded-span lists, and the helpers both
// tabs share.

#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_menu.h"

constexpr int kMenuBraTimeList = 402;
constexpr int kCmdBraBestWidth = 32777;   // 最适合的宽度 (no action here)
constexpr int kCmdBraDeleteRows = 32771;  // 删除选中列

const ui::UiMenuDef& BraTimeListMenu();
// Menu 402 at the cursor, owned by `page`; 删除选中列 greyed without a
// selected row of `list`.
void TrackBraTimeListMenu(ui::CUiWindow* page, CDataListCtrl* list);
// The selected rows of `list`, highest first.
std::vector<int> SelectedRowsDescending(CDataListCtrl* list);
// Replaces the rows of a stored-row list with `rows` (texts by column).
void FillRows(CDataListCtrl* list, const std::vector<std::vector<std::string>>& rows);
// The time value of the picker's shown text (0 when it does not parse).
int32_t PickerValue(const ui::CUiDateTime& picker);
// Sets the picker to the time value `value`.
void SetPickerValue(ui::CUiDateTime* picker, int32_t value);
