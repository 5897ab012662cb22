#pragma once
// The diary page (dialog 6, form 156): the list of diary entries. Nothing
// fills the list yet. OK and Cancel do nothing, so Enter and Esc never
// close the page.

#include "gui/kit/dlg_base.h"
#include "ui/lists/ui_list_view.h"

class CDlgDiary : public CDlgBase {
 public:
  explicit CDlgDiary(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgDiary"; }
  int GetDlgId() const override { return 6; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  ui::CUiListView m_ListDiary;
};

// Catalogues form 156 and registers the class with the dialog factory.
void AddDlgDiary();
