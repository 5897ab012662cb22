/*
 * Lists the points at which a rule being edited would occur. SetView computes them with
 * PreviewRulePoints and stores them in the data pool under kListKey; the FillAutomationPointList
 * subscription made in OnInitDialog is what carries them on, so SetView does not touch the list
 * control itself. Subscription and publication must therefore use the same key and class. Discard
 * ends the subscriptions.
 */
#include "gui/rules/dlg_tab_bra_point.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "base/time/local_now.h"
#include "base/time/time_calc.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/zel_gui_dis_func/lists/list_display.h"
#include "md/gui_src.h"
#include "tables/rules/br_automation.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 180;
constexpr int kList = 1070;
constexpr const char* kListKey = "CDlgTabBraPoint::m_ListBraPoint";

LayoutRow g_rows[] = {{0, 0, 100}};
LayoutControl g_controls[] = {{0, kList, 0, 100}};

}  // namespace

std::vector<BRAPoint> PreviewRulePoints(const View_PopBRAutomation& view, int32_t now) {
  std::vector<BRAPoint> points;
  const CBRAutomation* rules = g_curUser != nullptr ? g_curUser->get_ptr_br_automation() : nullptr;
  if (rules == nullptr) return points;
  // Asked without schedules, PreviewWindowEnd gives the plain one-year limit, which then caps the
  // window of the real schedules.
  const int32_t year_on = CBRAutomation::PreviewWindowEnd({}, now);
  const int32_t end = std::min(CBRAutomation::PreviewWindowEnd(view.bra.vec_time_work, now), year_on);
  // A run looks for due points from the earliest schedule's start on: a
  // month or year point before it never runs, so it is not listed.
  int32_t from = INT32_MAX;
  // Schedules starting at 500 and 300 give 300. With no schedules, from stays INT32_MAX and so
  // cannot lie before end.
  for (const BRAWorkTime& work : view.bra.vec_time_work) from = std::min(from, work.t_from);
  rules->PreviewPoints(view.bra.id, from, end, view.bra.vec_time_work, view.bra.vec_time_exclude, &points);
  // Keeps the first kMaxPreviewPoints in the order PreviewPoints gave them.
  if (points.size() > kMaxPreviewPoints) points.resize(kMaxPreviewPoints);
  return points;
}

CDlgTabBraPoint::CDlgTabBraPoint() : CDlgBase(kFormId, nullptr), m_ListBraPoint(kListKey, 23, 18) {}

CDlgTabBraPoint::~CDlgTabBraPoint() { Discard(); }

void CDlgTabBraPoint::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kList, m_ListBraPoint); }

bool CDlgTabBraPoint::OnInitDialog() {
  InitLayout(g_rows, 1, g_controls, 1);
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) {
    subscribed_ = true;
    // Both subscriptions share one owner, so the single UnsubscribeAll in Discard drops both.
    void* owner = ListOwner(&m_ListBraPoint);
    pool->Subscribe(owner, &ApplyListCtrlInit, MdClassOf<ListCtrlInit>(), kListKey, 1, 0);
    pool->Subscribe(owner, &FillAutomationPointList, MdClassOf<VEC_BRAPoint>(), kListKey, 1, 0);
  }
  return true;
}

void CDlgTabBraPoint::Discard() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (CGuiDataPool* pool = CZELUser::GetDataPool()) pool->UnsubscribeAll(ListOwner(&m_ListBraPoint));
}

void CDlgTabBraPoint::SetView(const View_PopBRAutomation& view) {
  CGuiDataPool* pool = CZELUser::GetDataPool();
  if (pool == nullptr) return;
  // Computed before the batch opens, so only the move into the pool item happens inside it.
  // EndUpdate also runs when ModifyData gives null, so the batch is closed either way.
  std::vector<BRAPoint> points = PreviewRulePoints(view, base::LocalNow());
  const int32_t batch = pool->BeginUpdate();
  if (auto* item = static_cast<VEC_BRAPoint*>(pool->ModifyData(batch, MdClassOf<VEC_BRAPoint>(), kListKey, nullptr)))
    item->vec_point = std::move(points);
  pool->EndUpdate(batch);
}

void AddDlgTabBraPoint() {
  ui::UiForm form{kFormId, "", 584, 260, ui::UiFormKind::kChild};
  form.items = {{kList, ui::UiItemKind::kListView, "", {8, 8, 576, 252}, ui::WS_VISIBLE | ui::WS_TABSTOP}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(46, [] { return new CDlgTabBraPoint(); });
}
