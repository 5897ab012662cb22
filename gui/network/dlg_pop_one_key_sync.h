#pragma once
// The one-key-sync progress window (dialog 59, form 184), modeless: a
// looping bar (timer 0, one step a second over 0 to 9) and the two lines of
// the latest progress message of the pool item "View_OneKeySync". Enter and
// Esc do nothing: a message with b_destroy_wnd (or the owner) closes it.
//
// The pool calls its listener on the thread that ends the batch (the sync's
// worker): OnViewChanged copies the record and continues on the
// user-interface thread, where OnSyncProgress runs. The owner keeps the
// object; the window goes with DestroyWindow.

#include <memory>

#include "gui/kit/dlg_base.h"
#include "gui/zel_gui_dis_func/lists/view_change_sink.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_progress.h"

class CDlgPopOneKeySync : public CDlgBase, public IViewChangeSink {
 public:
  static constexpr uintptr_t kLoopTimer = 0;
  static constexpr int kLoopMs = 1000;

  explicit CDlgPopOneKeySync(ui::CUiWindow* parent);
  ~CDlgPopOneKeySync() override;

  const char* GetDlgClassName() const override { return "CDlgPopOneKeySync"; }
  int GetDlgId() const override { return 59; }

  // Shows the message's two lines; destroys the window when it says so.
  // User-interface thread.
  void OnSyncProgress(const View_OneKeySync& view);
  // IViewChangeSink, on any thread.
  void OnViewChanged(const void* data) override;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnTimer(uintptr_t id) override;
  void OnDestroy() override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  void Unsubscribe();

  ui::CUiProgress m_Progress;
  int ticks_ = 0;
  // Read by the posted work: false once the window is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(false);
};

// Catalogues form 184 and registers the class.
void AddDlgPopOneKeySync();
