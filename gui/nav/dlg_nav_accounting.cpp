#include "gui/nav/dlg_nav_accounting.h"

#include <memory>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/zel_gui_dis_func/pages/new_bill.h"
#include "gui/zel_gui_dis_func/pages/panel_record_tabs.h"
#include "gui/zel_gui_dis_func/trees/combo_display.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "metadata/accounting_gui_nav_tabs.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 141;
constexpr int kLabelBook = 1165, kComboBook = 1032, kTree = 1069;
constexpr int kTransferDialog = 58;
constexpr uintptr_t kNavTimer = 0;
// The pool item of the entry form's category picker, which holds the kind
// the form shows.
constexpr const char* kEntryFormKindItem = "CDlgAddBillRecordSingle::ComboBillType";

CDlgNavAccounting* g_pNavAccounting = nullptr;
int32_t g_navPendingKind = 0;
int32_t g_navPendingArg = 0;

// The tab of an entity key; false when the kind has no page or the record
// is gone.
bool EntityTab(int32_t kind, int32_t id, PanelTab* tab) {
  int32_t page_kind = 0;
  switch (kind) {
    case kNavAccount: page_kind = dis_func::kSingleAccount; break;
    case kNavPerson: page_kind = dis_func::kSingleAccPerson; break;
    case kNavBillType: page_kind = dis_func::kSingleBillType; break;
    case kNavProject: page_kind = dis_func::kSingleProject; break;
    case kNavRule: page_kind = dis_func::kSingleRule; break;
    default: return false;
  }
  return RecordTab(page_kind, id, tab) == TabRecord::kFound;
}

// The entry form turns to the booking key's kind (0 income, 1 expense) for
// a new bill: a stored bill it shows is left as stored, never turned into
// the other kind (the person changes a bill's kind on the form). A new bill
// the form shows keeps what the person typed into it: the page takes only
// the kind from the item then.
void SetEntryType(CGuiDataPool* pool, int32_t kind) {
  const int32_t batch = pool->BeginUpdate();
  if (auto* view = static_cast<View_MgrBillRecord*>(
          pool->ModifyData(batch, MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord", nullptr))) {
    if (view->br.id != 0) dis_func::ClearToNewBill(&view->br);
    view->br.type = kind == kNavIncome ? 0 : 1;
  }
  pool->EndUpdate(batch);
}

}  // namespace

CDlgNavAccounting::CDlgNavAccounting(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ComboBillBook(g_GuiResourcesPtr), m_Tree(g_GuiResourcesPtr) {
  g_pNavAccounting = this;
}

CDlgNavAccounting::~CDlgNavAccounting() {
  if (g_pNavAccounting == this) g_pNavAccounting = nullptr;
}

void CDlgNavAccounting::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kComboBook, m_ComboBillBook);
  dx.Bind(kTree, m_Tree);
}

bool CDlgNavAccounting::OnInitDialog() {
  CDlgBase::OnInitDialog();
  static LayoutRow rows[] = {{0, 0, 0}, {1, 0, 100}};
  static LayoutControl controls[] = {{0, kLabelBook, 0, 0}, {0, kComboBook, 0, 100}, {1, kTree, 0, 100}};
  InitLayout(rows, 2, controls, 3);
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return true;
  // The panel waits for what the user object publishes at login.
  pool->Subscribe(&m_Tree, &ShowNavAccountingTree, MdClassOf<LogContext>(), "LogContext", 0, 0);
  pool->Subscribe(&m_ComboBillBook, &FillBillBookCombo, MdClassOf<VEC_BillBook>(), "VEC_BillBook", 0, 0);
  pool->Subscribe(&m_ComboBillBook, &SelectCurrentBillBook, MdClassOf<LogContext>(), "LogContext", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavAccounts, MdClassOf<VEC_AccountingAccount>(), "VEC_AccountingAccount", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavPersons, MdClassOf<VEC_AccPerson>(), "VEC_AccPerson", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavBillTypes, MdClassOf<VEC_BillType>(), "VEC_BillType", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavProjects, MdClassOf<VEC_ProjectInfo>(), "VEC_ProjectInfo", 0, 0);
  pool->Subscribe(&m_Tree, &ShowNavAutomations, MdClassOf<VEC_BRAutomation>(), "VEC_BRAutomation", 0, 0);
  // The mark of 记收入 or 记支出 follows the kind the entry form shows.
  pool->Subscribe(&m_Tree, &MarkNavEntryKind, MdClassOf<ComboBillType>(), kEntryFormKindItem, 0, 0);
  return true;
}

