/*
 * Creates the bar's window first and the hosted panel inside it afterwards, then takes the two
 * apart in the opposite order when the window is destroyed.
 */
#include "gui/shell/nav_dock_bar.h"

#include "gui/kit/dialog_factory.h"
#include "ui/layout/ui_frame.h"

namespace {

constexpr char kNavBarTitle[] = "DockPageBar";
constexpr int kNavBarWidth = 230;
constexpr int kNavBarHeight = 260;
constexpr int kNavPanelId = 53;

}  // namespace

CNavDockBar::CNavDockBar() = default;

CNavDockBar::~CNavDockBar() = default;

bool CNavDockBar::CreateNavBar(ui::CUiFrame* frame, int id) {
  if (!CreateBar(frame, kNavBarTitle, kNavBarWidth, kNavBarHeight, id)) return false;
  EnableDocking(ui::CBRS_ALIGN_ANY);
  panel_.reset(CreateDialogById(kNavPanelId, this));
  if (panel_->IsWindow()) panel_->ShowWindow(ui::SW_SHOW);
  SetChild(panel_.get());
  DockAt(ui::CBRS_ALIGN_LEFT);
  return true;
}

void CNavDockBar::OnDestroy() {
  // The bar must drop its child pointer before the panel is freed, or it would be left dangling.
  SetChild(nullptr);
  panel_.reset();
  CUiDockBar::OnDestroy();
}
