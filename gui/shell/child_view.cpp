/*
 * Hosts the panel windows and a start page in one client area, driven by a data pool. CreateView
 * makes the window, subscribes it to the page-group item and the record lists, then makes the
 * start page. From then on the registered display function reacts to the item and calls back
 * through IPanelView. Without a pool only the start page works.
 */
#include "gui/shell/child_view.h"

#include "biz_fa_src/pool/gui_data_pool.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/pages/panel_record_tabs.h"
#include "md/accounting_gui.h"
#include "ui/drawing/ui_dc.h"

namespace {

constexpr char kPanelGroupItem[] = "VEC_PanelGroup";
constexpr int kFacePageId = 56;

// Only ever hides: a null item or an empty group list leaves the start page as it was.
void HideFaceWhenGroupsExist(GuiDataListener* listener, const MdClassDef* /*type*/, void* data) {
  const auto* groups = static_cast<const VEC_PanelGroup*>(data);
  auto* view = static_cast<IPanelView*>(listener->owner);
  if (groups != nullptr && !groups->vec_pane_group.empty()) view->ShowFacePage(false);
}

PanelGroupDisplayFn g_panel_group_fn = nullptr;

}  // namespace

void SetPanelGroupDisplayFunction(PanelGroupDisplayFn fn) { g_panel_group_fn = fn; }

CChildView::CChildView(CGuiDataPool* pool) : pool_(pool) {}

CChildView::~CChildView() {
  // The pool knows the view by its IPanelView address, which may differ from the CChildView
  // address, so subscribing and unsubscribing both use this cast.
  if (pool_ != nullptr) pool_->UnsubscribeAll(static_cast<IPanelView*>(this));
  FreePanelWindows();
}

bool CChildView::CreateView(ui::CUiWindow* parent) {
  if (!Create(parent, kViewId, "", ui::UiRect{}, ui::WS_VISIBLE)) return false;
  SetCursor(ui::IDC_ARROW);
  if (pool_ != nullptr) {
    // Chosen once here, so a function set later does not reach this view.
    PanelGroupDisplayFn fn = g_panel_group_fn != nullptr ? g_panel_group_fn : HideFaceWhenGroupsExist;
    pool_->Subscribe(static_cast<IPanelView*>(this), fn, MdClassOf<VEC_PanelGroup>(), kPanelGroupItem, 1, 0);
    SubscribeRecordTabs(pool_, static_cast<IPanelView*>(this));
  }
  face_.reset(CreateDialogById(kFacePageId, this));
  show_face_ = true;
  PlaceFacePage();
  return true;
}

void CChildView::ShowFacePage(bool show) {
  show_face_ = show;
  if (face_ != nullptr && face_->IsWindow()) face_->ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
}

// Takes ownership: the same window passed twice would be deleted twice.
void CChildView::KeepPanelWindow(ui::CUiWindow* window) { panel_windows_.emplace_back(window); }

void CChildView::DropPanelWindowsExcept(const std::vector<ui::CUiWindow*>& in_use) {
  DropWindowsExcept(&panel_windows_, in_use);
}

void CChildView::OnSize(int /*cx*/, int /*cy*/) {
  if (pool_ != nullptr) {
    const int32_t batch = pool_->BeginUpdate();
    pool_->ModifyData(batch, MdClassOf<VEC_PanelGroup>(), kPanelGroupItem, nullptr);
    pool_->EndUpdate(batch);
  }
  PlaceFacePage();
}

void CChildView::PlaceFacePage() {
  if (face_ == nullptr || !face_->IsWindow()) return;
  face_->MoveWindow(GetClientRect());
  face_->ShowWindow(show_face_ ? ui::SW_SHOW : ui::SW_HIDE);
}

bool CChildView::OnEraseBkgnd(ui::CUiDC& dc) {
  // Only the brushes may be null; g_GuiResourcesPtr itself must be set before the first paint.
  dc.FillRect(GetClientRect(), g_GuiResourcesPtr->brushes != nullptr
                                   ? g_GuiResourcesPtr->brushes->GetBrush(kDlgBackground)
                                   : CBrushCache::Instance().GetBrush(kDlgBackground));
  return true;
}

void CChildView::OnDestroy() {
  if (pool_ != nullptr) pool_->UnsubscribeAll(static_cast<IPanelView*>(this));
  face_.reset();
  FreePanelWindows();
}

// Popping from the back fixes the order, which clear() would leave unspecified. A second call
// finds the vector empty.
void CChildView::FreePanelWindows() {
  while (!panel_windows_.empty()) panel_windows_.pop_back();
}
