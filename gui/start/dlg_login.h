#pragma once
// Logging into an existing finance set (dialog 9, form 132 "登录本地账务"):
// the set combo (the known sets), the user name and the masked password,
// "保存用户名，密码", 登录 and 注册. Opening it, and choosing another set,
// fills in the set's remembered login. A remembered login kept with its
// password shows an empty password edit with the hint "已保存"; 登录 with
// that edit untouched and the set and user name as filled in logs in by the
// remembered hash, which is kept afterwards only while the box "保存用户名，
// 密码" is checked. 登录 ends the dialog with OK once the
// user is in the set with a bill book open; each refusal shows its text and
// the dialog stays. Enter does nothing; Esc ends it with Cancel. 注册 hides
// it, runs the registration and then ends it with Cancel.

#include <string>

#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/combos/style_combo_box.h"
#include "gui/kit/dlg_base.h"
#include "ui/controls/ui_button.h"
#include "ui/controls/ui_edit.h"

struct RemberedUser;

class CDlgLogin : public CDlgBase {
 public:
  explicit CDlgLogin(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgLogin"; }
  int GetDlgId() const override { return 9; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;

 private:
  // The first remembered login of set `set`, or null.
  static const RemberedUser* RememberedLoginOf(const std::string& set);
  // Selects the login's set and fills in its user name, password hint and
  // check box.
  void ApplyRememberedLogin(const RemberedUser& login);
  void OnSetChosen();
  void Login();

  CStyleComboBox m_ComboFinace;
  ui::CUiEdit m_EditUser;
  ui::CUiEdit m_EditPassword;
  ui::CUiButton m_CheckRemember;
  CGdipButton m_BtnLogin;
  CGdipButton m_BtnRegister;

  // The remembered login whose hash 登录 may use; empty once the password
  // edit is typed into.
  std::string saved_set_;
  std::string saved_login_;
  std::string saved_hash_;
  bool filling_ = false;  // the dialog itself is changing the edits
};

// Catalogues form 132 and registers the class with the dialog factory.
void AddDlgLogin();
