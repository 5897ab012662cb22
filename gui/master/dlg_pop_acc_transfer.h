#pragma once
// The transfer between two accounts (dialog 58, form 520 "转账/存取"): the
// source and target accounts, the amount, the time in whole hours and a
// comment. 执行转账 and Enter transfer; a transfer the form or the user
// object refuses shows why and the dialog stays open, a done one closes it
// as Cancel does. Both account lists follow the pool's account list while the
// dialog is open.

#include "gui/kit/dlg_base.h"
#include "md/accounting_dto.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_edit.h"

class CDlgPopAccTransfer : public CDlgBase {
 public:
  explicit CDlgPopAccTransfer(ui::CUiWindow* parent);
  ~CDlgPopAccTransfer() override;

  const char* GetDlgClassName() const override { return "CDlgPopAccTransfer"; }
  int GetDlgId() const override { return 58; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;
  void OnDestroy() override;

 private:
  // The transfer request as the form gives it; false, after a box that
  // says what to change, for the same account on both sides or an amount
  // that is no amount above 0.
  bool ReadForm(AccTransInfo* request);
  void Transfer();
  void UnsubscribeLists();

  ui::CUiComboBox m_ComboFrom;
  ui::CUiComboBox m_ComboTo;
  ui::CUiEdit m_EditMoney;
  ui::CUiDateTime m_Time;
  ui::CUiEdit m_EditComment;
};

// Catalogues form 520 and registers the class with the dialog factory.
void AddDlgPopAccTransfer();
