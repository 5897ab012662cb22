#pragma once
// The client window of the main frame: it shows the start page until the
// first page group exists, and listens to "VEC_PanelGroup", from which the
// page factory builds the page groups. Each resize marks the item changed
// in one pool batch, so the groups are laid out again for the new size.
//
// States: built -> live (CreateView: subscribed, start page made) ->
// destroyed (unsubscribed, start page freed).

#include <memory>

#include "gui/kit/dlg_base.h"
#include "ui/ui_window.h"

class CGuiDataPool;
struct GuiDataListener;
struct MdClassDef;

// The listener of "VEC_PanelGroup" (owner: the view).
using PanelGroupDisplayFn = void (*)(GuiDataListener* listener, const MdClassDef* type, void* data);

// Replaces the view's listener for views created afterwards; null restores
// the default, which hides the start page once the item holds a group.
void SetPanelGroupDisplayFunction(PanelGroupDisplayFn fn);

class CChildView : public ui::CUiWindow {
 public:
  // The view's control id.
  static constexpr int kViewId = 59648;

  // Publishes its changes into `pool` (not owned; may be null).
  explicit CChildView(CGuiDataPool* pool);
  ~CChildView() override;

  // Makes the view inside `parent`, subscribes to "VEC_PanelGroup" (the
  // dispatcher fills it) and makes the start page (dialog 56).
  bool CreateView(ui::CUiWindow* parent);
  // Shows or hides the start page and remembers the choice for resizes.
  void ShowFacePage(bool show);
  bool IsFacePageShown() const { return show_face_; }
  CDlgBase* GetFacePage() const { return face_.get(); }

 protected:
  void OnSize(int cx, int cy) override;
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnDestroy() override;

 private:
  void PlaceFacePage();

  CGuiDataPool* pool_;
  std::unique_ptr<CDlgBase> face_;
  bool show_face_ = false;
};
