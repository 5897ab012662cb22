#pragma once
// The reminders page (dialog 2, form 154): the history of reminders, with a
// combo that would filter them. Nothing fills the list yet; OK and Cancel
// (hidden buttons) behave as the framework's.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/lists/ui_list_view.h"

class CDlgAlerts : public CDlgBase {
 public:
  explicit CDlgAlerts(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgAlerts"; }
  int GetDlgId() const override { return 2; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;

 private:
  ui::CUiListView m_ListAlerts;
  ui::CUiComboBox m_ComboFilter;
};

// Catalogues form 154 and registers the class with the dialog factory.
void AddDlgAlerts();
