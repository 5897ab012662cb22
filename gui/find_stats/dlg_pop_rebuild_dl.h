#pragma once
// The statistic-index rebuild window (dialog 31, form 505), opened from the
// tip's link 重构: it lists the five statistic indexes, all checked. 重构
// starts nothing yet and keeps the window open; Escape or the close box
// closes it.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"

class CDlgPopRebuildDL : public CDlgBase {
 public:
  explicit CDlgPopRebuildDL(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopRebuildDL"; }
  int GetDlgId() const override { return 31; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  // 重构 (and Enter) does nothing.
  void OnOK() override {}

 private:
  CDataListCtrl m_ListDL;
};

// Catalogues form 505 and registers the class with the dialog factory.
void AddDlgPopRebuildDL();
