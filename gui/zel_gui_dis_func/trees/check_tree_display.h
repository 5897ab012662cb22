#pragma once
// The display functions of the category and project pickers (GuiDisplayFn):
// each rebuilds the tree of the check combo box that subscribed (the
// listener's owner, a CCheckComboBox) from its pool item in hierarchy order
// (hierarchy_order.h; the item's list is left as it is), expands it, and
// keeps the button text when a record (or fixed item) of that name is still
// there, else empties it. Records without a level are not shown but still
// keep the text. A null data pointer changes nothing.
//
//   function                  item            records          fixed items, default parent
//   FillBillTypeCheckTree     ComboBillType   type == bt_type  none, root
//   FillBillTypeCheckTreeAll  VEC_BillType    all              "所有" > "收入类别", "支出类别":
//                                                              the one of the record's type
//                                                              (other types are left out)
//   FillProjectCheckTree      VEC_ProjectInfo all              none, root
//   FillProjectCheckTreeAll   VEC_ProjectInfo all              "所有", root
//   FillBillTypeTree          VEC_BillType    owner's kind     none, root; no FLAG_NONE_CHILD
//   FillProjectTree           VEC_ProjectInfo all              none, root; no FLAG_NONE_CHILD
// The first four show the first root item on the button at the listener's
// first notification. The last two offer the possible parents of a record
// being edited: their owner's user value is the page's kind (64 income,
// anything else expense) for the categories.

#include "biz_fa_src/pool/gui_data_pool_key.h"

void FillBillTypeCheckTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillBillTypeCheckTreeAll(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillProjectCheckTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillProjectCheckTreeAll(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillBillTypeTree(GuiDataListener* listener, const MdClassDef* type, void* data);
void FillProjectTree(GuiDataListener* listener, const MdClassDef* type, void* data);
