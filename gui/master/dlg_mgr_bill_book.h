#pragma once
// The bill-book list page (dialog 12, form 135): a form above the list of
// bill books. Registered but never opened by the panel; its buttons do
// nothing (bill books are made in their own dialog).

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"

class CDlgMgrBillBook : public CDlgBase {
 public:
  explicit CDlgMgrBillBook(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgMgrBillBook"; }
  int GetDlgId() const override { return 12; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  CDataListCtrl m_ListBillBook;
};

// Catalogues form 135 and registers the class with the dialog factory.
void AddDlgMgrBillBook();
