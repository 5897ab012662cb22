#pragma once
// A dialog built from a catalogued form. It has no widget before DoModal or
// Create. DoModal runs its own loop with the parent disabled; hiding a
// running modal dialog keeps the loop until EndDialog. Enter calls OnOK
// (a multi-line edit keeps it as a new line), Esc and the close box call
// OnCancel; the innermost dialog with the focus gets them.
//
// States: built -> running (DoModal, until EndDialog; the loop returns and
// the widget goes) or live (Create, until DestroyWindow).

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/dialogs/ui_ddx.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_window.h"

namespace ui {

class CUiDialog : public CUiWindow {
 public:
  CUiDialog(int form_id, CUiWindow* parent);
  ~CUiDialog() override;

  // Runs the dialog modally through the modal hook and answers the code given
  // to EndDialog (-1 when the form is unknown). From another thread it runs
  // on the user-interface thread and waits.
  int DoModal();
  // Makes a modeless dialog, or a child page when the form is a child form.
  bool Create(CUiWindow* parent = nullptr);
  // Ends a modal dialog's loop with `code`; hides a modeless one.
  void EndDialog(int code);
  // Centres on the parent window, or the screen without one.
  void CenterWindow();
  // Keeps the user from making a live dialog's client area smaller than
  // `cx` x `cy`; one that is smaller grows to it.
  void SetMinTrackSize(int cx, int cy);
  // Moves values between controls and members; false when a check failed.
  bool UpdateData(bool save);

  int GetFormId() const { return form_id_; }
  // The window made for item `index` of the form, unnamed items (id -1)
  // included; null past the end or before the dialog is built.
  CUiWindow* GetItemWindow(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  // True between the start of a modal loop and its EndDialog.
  bool IsRunningModal() const { return loop_ != nullptr && !ended_; }

  // For modal hooks: builds the widget, runs OnInitDialog, queues `started`
  // into the loop (skipped when the dialog ended at once) and runs the loop.
  int RunModalLoop(const std::function<void()>& started);

 protected:
  virtual bool OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CUiDdx&) {}
  bool OnCommand(int id, int code) override;
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

 private:
  friend class CUiDdx;
  bool Build(CUiWindow* parent, bool child);
  void BuildItems(const UiForm& form);
  bool OnDialogKey(int vk);

  int form_id_;
  CUiWindow* owner_;
  std::map<int, CUiWindow*> bound_;
  std::vector<std::unique_ptr<CUiWindow>> plain_items_;
  std::vector<CUiWindow*> items_;  // one per form item, in form order
  void* loop_ = nullptr;           // the running modal loop
  bool ended_ = false;
  bool holding_timers_ = false;
  int result_ = IDCANCEL;
};

}  // namespace ui
