#pragma once
// The display functions of the dialogs' lists (GuiDisplayFn listeners of the
// data pool) and the view forwarders. Each keeps no state of its own and
// rebuilds what it owns from the item's data alone; each may be called
// again at any later batch end, also with data that did not change.
//
//   list_display_layout.cpp   ApplyListCtrlInit
//   list_display_rows.cpp     the row fillers and the listeners with no effect
//   list_display_views.cpp    the view forwarders
//
// The listener owner is a list, subscribed as ListOwner(list), for the list
// functions (the data dispatcher reads the list type through that address)
// and an IViewChangeSink (view_change_sink.h) for the forwarders.
// User-interface thread only, inside the pool's batch end.

#include "biz_fa_src/pool/gui_data_pool_key.h"
#include "gui/controls/lists/data_list_ctrl.h"

// The owner address a list subscribes and unsubscribes with, and back.
inline void* ListOwner(CDataListCtrl* list) { return static_cast<IGuiListOwner*>(list); }
inline CDataListCtrl* ListOfOwner(void* owner) {
  return static_cast<CDataListCtrl*>(static_cast<IGuiListOwner*>(owner));
}

// ListCtrlInit: applies the list's layout (columns, styles, flags, the
// three callbacks, the shown columns). Auto-sort stays off on an owner-data
// list. A list gets owner data only with a display-info callback (or when it
// has it already): a list of stored rows keeps them.
void ApplyListCtrlInit(GuiDataListener* listener, const MdClassDef* type, void* data);

// The fillers of lists whose rows stand for records (the bills, the rules,
// the accounts and the persons) refill inside CDataListCtrl::BeginRefill and
// EndRefill with the records' ids, so the selection stays on the records
// the user chose. The bill and rule lists, drawn on demand, hand over where
// their pool item keeps the ids, which the list reads only when it needs
// one.
//
// VEC_BillRecord: sets the number of rows; the texts come from the list's
// display-info callback. With b_show_color, the person, account, project,
// category and comment cells of each bill that has colours take them (the
// colour as background, its complement as text), looked up in the list's
// pool item when a cell is painted.
void FillBillRecordList(GuiDataListener* listener, const MdClassDef* type, void* data);

// The period sums, the rules and a rule's execution points: the number of
// rows only.
void FillDaySummaryList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillMonthSummaryList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillQuarterSummaryList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillHalfYearSummaryList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillYearSummaryList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillAutomationList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillAutomationPointList(GuiDataListener* listener, const MdClassDef* type, void* data);

// VEC_AccountingAccount and VEC_AccPerson: write row i from record i, a row
// added where the list has none, with the record's id as the row's item
// data. Rows past the last record stay; the page removes them after its own
// deletions.
void FillAccountList(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillPersonList(GuiDataListener* listener, const MdClassDef* type, void* data);

// VEC_UserInfo, VEC_DataProfile, VEC_RoleInfo: nothing; those pages fill
// their lists and tree themselves.
void ShowMgrUsers(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowMgrProfiles(GuiDataListener* listener, const MdClassDef* type, void* data);
void ShowMgrRoles(GuiDataListener* listener, const MdClassDef* type, void* data);

// The view forwarders: each hands the item's record to its owner's
// IViewChangeSink::OnViewChanged, nothing else.
void ForwardViewMgrBillRecord(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewMgrAccountingAccount(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewMgrAccPerson(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewMgrBillType(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewMgrProject(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewQuickSummary(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewPopBRAutomation(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewComplexFind(GuiDataListener* listener, const MdClassDef* type, void* data);
void ForwardViewOneKeySync(GuiDataListener* listener, const MdClassDef* type, void* data);
