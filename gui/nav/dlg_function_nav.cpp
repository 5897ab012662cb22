/*
 * Shows a navigation page in a render window that redraws from pool data. OnInitDialog subscribes
 * the window, and StopListening removes it again, from OnDestroy or else from the destructor. The
 * pool pointer doubles as the sign that a subscription may still exist.
 */
#include "gui/nav/dlg_function_nav.h"

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/nav/render_page_actions.h"
#include "gui/zel_gui_dis_func/pages/render_page_display.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 517;
constexpr int kPage = 1261;

}  // namespace

CDlgFunctionNav::CDlgFunctionNav(ui::CUiWindow* parent)
    : CDlgBase(kFormId, parent), m_Page(g_GuiResourcesPtr->images, &act_rs_func_navigate) {}

// A page freed without DestroyWindow never ran OnDestroy.
CDlgFunctionNav::~CDlgFunctionNav() { StopListening(); }

void CDlgFunctionNav::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kPage, m_Page); }

bool CDlgFunctionNav::OnInitDialog() {
  static LayoutRow rows[] = {{1, 0, 100}};
  static LayoutControl controls[] = {{0, kPage, 0, 100}};
  InitLayout(rows, 1, controls, 1);
  pool_ = CZELUser::GetDataPool();
  SubscribeFunctionNavPage(pool_, &m_Page);
  return true;
}

// Commands from the render window count as handled and go no further; the rest go to the base
// class.
bool CDlgFunctionNav::OnCommand(int id, int code) { return id == kPage || CDlgBase::OnCommand(id, code); }

void CDlgFunctionNav::OnDestroy() {
  // The window leaves the pool before the base class handles the destruction.
  StopListening();
  CDlgBase::OnDestroy();
}

void CDlgFunctionNav::StopListening() {
  if (pool_ != nullptr) pool_->UnsubscribeAll(&m_Page);
  // Cleared so that the destructor's call after OnDestroy does nothing.
  pool_ = nullptr;
}

void AddDlgFunctionNav() {
  ui::UiForm form{kFormId, "", 600, 440, ui::UiFormKind::kChild};
  form.items = {{kPage, ui::UiItemKind::kStatic, "", {0, 0, 600, 440}, ui::WS_VISIBLE | ui::SS_NOTIFY}};
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(55, [] { return new CDlgFunctionNav(); });
}
