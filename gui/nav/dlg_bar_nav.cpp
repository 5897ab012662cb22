/*
 * Hosts the accounting navigation panel inside a placeholder static and keeps it at the static's
 * size. OnInitDialog creates and places the panel, and every later OnSize places it again through
 * PlaceAccounting.
 */
#include "gui/nav/dlg_bar_nav.h"

#include "gui/kit/dialog_factory.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kFormId = 515;
constexpr int kHolder = 1261, kNavAccountingButton = 1262, kNavManageButton = 1263;

}  // namespace

CDlgBarNav::CDlgBarNav(ui::CUiWindow* parent) : CDlgBase(kFormId, parent) {}

CDlgBarNav::~CDlgBarNav() = default;

void CDlgBarNav::DoDataExchange(ui::CUiDdx& dx) { dx.Bind(kHolder, m_Holder); }

bool CDlgBarNav::OnInitDialog() {
  CDlgBase::OnInitDialog();
  static LayoutRow rows[] = {{0, 0, 100}, {1, 100, 0}, {2, 100, 0}};
  static LayoutControl controls[] = {
      {0, kHolder, 0, 100}, {1, kNavAccountingButton, 0, 100}, {2, kNavManageButton, 0, 100}};
  InitLayout(rows, 3, controls, 3);
  accounting_ = std::make_unique<CDlgNavAccounting>();
  if (accounting_->Create(&m_Holder)) {
    PlaceAccounting();
    accounting_->ShowWindow(ui::SW_SHOW);
  }
  return true;
}

void CDlgBarNav::OnSize(int cx, int cy) {
  CDlgBase::OnSize(cx, cy);
  // Placed after the base class has handled the new size, since the panel takes its measure from
  // the holder.
  PlaceAccounting();
}

void CDlgBarNav::PlaceAccounting() {
  // A resize can come before OnInitDialog has made the panel, and a failed Create leaves an object
  // without a window; both are skipped.
  if (accounting_ == nullptr || !accounting_->IsWindow() || !m_Holder.IsWindow()) return;
  accounting_->MoveWindow(m_Holder.GetClientRect());
}

void AddDlgBarNav() {
  ui::UiForm form{kFormId, "", 200, 400, ui::UiFormKind::kChild};
  // The two buttons start with no height (top and bottom both 400) and without WS_VISIBLE.
  form.items = {
      {kHolder, ui::UiItemKind::kStatic, "", {0, 0, 200, 400}, ui::WS_VISIBLE},
      {kNavAccountingButton, ui::UiItemKind::kButton, "nav accounting", {0, 400, 200, 400}, 0},
      {kNavManageButton, ui::UiItemKind::kButton, "nav manage", {0, 400, 200, 400}, 0},
  };
  ui::UiFormCatalog::Add(form);
  RegisterDialogFactory(53, [] { return new CDlgBarNav(); });
}
