#pragma once
// The commands every page with a bill-record list (item 1041) hands to
// these handlers: the list's context menu and its three commands. Each
// takes the page (owner of menus and boxes, parent of the field selector)
// and its list; the list's rows are its VEC_BillRecord pool item and its
// layout its ListCtrlInit item, both named after its state key. They act
// on the current user (g_curUser) and do nothing without one.
// User-interface thread only.

#include "ui/controls/ui_menu.h"

class CDataListCtrl;
struct BillRecord;

namespace ui {
class CUiWindow;
}

// Menu 151 and its commands.
constexpr int kMenuBillList = 151;
constexpr int kCmdBillListFieldSel = 32774;   // 字段选择器
constexpr int kCmdBillListDelete = 32779;     // 删除选中项
constexpr int kCmdBillListShowColor = 32778;  // 显示颜色

// Menu 151: the pop-up "pop bill record" with 字段选择器, 删除选中项,
// 显示颜色.
const ui::UiMenuDef& BillListMenu();

// The dialog that views one bill (dialog 26) takes the bill this way, as
// it is made through the dialog factory.
class IBillRecordViewer {
 public:
  virtual ~IBillRecordViewer() = default;
  // `list` is the list that was double-clicked; the bill is copied.
  virtual void SetBillRecord(CDataListCtrl* list, const BillRecord& bill) = 0;
};

// NM_DBLCLK: runs the bill pop-up (dialog 26) modally on the first
// selected row's bill; nothing without a selected bill.
void OnBillListDblClk(CDataListCtrl* list);
// NM_RCLICK: shows the pop-up of menu 151 at the cursor, owned by `dialog`
// (the choice is posted to it as WM_COMMAND); 删除选中项 greyed without a
// selected row, 显示颜色 checked while the user's colour option is on.
void OnBillListRClick(ui::CUiWindow* dialog, CDataListCtrl* list);
// 显示颜色: flips the user's colour option; the user object stores it and
// refreshes every bill-record list. Both arguments are ignored.
void OnBillListToggleOption(ui::CUiWindow* dialog, CDataListCtrl* list);
// 删除选中项: asks "你是否确定要删除选定的 %d 条记录?" ("删除确认", OK and
// Cancel) about the bills of the selected rows and on OK deletes them by
// id, in row order; a failure shows its result text. Nothing without a
// selected bill.
void OnBillListDeleteSelected(ui::CUiWindow* dialog, CDataListCtrl* list);
// 字段选择器: runs the field selector over the list's captions; unless it
// is cancelled, shows the chosen columns in their order through the
// layout item (one pool batch) and stores that layout for the user.
void OnBillListOptionsDialog(ui::CUiWindow* dialog, CDataListCtrl* list);
