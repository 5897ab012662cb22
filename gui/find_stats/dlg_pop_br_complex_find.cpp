/*
 * Shows one pool record, the View_ComplexFind item, in a dialog with three tab pages and a list of
 * bill records. OnInitDialog creates the pages and then subscribes; from then on the pool calls
 * back and OnViewChanged writes the whole record to the controls. A click on a tab goes the other
 * way round: OnNotify changes only the record, and the page switches when the change comes back
 * through the pool. OnDestroy takes the listeners out again, so it has to run before the object is
 * freed.
 */
#include "gui/find_stats/dlg_pop_br_complex_find.h"

#include <cstdio>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 181;
constexpr int kTabCtrl = 1259;
constexpr int kPageArea = 1245;
constexpr int kButtonSearch = 1246;
constexpr int kButtonResultCommand = 1247;
constexpr int kLabelCount = 1248;
constexpr int kListBillRecord = 1041;
constexpr char kViewItem[] = "View_ComplexFind";

// With two base classes the sink part may lie at another address than the dialog. Subscribing and
// unsubscribing must both use this pointer, or the pool would not find the owner again.
void* SinkOf(CDlgPopBRComplexFind* dialog) { return static_cast<IViewChangeSink*>(dialog); }

}  // namespace

CDlgPopBRComplexFind::CDlgPopBRComplexFind(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_ListBillRecord("CDlgPopBRComplexFind::m_ListBillRecord", 23, 1) {}

// The base's destructor would drop a live window without OnDestroy and
// leave the pool calling into this freed object.
CDlgPopBRComplexFind::~CDlgPopBRComplexFind() {
  // At this point the object is still a CDlgPopBRComplexFind with its members alive, so the
  // virtual OnDestroy still reaches this class.
  if (IsWindow()) DestroyWindow();
}

void CDlgPopBRComplexFind::DoDataExchange(ui::CUiDdx& dx) {
  dx.Bind(kTabCtrl, m_TabCtrl);
  dx.Bind(kPageArea, m_PageArea);
  dx.Bind(kLabelCount, m_LabelCount);
  dx.Bind(kListBillRecord, m_ListBillRecord);
}

bool CDlgPopBRComplexFind::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // The pages come before the subscriptions because OnViewChanged shows, hides and fills them.
  m_TabType.Create(&m_PageArea);
  m_TabInclude.Create(&m_PageArea);
  m_TabExclude.Create(&m_PageArea);
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return true;
  pool->Subscribe(SinkOf(this), &ForwardViewComplexFind, MdClassOf<View_ComplexFind>(), kViewItem, 1, 0);
  // The list subscribes under its own owner and key, apart from the dialog's sink.
  void* list = ListOwner(&m_ListBillRecord);
  const char* key = m_ListBillRecord.GetStateKey();
  pool->Subscribe(list, &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), key, 1, 0);
  pool->Subscribe(list, &FillBillRecordList, MdClassOf<VEC_BillRecord>(), key, 1, 0);
  return true;
}

// Mirrors OnInitDialog with one UnsubscribeAll for each owner used there. A new owner there needs
// its line here too.
void CDlgPopBRComplexFind::OnDestroy() {
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    pool->UnsubscribeAll(SinkOf(this));
    pool->UnsubscribeAll(ListOwner(&m_ListBillRecord));
  }
  CDlgBase::OnDestroy();
}

bool CDlgPopBRComplexFind::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kTabCtrl || notify.code != ui::TCN_SELCHANGE) return CDlgBase::OnNotify(id, notify);
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return true;
  const int32_t batch = pool->BeginUpdate();
  if (auto* view =
          static_cast<View_ComplexFind*>(pool->ModifyData(batch, MdClassOf<View_ComplexFind>(), kViewItem, nullptr)))
    view->cur_tab_idx = m_TabCtrl.GetCurSel();
  // Runs even when ModifyData gave null, so a batch that was begun is closed on every path.
  pool->EndUpdate(batch);
  return true;
}

void CDlgPopBRComplexFind::OnViewChanged(const void* data) {
  const auto& view = *static_cast<const View_ComplexFind*>(data);
  GetDlgItem(kButtonSearch)->EnableWindow(!view.vec_con_include.empty());
  GetDlgItem(kButtonResultCommand)->EnableWindow(!view.vec_result.empty());
  // After a click the tab control already has the new selection; it is set only when the record
  // was changed from elsewhere.
  if (m_TabCtrl.GetCurSel() != view.cur_tab_idx) m_TabCtrl.SetCurSel(view.cur_tab_idx);
  ShowTabPage(view.cur_tab_idx);
  SyncTabLabels(view);
  // Stays empty without results, which clears an earlier count. In UTF-8 the fixed text takes 36
  // bytes and an int at most 11, so 64 bytes are enough.
  char count[64] = "";
  if (!view.vec_result.empty())
    std::snprintf(count, sizeof count, "总共找到符合条件的记录%d张", static_cast<int>(view.vec_result.size()));
  m_LabelCount.SetWindowText(count);
  m_TabType.SetView(view);
  m_TabInclude.SetView(view);
  m_TabExclude.SetView(view);
}

// An index outside 0 to 2 hides all three pages.
void CDlgPopBRComplexFind::ShowTabPage(int index) {
  m_TabType.ShowWindow(index == 0 ? ui::SW_SHOW : ui::SW_HIDE);
  m_TabInclude.ShowWindow(index == 1 ? ui::SW_SHOW : ui::SW_HIDE);
  m_TabExclude.ShowWindow(index == 2 ? ui::SW_SHOW : ui::SW_HIDE);
}

// Only missing tabs are inserted, so a second fetch of the labels adds none.
void CDlgPopBRComplexFind::SyncTabLabels(const View_ComplexFind& view) {
  for (size_t i = 0; i < view.vec_tab_label.size(); ++i) {
    const int index = static_cast<int>(i);
    const std::string& label = view.vec_tab_label[i];
    if (index >= m_TabCtrl.GetItemCount())
      m_TabCtrl.InsertItem(index, label.c_str());
    else if (m_TabCtrl.GetItemText(index) != label)
      m_TabCtrl.SetItemText(index, label.c_str());
  }
}

void AddDlgPopBRComplexFind() {
  constexpr uint32_t kTab = ui::WS_VISIBLE | ui::WS_TABSTOP;
  ui::UiForm form{kFormId, "账目查找", 400, 468};
  // Rectangles are left, top, right, bottom: the page area begins at 32, where the tab strip ends,
  // and the list at 268, just below the buttons.
  form.items = {
      {kTabCtrl, ui::UiItemKind::kTabCtrl, "", {8, 8, 392, 32}, kTab},
      {kPageArea, ui::UiItemKind::kStatic, "", {8, 32, 392, 232}},
      {kButtonSearch, ui::UiItemKind::kButton, "执行搜索", {8, 240, 88, 264}, kTab},
      {kButtonResultCommand, ui::UiItemKind::kButton, "对搜索结果执行▼", {92, 240, 212, 264}, kTab},
      {kLabelCount, ui::UiItemKind::kStatic, "", {216, 244, 392, 260}},
      {kListBillRecord, ui::UiItemKind::kListView, "", {8, 268, 392, 460}, kTab},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(47, [] { return new CDlgPopBRComplexFind(nullptr); });
}
