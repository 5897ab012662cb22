#pragma once
// The company information form (dialog 14, form 140): fields, a recent-log
// list and a 修改 button, none of which does anything yet. Nothing opens it.

#include "gui/kit/dlg_base.h"

class CDlgMgrCompany : public CDlgBase {
 public:
  explicit CDlgMgrCompany(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrCompany"; }
  int GetDlgId() const override { return 14; }

 protected:
  bool OnCommand(int id, int code) override;
  void OnOK() override {}
  void OnCancel() override {}
};

// Catalogues form 140 and registers the class with the dialog factory.
void AddDlgMgrCompany();
