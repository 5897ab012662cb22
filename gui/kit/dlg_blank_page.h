#pragma once
// The stand-in of a dialog whose class is not registered: a CDlgBase with
// the dialog's id and class name on the dialog's form, showing nothing.

#include "gui/kit/dlg_base.h"

class CDlgBlankPage final : public CDlgBase {
 public:
  // Dialog `dlg_id` on its form from dlg_ids.h (form 0 for an unknown id).
  explicit CDlgBlankPage(int dlg_id);

  const char* GetDlgClassName() const override;
  int GetDlgId() const override { return dlg_id_; }

  // The form of dialog `dlg_id`, 0 for an unknown id.
  static int FormOf(int dlg_id);

 private:
  int dlg_id_;
};
