#pragma once
// The find's first tab (dialog 49, form 511): the record types to search,
// one checked row per selected type. Its list follows width changes only.

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dlg_base.h"

struct View_ComplexFind;

class CDlgTabFindType : public CDlgBase {
 public:
  CDlgTabFindType();
  ~CDlgTabFindType() override;

  const char* GetDlgClassName() const override { return "CDlgTabFindType"; }
  int GetDlgId() const override { return 49; }

  // Shows the types of `view`: a row per type, added where the list has
  // none and never removed; each row's text and check follow its type.
  void SetView(const View_ComplexFind& view);

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnDestroy() override;
  // Enter and Esc act on the find, not on the page.
  void OnOK() override;
  void OnCancel() override;

 private:
  CDataListCtrl m_ListType;
};

// Catalogues form 511 and registers the class with the dialog factory.
void AddDlgTabFindType();
