#pragma once
// The display functions of the dialogs' drop-down lists (GuiDisplayFn):
// each rebuilds the combo box that subscribed (the listener's owner, a
// ui::CUiComboBox or a control derived from it alone) from its pool item,
// keeping the user's selection (see combo_refill.h). The items of records
// carry their record's id as item data, and the pick follows that record:
// a deleted one leaves no pick. The account types and the parent roles
// carry none: their pick is kept by its whole text. A null data pointer
// changes nothing.
//
//   function               item (type)             fixed items
//   FillBillBookCombo      VEC_BillBook            last "新增账本..." (blue)
//   FillAccountCombo       VEC_AccountingAccount
//   FillAccountComboAll    VEC_AccountingAccount   first "所有"
//   FillPersonCombo        VEC_AccPerson
//   FillPersonComboAll     VEC_AccPerson           first "所有"
//   FillAccTypeCombo       VEC_AccType             last "新增类别..." (blue on white)
//   FillTemplateCombo      VEC_BRTemplate          last "保存当前各值为模板..." (blue)
//   FillComboFromRecords   VEC_UserInfo
//   FillRoleCombo          VEC_RoleInfo
//   FillParentRoleCombo    VEC_RoleInfo            roles that may take children only
//   FillDataProfileCombo   VEC_DataProfile
// A fixed last item stands for a command of its dialog; the dialog reacts
// when the user picks it. The last four have no dialog yet.

#include "biz_fa_src/pool/gui_data_pool_key.h"

void FillBillBookCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillAccountCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillAccountComboAll(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillPersonCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillPersonComboAll(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillAccTypeCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillTemplateCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillComboFromRecords(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillRoleCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillParentRoleCombo(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillDataProfileCombo(GuiDataListener* listener, const MdClassDef* type, void* data);

// LogContext: selects the bill book `cur_bill_book` in the owner combo box
// (the item equal to it, else none: never another book whose name begins
// with it). Tells nobody.
void SelectCurrentBillBook(GuiDataListener* listener, const MdClassDef* type, void* data);
// LogContext: the owner window (a ui::CUiWindow) shows `cur_bill_book`.
void ShowCurrentBillBookText(GuiDataListener* listener, const MdClassDef* type, void* data);
