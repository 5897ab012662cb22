/*
 * Each display function receives a listener and an untyped item pointer and casts the item to the
 * one type it expects, so it must be subscribed to an item of that type. Most fillers go through
 * FillNames, which turns records into names and ids and hands both to RefillCombo; the account
 * types and parent roles pass texts alone. The two LogContext functions leave the items as they
 * are. SelectCurrentBillBook searches the items already present, so it finds a book only once
 * FillBillBookCombo has listed it.
 */
#include "gui/zel_gui_dis_func/trees/combo_display.h"

#include "base/text/fixed_field.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_combo_box.h"

using dis_func::ComboFixedItems;
using dis_func::NamesOf;
using dis_func::RefillCombo;

namespace {

// The cast is not checked at run time, so the owner must really be a combo box. A null listener
// and a null owner both come out as null, which lets callers test once.
ui::CUiComboBox* ComboOf(const GuiDataListener* listener) {
  return listener == nullptr ? nullptr : static_cast<ui::CUiComboBox*>(listener->owner);
}

// Refills the listener's combo box with the names of the records that
// `records` (a member of the item) lists, each item knowing its record.
template <class Item, class List, class Record, size_t N>
void FillNames(GuiDataListener* listener, void* data, List Item::*records, char (Record::*name)[N],
               const ComboFixedItems& fixed = {}) {
  ui::CUiComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  const auto& listed = static_cast<Item*>(data)->*records;
  // RefillCombo pairs names and ids by index, so both lists are built from the same `listed` in
  // the same order.
  const std::vector<int32_t> ids = dis_func::IdsOf(listed);
  RefillCombo(combo, listener, NamesOf(listed, name), fixed, &ids);
}

}  // namespace

void FillBillBookCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  // With no books the command becomes item 0, so a refill that takes the default selects it.
  FillNames(listener, data, &VEC_BillBook::vec_bill_book, &BillBook::name, {nullptr, "新增账本..."});
}

void FillAccountCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_AccountingAccount::vec_acc, &AccountingAccount::name);
}

void FillAccountComboAll(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_AccountingAccount::vec_acc, &AccountingAccount::name, {"所有"});
}

void FillPersonCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_AccPerson::vec_acc_person, &AccPerson::name);
}

void FillPersonComboAll(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_AccPerson::vec_acc_person, &AccPerson::name, {"所有"});
}

void FillAccTypeCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  ui::CUiComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  // vec_acc_type is already a list of texts, so there are no ids to pass.
  RefillCombo(combo, listener, static_cast<VEC_AccType*>(data)->vec_acc_type, {nullptr, "新增类别...", true});
}

void FillTemplateCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_BRTemplate::vec_br_template, &TB_BRTemplate::name, {nullptr, "保存当前各值为模板..."});
}

void FillComboFromRecords(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_UserInfo::vec_user_info, &UserInfo::name);
}

void FillRoleCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_RoleInfo::vec_role_info, &RoleInfo::name);
}

void FillParentRoleCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  ui::CUiComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  std::vector<std::string> names;
  // Skipped roles shift the indexes: of three roles with the second flagged, item 1 is the third
  // role, so an item index must not be used to index vec_role_info.
  for (const RoleInfo& role : static_cast<VEC_RoleInfo*>(data)->vec_role_info)
    if ((role.entity_flag & FLAG_NONE_CHILD) == 0) names.push_back(base::FieldText(role.name));
  RefillCombo(combo, listener, names);
}

void FillDataProfileCombo(GuiDataListener* listener, const MdClassDef*, void* data) {
  FillNames(listener, data, &VEC_DataProfile::vec_data_profile, &DataProfile::name);
}

void SelectCurrentBillBook(GuiDataListener* listener, const MdClassDef*, void* data) {
  ui::CUiComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  // An empty or unlisted name gives -1, which clears the selection instead of leaving the earlier
  // book picked.
  combo->SetCurSel(dis_func::FindComboItem(*combo, base::FieldText(static_cast<LogContext*>(data)->cur_bill_book)));
}

void ShowCurrentBillBookText(GuiDataListener* listener, const MdClassDef*, void* data) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr) return;
  const std::string book = base::FieldText(static_cast<LogContext*>(data)->cur_bill_book);
  static_cast<ui::CUiWindow*>(listener->owner)->SetWindowText(book.c_str());
}
