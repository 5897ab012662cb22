#pragma once
// The first-use window (dialog 62, form 523 "Bax记账簿，第一次使用"), shown
// when no finance set exists: 创建用户 hides it and runs the registration;
// 体验Demo creates the demo set, enters it, remembers its login, adds the
// demo bills of the start data and asks for the function-navigation page; a
// demo set that cannot be entered is left closed and the login dialog
// follows. The tutorial link opens the start data's tutorial document.

#include <string>

#include "gui/controls/buttons/gdip_button.h"
#include "gui/controls/buttons/hyper_link.h"
#include "gui/kit/dlg_base.h"

// The demo set's password, a setting: "qrux" unless the start-up or a test
// sets another.
const std::string& DemoPassword();
void SetDemoPassword(const std::string& password);

class CDlgPopTryDemo : public CDlgBase {
 public:
  explicit CDlgPopTryDemo(ui::CUiWindow* parent);

  const char* GetDlgClassName() const override { return "CDlgPopTryDemo"; }
  int GetDlgId() const override { return 62; }

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code) override;

 private:
  void TryDemo();
  // Adds the start data's demo bills; each refusal shows its text.
  void AddDemoBills();
  void OpenTutorial();

  CGdipButton m_BtnRegister;
  CGdipButton m_BtnTryDemo;
  CHyperLink m_LinkTutorial;
};

// Catalogues form 523 and registers the class with the dialog factory.
void AddDlgPopTryDemo();
