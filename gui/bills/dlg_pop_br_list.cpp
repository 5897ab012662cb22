/*
 * Shows bills in a modal list that is filled through subscriptions to the data pool. OnInitDialog
 * subscribes the list under one owner, once for its setup and once for the bill records, while
 * OnCommand and OnNotify hand commands and clicks to the shared bill list functions. LeavePool
 * ends the subscriptions, which hold the address of a member of this dialog and so must not
 * outlast it.
 */
#include "gui/bills/dlg_pop_br_list.h"

#include <cstdint>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"
#include "ui/lists/ui_list_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 514;
constexpr int kList = 1041;
constexpr int kListRange = 7;  // a list of the bills its request selects
constexpr const char* kListKey = "CDlgPopBRList::m_ListBillRecord";

}  // namespace

CDlgPopBRList::CDlgPopBRList(const std::string& title, const BRRequestFilter& request, ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), title_(title), request_(request), m_ListBillRecord(kListKey, 23, kListRange) {}

// This covers a dialog deleted without OnDestroy having run. The body runs before the members are
// destroyed, so the list is still alive here.
CDlgPopBRList::~CDlgPopBRList() { LeavePool(); }

void CDlgPopBRList::LeavePool() {
  // The owner is derived from the same control as in OnInitDialog, so one call drops both
  // subscriptions.
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&m_ListBillRecord));
}

void CDlgPopBRList::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kList, m_ListBillRecord); }

bool CDlgPopBRList::OnInitDialog() {
  CDlgBase::OnInitDialog();
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    void* owner = ListOwner(&m_ListBillRecord);
    // The last argument is 0 here and the address of request_ in the next call. Only that address
    // is handed over, so the request has to be a member that lives as long as the subscription.
    pool->Subscribe(owner, &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
    // The dispatcher copies the request into the item's filter on every fill.
    pool->Subscribe(owner, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), kListKey, 1,
                    reinterpret_cast<intptr_t>(&request_));
  }
  // With an empty title, as from the factory, the form's own caption 范围内的账单 stays.
  if (!title_.empty()) SetWindowText(title_.c_str());
  return true;
}

bool CDlgPopBRList::OnCommand(int id, int code) {
  switch (id) {
    case kCmdBillListFieldSel: OnBillListOptionsDialog(this, &m_ListBillRecord); return true;
    case kCmdBillListShowColor: OnBillListToggleOption(this, &m_ListBillRecord); return true;
    case kCmdBillListDelete: OnBillListDeleteSelected(this, &m_ListBillRecord); return true;
    default: return CDlgBase::OnCommand(id, code);
  }
}

bool CDlgPopBRList::OnNotify(int id, ui::UiNotify& notify) {
  // Unlike OnCommand, this returns false for what it does not handle, without asking CDlgBase.
  if (id != kList) return false;
  switch (notify.code) {
    case ui::NM_DBLCLK: OnBillListDblClk(&m_ListBillRecord); return true;
    case ui::NM_RCLICK: OnBillListRClick(this, &m_ListBillRecord); return true;
    default: return false;
  }
}

void CDlgPopBRList::OnDestroy() {
  // The subscriptions are gone before the base class handles the destruction.
  LeavePool();
  CDlgBase::OnDestroy();
}

void AddDlgPopBRList() {
  ui::UiForm form{kFormId, "范围内的账单", 480, 320};
  form.items = {{kList, ui::UiItemKind::kListView, "", {8, 8, 472, 312}, ui::WS_VISIBLE | ui::WS_TABSTOP}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(52, [] { return new CDlgPopBRList("", BRRequestFilter{}, nullptr); });
}
