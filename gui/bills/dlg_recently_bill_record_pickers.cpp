// CDlgRecentlyBillRecord: the person, account, category and project
// pickers, their refills and the ids they give.

#include <string>
#include <string_view>

#include "biz_fa_src/pool/br_data_provider_tables.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/bills/dlg_recently_bill_record.h"
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "gui/zel_gui_dis_func/trees/gone_pick.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/views/quick_summary_ranges.h"

using dis_func::Pick;
using dis_func::PickOf;
using dis_func::RefillKeepingGonePick;

namespace {

// A gone pick's mark leads its name: the pickers are narrow, and a name
// too long for one is cut at its end, never the mark.
constexpr std::string_view kDeleted = "已删除：";
constexpr std::string_view kOtherBook = "非本账本：";

// The text a gone pick shows: its name (its text without the mark a refill
// before gave it) marked by what became of its record now.
std::string Marked(std::string_view shown, std::string_view mark) {
  for (const std::string_view old : {kDeleted, kOtherBook}) {
    if (shown.substr(0, old.size()) == old) {
      shown.remove_prefix(old.size());
      break;
    }
  }
  return std::string(mark) + std::string(shown);
}

// A deleted record's pick counts nothing: it carries kQsfGone, never the
// id, which the next record of its kind may be given.
Pick DeletedPick(const Pick& before) { return {tables::kQsfGone, Marked(before.text, kDeleted)}; }

// A project of the set that the list of the open book lacks is another
// book's: it stays itself, and is the plain pick again back in its book.
// (Read from the published tables: the refill runs while the user object
// publishes, when it answers no call.)
Pick GoneProjectPick(const Pick& before) {
  const BRDataTables* tables = PublishedBRDataTables();
  const CTBProject* projects = tables != nullptr ? tables->projects : nullptr;
  if (before.id > 0 && projects != nullptr && projects->FindById(before.id) != nullptr)
    return {before.id, Marked(before.text, kOtherBook)};
  return DeletedPick(before);
}

// The id of the combo box's pick: 0 for item 0 ("所有") or none; a listed
// name without an id is looked up in `table`.
template <class Table>
int32_t PickedId(const ui::CUiComboBox& combo, const Table* table) {
  if (combo.GetCurSel() <= 0) return 0;
  const Pick pick = PickOf(combo);
  if (pick.id != 0 || table == nullptr) return pick.id;
  return table->GetIdByName(pick.text.c_str());
}

// The id of the tree pick that is neither a fixed item nor empty; a text
// that names no item is looked up in `table`.
template <class Table>
int32_t PickedRecordId(const Pick& pick, const Table* table) {
  if (pick.id != 0 || table == nullptr) return pick.id;
  return table->GetIdByName(pick.text.c_str());
}

}  // namespace

void CDlgRecentlyBillRecord::FillPersonPicker(GuiDataListener* listener, const MdClassDef* type, void* data) {
  RefillKeepingGonePick<ui::CUiComboBox>(listener, type, data, &FillPersonComboAll, &VEC_AccPerson::vec_acc_person,
                                         &DeletedPick);
}

void CDlgRecentlyBillRecord::FillAccountPicker(GuiDataListener* listener, const MdClassDef* type, void* data) {
  RefillKeepingGonePick<ui::CUiComboBox>(listener, type, data, &FillAccountComboAll, &VEC_AccountingAccount::vec_acc,
                                         &DeletedPick);
}

void CDlgRecentlyBillRecord::FillCategoryPicker(GuiDataListener* listener, const MdClassDef* type, void* data) {
  RefillKeepingGonePick<CCheckComboBox>(listener, type, data, &FillBillTypeCheckTreeAll, &VEC_BillType::vec_bill_type,
                                        &DeletedPick);
}

void CDlgRecentlyBillRecord::FillProjectPicker(GuiDataListener* listener, const MdClassDef* type, void* data) {
  RefillKeepingGonePick<CCheckComboBox>(listener, type, data, &FillProjectCheckTreeAll, &VEC_ProjectInfo::vec_project,
                                        &GoneProjectPick);
}

int32_t CDlgRecentlyBillRecord::PickedPerson() {
  return PickedId(m_ComboPerson, g_curUser != nullptr ? g_curUser->get_ptr_acc_person() : nullptr);
}

int32_t CDlgRecentlyBillRecord::PickedAccount() {
  return PickedId(m_ComboAccount, g_curUser != nullptr ? g_curUser->get_ptr_accounting_ac() : nullptr);
}

int32_t CDlgRecentlyBillRecord::PickedCategoryRoot() {
  const Pick pick = PickOf(m_ComboBillType);
  if (pick.text == "所有") return tables::kQsfAllCategories;
  if (pick.text == "收入类别") return tables::kQsfIncomeCategories;
  if (pick.text == "支出类别") return tables::kQsfExpenseCategories;
  return PickedRecordId(pick, g_curUser != nullptr ? g_curUser->get_ptr_bill_type() : nullptr);
}

int32_t CDlgRecentlyBillRecord::PickedProjectRoot() {
  const Pick pick = PickOf(m_ComboProject);
  if (pick.text == "所有") return tables::kQsfAllProjects;
  return PickedRecordId(pick, g_curUser != nullptr ? g_curUser->get_ptr_project() : nullptr);
}
