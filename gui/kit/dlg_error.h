#pragma once
// The error page (dialog 7, form 169): an empty dialog with OK and Cancel,
// both closing it. Nothing in the program opens it yet.

#include "gui/kit/dlg_base.h"

class CDlgError : public CDlgBase {
 public:
  explicit CDlgError(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgError"; }
  int GetDlgId() const override { return 7; }
};

// Catalogues form 169 and registers the class with the dialog factory.
void AddDlgError();
