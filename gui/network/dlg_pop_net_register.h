#pragma once
// The network registration prompt (dialog 60, form 522): the user name, the
// password twice (masked) and 自动登录. 注册 ends with OK and fills the
// result block when both passwords agree and each text fits whole in the
// 31 bytes the registration request carries, else it says so and stays;
// 登录已有网络账户 hides the prompt, runs the context's login prompt and
// then ends with Cancel.

#include <cstdint>

#include "gui/kit/dlg_base.h"
#include "gui/network/net_account_prompt.h"

// What the registration prompt collected; the password is in clear, so the
// reader clears its copy after use (net_secret.h).
struct NetRegisterInfo {
  char login[32] = {};
  char password[32] = {};
  bool auto_login = false;
};

class CDlgPopNetRegister : public CDlgBase {
 public:
  // `context` may be null (then 登录已有网络账户 only cancels).
  CDlgPopNetRegister(CNetAccountPrompt* context, ui::CUiWindow* parent);
  // Clears the result block.
  ~CDlgPopNetRegister() override;

  const char* GetDlgClassName() const override { return "CDlgPopNetRegister"; }
  int GetDlgId() const override { return 60; }

  // The values read when the prompt ended with OK (all empty otherwise).
  const NetRegisterInfo& GetRegisterInfo() const { return info_; }

 protected:
  // The edits take what the dialog reads.
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;

 private:
  CNetAccountPrompt* context_;
  NetRegisterInfo info_;
};

// Catalogues form 522 and registers the class (without a context).
void AddDlgPopNetRegister();
