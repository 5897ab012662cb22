#pragma once
// The navigation bar of the main frame: a docking bar titled "DockPageBar",
// 230 x 260 by default, that may dock on every side, docks on the left and
// hosts the navigation panel (dialog 53) filling its client area. Its size
// is not saved.

#include <memory>

#include "gui/kit/dlg_base.h"
#include "ui/layout/ui_dock_bar.h"

namespace ui {
class CUiFrame;
}

class CNavDockBar : public ui::CUiDockBar {
 public:
  CNavDockBar();
  ~CNavDockBar() override;

  // Makes the bar in `frame` with control `id`, docks it on the left and
  // makes the panel; false when the bar's window fails.
  bool CreateNavBar(ui::CUiFrame* frame, int id);
  CDlgBase* GetPanel() const { return panel_.get(); }

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<CDlgBase> panel_;
};
