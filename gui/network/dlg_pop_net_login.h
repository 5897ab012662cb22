#pragma once
// The network login prompt (dialog 61, form 521): the network name, the
// password (masked) and 保存用户名，密码. 登录 ends with OK and fills the
// result block, each text whole (one longer than 62 bytes is refused with a
// word and the prompt stays); 注册网络账户 hides the prompt, runs the
// context's registration prompt and then ends with Cancel.

#include <cstdint>

#include "gui/kit/dlg_base.h"
#include "gui/network/net_account_prompt.h"

// What the login prompt collected; the password is in clear, so the reader
// clears its copy after use (net_secret.h).
struct NetLoginInfo {
  char login[64] = {};
  char password[64] = {};
  bool save = false;
};

class CDlgPopNetLogin : public CDlgBase {
 public:
  // `context` may be null (then 注册网络账户 only cancels).
  CDlgPopNetLogin(CNetAccountPrompt* context, ui::CUiWindow* parent);
  // Clears the result block.
  ~CDlgPopNetLogin() override;

  const char* GetDlgClassName() const override { return "CDlgPopNetLogin"; }
  int GetDlgId() const override { return 61; }

  // The values read when the prompt ended with OK (all empty otherwise).
  const NetLoginInfo& GetLoginInfo() const { return info_; }

 protected:
  // The edits take what the dialog reads.
  bool OnInitDialog() override;
  void OnOK() override;
  bool OnCommand(int id, int code) override;

 private:
  CNetAccountPrompt* context_;
  NetLoginInfo info_;
};

// Catalogues form 521 and registers the class (without a context).
void AddDlgPopNetLogin();
