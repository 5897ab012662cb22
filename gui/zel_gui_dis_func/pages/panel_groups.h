#pragma once
// The page groups of the client view: each group of "VEC_PanelGroup" is a
// tab strip whose tabs own one page each; the hot group's strip and the
// page of its hot tab show, everything else is hidden. Strips and pages
// are made the first time their group or tab appears; strips live as long
// as the view, a page as long as a tab holds it (a record's tab that
// closes, or whose page is made anew, lets its page go: see
// panel_record_tabs.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool_key.h"

class CDlgBase;
class CSkinTabCtrl;
struct PanelTab;

namespace ui {
class CUiWindow;
}

// The view that hosts the groups, as the listener's owner: subscribe with
// static_cast<IPanelView*>(view).
class IPanelView {
 public:
  virtual ui::CUiWindow* PanelParent() = 0;
  virtual void ShowFacePage(bool show) = 0;
  // The view owns `window` (a strip or a page) from now on and frees the
  // windows it keeps in the opposite order.
  virtual void KeepPanelWindow(ui::CUiWindow* window) = 0;
  // Frees every window it keeps that `in_use` does not hold, the newest
  // first (see DropWindowsExcept).
  virtual void DropPanelWindowsExcept(const std::vector<ui::CUiWindow*>& in_use) = 0;

 protected:
  ~IPanelView() = default;
};

// What a view's DropPanelWindowsExcept does with the windows it keeps.
void DropWindowsExcept(std::vector<std::unique_ptr<ui::CUiWindow>>* kept, const std::vector<ui::CUiWindow*>& in_use);

// The listener of "VEC_PanelGroup" (owner: an IPanelView).
void ShowPanelGroups(GuiDataListener* listener, const MdClassDef* type, void* data);

// The page of `tab` under `strip`, made by the class registered for its
// kind: null for a kind without a page or a single-entity tab whose record
// is gone. The caller owns the page.
CDlgBase* MakePanelPage(const PanelTab& tab, ui::CUiWindow* strip);

// The strips' selection callback: the hot group's hot_tab becomes the tab
// the strip selected, in one pool batch.
void OnPanelTabChanged(CSkinTabCtrl* tab);

// The strip's height above its pages.
constexpr int kPanelTabHeight = 30;
