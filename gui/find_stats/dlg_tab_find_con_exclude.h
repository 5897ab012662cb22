#pragma once
// The find's third tab (dialog 50, form 513): the conditions that exclude a
// record from the results.

#include "gui/find_stats/dlg_tab_find_con.h"

class CDlgTabFindConExclude : public CDlgTabFindCon {
 public:
  CDlgTabFindConExclude();

  const char* GetDlgClassName() const override { return "CDlgTabFindConExclude"; }
  int GetDlgId() const override { return 50; }
};

// Catalogues form 513 and registers the class with the dialog factory.
void AddDlgTabFindConExclude();
