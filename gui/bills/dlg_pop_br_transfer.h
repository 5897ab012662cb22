#pragma once
// The batch change of bill records (dialog 48, form 510): the new values of
// a record's fields, a check per field to change, the records concerned and
// 执行变更. Nothing changes records yet: 执行变更 and OK (Enter) do
// nothing; Cancel closes the dialog. Nothing in the program opens it yet.

#include "gui/kit/dlg_base.h"

class CDlgPopBRTransfer : public CDlgBase {
 public:
  explicit CDlgPopBRTransfer(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopBRTransfer"; }
  int GetDlgId() const override { return 48; }

 protected:
  void OnOK() override {}
};

// Catalogues form 510 and registers the class with the dialog factory.
void AddDlgPopBRTransfer();
