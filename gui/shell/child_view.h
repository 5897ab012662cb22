#pragma once
// The client window of the main frame: it shows the start page until the
// first page group exists, and listens to "VEC_PanelGroup", from which the
// page factory builds the page groups, and to the record lists, which the
// open record tabs follow (panel_record_tabs.h). Each resize marks the item
// changed in one pool batch, so the groups are laid out again for the new
// size.
//
// States: built -> live (CreateView: subscribed, start page made) ->
// destroyed (unsubscribed, start page freed).

#include <memory>
#include <vector>

#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/pages/panel_groups.h"
#include "ui/windows/ui_window.h"

class CGuiDataPool;
struct GuiDataListener;
struct MdClassDef;

// The listener of "VEC_PanelGroup" (owner: the view).
using PanelGroupDisplayFn = void (*)(GuiDataListener* listener, const MdClassDef* type, void* data);

// Replaces the view's listener for views created afterwards; null restores
// the default, which hides the start page once the item holds a group.
void SetPanelGroupDisplayFunction(PanelGroupDisplayFn fn);

// The listener's owner is the view as IPanelView.
class CChildView : public ui::CUiWindow, public IPanelView {
 public:
  // The view's control id.
  static constexpr int kViewId = 59648;

  // Publishes its changes into `pool` (not owned; may be null).
  explicit CChildView(CGuiDataPool* pool);
  ~CChildView() override;

  // Makes the view inside `parent`, subscribes to "VEC_PanelGroup" (the
  // dispatcher fills it) and to the record lists, and makes the start page
  // (dialog 56).
  bool CreateView(ui::CUiWindow* parent);
  // Shows or hides the start page and remembers the choice for resizes.
  void ShowFacePage(bool show) override;
  ui::CUiWindow* PanelParent() override { return this; }
  void KeepPanelWindow(ui::CUiWindow* window) override;
  void DropPanelWindowsExcept(const std::vector<ui::CUiWindow*>& in_use) override;
  bool IsFacePageShown() const { return show_face_; }
  CDlgBase* GetFacePage() const { return face_.get(); }

 protected:
  void OnSize(int cx, int cy) override;
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnDestroy() override;

 private:
  void PlaceFacePage();
  // Frees the strips and pages, the last made first (pages before strips).
  void FreePanelWindows();

  CGuiDataPool* pool_;
  std::unique_ptr<CDlgBase> face_;
  std::vector<std::unique_ptr<ui::CUiWindow>> panel_windows_;  // strips and pages, in making order
  bool show_face_ = false;
};
