#pragma once
// The bills of one range (dialog 52, form 514): a modal list of the bills a
// request selects, as the quick statistics page's drill-down asks for them.
// The list leaves the pool when the window goes.

#include <string>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"
#include "md/accounting_dto.h"

class CDlgPopBRList : public CDlgBase {
 public:
  // The caption becomes `title` unless it is empty; `request` is copied and
  // selects the listed bills (its max_cnt gives way to the list's limit).
  CDlgPopBRList(const std::string& title, const BRRequestFilter& request, ui::CUiWindow* parent);
  ~CDlgPopBRList() override;

  const char* GetDlgClassName() const override { return "CDlgPopBRList"; }
  int GetDlgId() const override { return 52; }

  CDataListCtrl& List() { return m_ListBillRecord; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;
  bool OnNotify(int id, ui::UiNotify& notify) override;
  void OnDestroy() override;

 private:
  void LeavePool();

  std::string title_;
  BRRequestFilter request_;
  CDataListCtrl m_ListBillRecord;
};

// Catalogues form 514 and registers the class with the dialog factory.
void AddDlgPopBRList();
