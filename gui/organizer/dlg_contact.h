#pragma once
// The contacts page (dialog 4, form 155): the list of every contact.
// Nothing fills the list yet; OK and Cancel behave as the framework's.

#include "gui/kit/dlg_base.h"
#include "ui/lists/ui_list_view.h"

class CDlgContact : public CDlgBase {
 public:
  explicit CDlgContact(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgContact"; }
  int GetDlgId() const override { return 4; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;

 private:
  ui::CUiListView m_ListContact;
};

// Catalogues form 155 and registers the class with the dialog factory.
void AddDlgContact();
