#pragma once
// The pop-up that would add a reminder (dialog 22, form 159): subject, tag,
// time and a confirmed check. Nothing stores a reminder yet; OK (保存) and
// Cancel do nothing, so Enter and Esc never close it.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"

class CDlgPopAddAlerts : public CDlgBase {
 public:
  explicit CDlgPopAddAlerts(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopAddAlerts"; }
  int GetDlgId() const override { return 22; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  ui::CUiEdit m_EditSubject;
  ui::CUiDateTime m_DateTime;
  ui::CUiComboBox m_ComboTag;
  ui::CUiButton m_CheckConfirmed;
};

// Catalogues form 159 and registers the class with the dialog factory.
void AddDlgPopAddAlerts();
