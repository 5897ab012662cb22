// Sorting a bill-record list by a column click.

#include <algorithm>
#include <cstring>
#include <functional>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"

namespace {

constexpr int kBillFields = 8;

// Strict "a before b" in ascending order of field `field` (0 to 7): the
// time, the signed amount (fields 4 and 5 alike) or the text compared as
// unsigned bytes.
bool Before(int field, const BillRecord& a, const BillRecord& b) {
  switch (field) {
    case 0: return a.t_time < b.t_time;
    case 1: return std::strcmp(a.accounting_account, b.accounting_account) < 0;
    case 2: return std::strcmp(a.project, b.project) < 0;
    case 3: return std::strcmp(a.bill_type, b.bill_type) < 0;
    case 4:
    case 5: return a.money < b.money;
    case 6: return std::strcmp(a.person, b.person) < 0;
    default: return std::strcmp(a.comment, b.comment) < 0;
  }
}

void SortBills(std::vector<BillRecord>* bills, int field, bool descending) {
  std::sort(bills->begin(), bills->end(), [field, descending](const BillRecord& a, const BillRecord& b) {
    return descending ? Before(field, b, a) : Before(field, a, b);
  });
}

}  // namespace

void act_col_click_bill_record(CDataListCtrl* list, int, int column, void*) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr || list == nullptr) return;
  // A list without its items has nothing to sort (writing would make them).
  const char* key = list->GetStateKey();
  if (!pool->HasData(MdClassOf<VEC_BillRecord>(), key) || !pool->HasData(MdClassOf<ListCtrlInit>(), key)) return;
  const int32_t batch = pool->BeginUpdate();
  auto* bills = static_cast<VEC_BillRecord*>(pool->ModifyData(batch, MdClassOf<VEC_BillRecord>(), key, nullptr));
  uint8_t* skip = nullptr;
  auto* layout = static_cast<ListCtrlInit*>(pool->ModifyData(batch, MdClassOf<ListCtrlInit>(), key, &skip));
  if (skip != nullptr) *skip = 1;
  const int field = list->GetColumnField(column);
  // The flag of field k is entry k of vec_col, whatever column it describes.
  if (bills != nullptr && layout != nullptr && field >= 0 && field < kBillFields &&
      static_cast<size_t>(field) < layout->vec_col.size()) {
    bool& descending = layout->vec_col[static_cast<size_t>(field)].lc.b_sort_up;
    SortBills(&bills->vec_bill_record, field, descending);
    descending = !descending;
  }
  pool->EndUpdate(batch);
}
