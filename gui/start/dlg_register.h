#pragma once
// Creating a finance set with its first user (dialog 34, form 130 "注册新的
// 账务"): the set name (the known sets as suggestions), the user's name, the
// user name to log in with, the password twice. 创建 (and Enter) checks the
// form, creates the set, logs the user in with its first bill book open,
// remembers the login and ends the dialog with OK; a refused check or
// creation shows its text and the dialog stays. A set whose bill book does
// not open is left closed and the login dialog follows, as after
// "从已有账户登录", which hides this dialog, runs the login and then ends
// this one with Cancel.

#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_combo_box.h"
#include "ui/controls/ui_edit.h"

class CDlgRegister : public CDlgBase {
 public:
  explicit CDlgRegister(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgRegister"; }
  int GetDlgId() const override { return 34; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;

 private:
  // The first message the form fails with, or null when it passes.
  const char* CheckForm() const;
  void Create();

  ui::CUiComboBox m_ComboFinace;
  ui::CUiEdit m_EditName;
  ui::CUiEdit m_EditUser;
  ui::CUiEdit m_EditPassword;
  ui::CUiEdit m_EditConfirm;
};

// Catalogues form 130 and registers the class with the dialog factory.
void AddDlgRegister();
