#pragma once
// The find's second tab (dialog 51, form 512): the conditions that found
// records must meet.

#include "gui/find_stats/dlg_tab_find_con.h"

class CDlgTabFindConInclude : public CDlgTabFindCon {
 public:
  CDlgTabFindConInclude();

  const char* GetDlgClassName() const override { return "CDlgTabFindConInclude"; }
  int GetDlgId() const override { return 51; }
};

// Catalogues form 512 and registers the class with the dialog factory.
void AddDlgTabFindConInclude();