void CDlgNavAccounting::OnDestroy() {
  // The panel normally lives as long as the main window; a panel that goes
  // earlier (tests) must not be called again.
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    pool->UnsubscribeAll(&m_Tree);
    pool->UnsubscribeAll(&m_ComboBillBook);
  }
  CDlgBase::OnDestroy();
}

void CDlgNavAccounting::OnTimer(uintptr_t id) {
  KillTimer(id);
  const TreeItemKey* key = g_NavAccountingTreeKeys != nullptr
                               ? g_NavAccountingTreeKeys->FindItem(g_navPendingKind, g_navPendingArg)
                               : nullptr;
  if (key == nullptr) return;
  // The tree marks what was opened, as a click on the item does.
  m_Tree.SelectItem(key->item);
  OpenNavPage(g_navPendingKind, g_navPendingArg);
}

bool CDlgNavAccounting::OnNotify(int id, ui::UiNotify& notify) {
  if (id == kTree && (notify.code == ui::NM_CLICK || notify.code == ui::NM_RCLICK)) {
    OnTreeClick(static_cast<ui::UiNmTreeView&>(notify));
    return true;
  }
  return CDlgBase::OnNotify(id, notify);
}

bool CDlgNavAccounting::OnCommand(int id, int code) {
  if (id == kComboBook && code == ui::CBN_SELCHANGE) {
    OnBillBookChanged();
    return true;
  }
  return CDlgBase::OnCommand(id, code);
}

void CDlgNavAccounting::OnTreeClick(const ui::UiNmTreeView& click) {
  const ui::HTREEITEM item = m_Tree.HitTest(click.point);
  m_Tree.SelectItem(item);
  if (item == 0 || g_NavAccountingTreeKeys == nullptr) return;
  if (const TreeItemKey* key = g_NavAccountingTreeKeys->FindKey(item)) OpenNavPage(key->kind, key->id);
}

void CDlgNavAccounting::OpenNavPage(int32_t kind, int32_t argument) {
  if (kind == kNavTransfer) {
    // Opened by id, so without a parent window.
    std::unique_ptr<CDlgBase> transfer(NewDialogById(kTransferDialog));
    transfer->DoModal();
    return;
  }
  PanelTab tab;
  if (kind < 0 ? !metadata::NavCodeTab(kind, &tab) : !EntityTab(kind, argument, &tab)) return;
  if (kind < 0 && tab.dlg_type != dis_func::kCategoryPage) tab.assign_et_id = argument;
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  const int32_t batch = pool->BeginUpdate();
  if (auto* groups =
          static_cast<VEC_PanelGroup*>(pool->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr)))
    metadata::OpenPanelTab(groups, metadata::kNavAccountingGroup, tab);
  pool->EndUpdate(batch);
  if (kind == kNavIncome || kind == kNavExpense) SetEntryType(pool, kind);
}

void PostNavAction(int32_t kind, int32_t argument) {
  if (g_pNavAccounting == nullptr || !g_pNavAccounting->IsWindow()) return;
  g_navPendingKind = kind;
  g_navPendingArg = argument;
  g_pNavAccounting->SetTimer(kNavTimer, 0);
}

void AddDlgNavAccounting() {
  ui::UiForm form{kFormId, "", 200, 400, ui::UiFormKind::kChild};
  const uint32_t shown = ui::WS_VISIBLE | ui::WS_TABSTOP;
  form.items = {
      {kLabelBook, ui::UiItemKind::kStatic, "当前账本:", {4, 8, 64, 24}, ui::WS_VISIBLE},
      {kComboBook,
       ui::UiItemKind::kComboBox,
       "",
       {64, 4, 196, 28},
       shown | ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWFIXED | ui::CBS_HASSTRINGS},
      {kTree,
       ui::UiItemKind::kTreeView,
       "",
       {4, 32, 196, 396},
       shown | ui::TVS_HASBUTTONS | ui::TVS_HASLINES | ui::TVS_LINESATROOT | ui::TVS_SHOWSELALWAYS},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(19, [] { return new CDlgNavAccounting(); });
}
