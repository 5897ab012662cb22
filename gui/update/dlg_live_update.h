#pragma once
// The live-update window (dialog 8, form 168): an empty frame with OK and
// Cancel, which close it as a plain dialog would. The shell makes it
// modeless on request of the system object.

#include "gui/kit/dlg_base.h"

class CDlgLiveUpdate : public CDlgBase {
 public:
  explicit CDlgLiveUpdate(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgLiveUpdate"; }
  int GetDlgId() const override { return 8; }
};

// Catalogues form 168 and registers the class.
void AddDlgLiveUpdate();
