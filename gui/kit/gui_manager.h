#pragma once
// The window side's manager that the system object hands out
// (CZELSystem::get_gui_mgr): it keeps the one statistics pop-up.

class CDlgBase;

class CGuiManager {
 public:
  // The statistics pop-up (dialog 32): made on the first call, hidden and
  // without a parent, and never freed. User-interface thread.
  CDlgBase* GetStatPopupDlg();
};

// The process's manager, registered with the system object at start-up.
CGuiManager* GetGuiManager();
