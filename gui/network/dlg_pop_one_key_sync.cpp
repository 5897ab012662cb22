/*
 * Shows the progress of a synchronisation that runs elsewhere, with a looping bar and two lines of
 * text from the pool item View_OneKeySync. OnInitDialog subscribes and starts the timer;
 * OnViewChanged copies each change and posts it to the user-interface thread, where OnSyncProgress
 * writes the lines and closes the window when told to. Posted calls share alive_, so one that runs
 * after the window has gone does nothing.
 */
#include "gui/network/dlg_pop_one_key_sync.h"

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "ui/windows/ui_app.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 184;
constexpr int kProgress = 1278;
constexpr int kLineUpper = 1280;
constexpr int kLineLower = 1279;
constexpr int kLoopSteps = 10;
constexpr char kViewItem[] = "View_OneKeySync";

CGuiDataPool* Pool() { return CZELUser::GetDataPool(); }

}  // namespace

CDlgPopOneKeySync::CDlgPopOneKeySync(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

CDlgPopOneKeySync::~CDlgPopOneKeySync() {
  *alive_ = false;
  // Repeats the step of OnDestroy for an object freed without its window being destroyed.
  Unsubscribe();
}

void CDlgPopOneKeySync::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kProgress, m_Progress); }

bool CDlgPopOneKeySync::OnInitDialog() {
  CDlgBase::OnInitDialog();
  *alive_ = true;
  if (CGuiDataPool* pool = Pool(); pool != nullptr) {
    // The cast fixes which address the pool knows this sink by; Unsubscribe has to cast the same
    // way to be matched.
    pool->Subscribe(static_cast<IViewChangeSink*>(this), &ForwardViewOneKeySync, MdClassOf<View_OneKeySync>(),
                    kViewItem, 0, 0);
  }
  SetTimer(kLoopTimer, kLoopMs);
  m_Progress.SetRange(0, kLoopSteps - 1);
  return true;
}

void CDlgPopOneKeySync::OnTimer(uintptr_t id) {
  if (id != kLoopTimer) return CDlgBase::OnTimer(id);
  // Positions run from 0 to 9 and tick 10 starts again at 0: the bar shows activity, not the share
  // done.
  m_Progress.SetPos(ticks_ % kLoopSteps);
  ++ticks_;
}

void CDlgPopOneKeySync::OnViewChanged(const void* data) {
  // The posted call runs later, when the caller's data may have changed or gone, so it carries its
  // own copy.
  View_OneKeySync copy = *static_cast<const View_OneKeySync*>(data);
  // Holding the shared pointer keeps the flag readable even after the dialog itself is freed.
  std::shared_ptr<bool> alive = alive_;
  ui::PostToUiThread([this, alive, copy] {
    if (*alive) OnSyncProgress(copy);
  });
}

void CDlgPopOneKeySync::OnSyncProgress(const View_OneKeySync& view) {
  GetDlgItem(kLineUpper)->SetWindowText(view.msg_a.c_str());
  GetDlgItem(kLineLower)->SetWindowText(view.msg_b.c_str());
  // Stays last: DestroyWindow leads to OnDestroy, after which the controls written above are no
  // longer there.
  if (view.b_destroy_wnd) DestroyWindow();
}

void CDlgPopOneKeySync::OnDestroy() {
  *alive_ = false;
  Unsubscribe();
  KillTimer(kLoopTimer);
  CDlgBase::OnDestroy();
}

void CDlgPopOneKeySync::Unsubscribe() {
  if (CGuiDataPool* pool = Pool(); pool != nullptr) pool->UnsubscribeAll(static_cast<IViewChangeSink*>(this));
}

void AddDlgPopOneKeySync() {
  ui::UiForm form{kFormId, "一键同步进度", 296, 80};
  form.items = {
      {kLineUpper, ui::UiItemKind::kStatic, "", {8, 8, 288, 24}},
      {kProgress, ui::UiItemKind::kProgress, "", {8, 28, 288, 52}},
      {kLineLower, ui::UiItemKind::kStatic, "", {8, 56, 288, 72}},
      {ui::IDOK, ui::UiItemKind::kButton, "确定", {128, 52, 204, 76}, ui::WS_TABSTOP},
      {ui::IDCANCEL, ui::UiItemKind::kButton, "Cancel", {212, 52, 288, 76}, ui::WS_TABSTOP},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(59, [] { return new CDlgPopOneKeySync(nullptr); });
}
