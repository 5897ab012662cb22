#pragma once
// What the two network-account dialogs receive as their context: each one
// switches to the other through it (the login dialog's 注册网络账户 runs the
// registration prompt, the registration dialog's 登录已有网络账户 the login
// prompt), inside its own modal dialog, hidden meanwhile.

#include <cstdint>

class CNetAccountPrompt {
 public:
  virtual ~CNetAccountPrompt() = default;
  // 1 when the user cancels, the server's error code when the registration
  // fails, 0 on success.
  virtual int32_t RegisterPrompt() = 0;
  // 1 when the user cancels, 0 after the login was stored.
  virtual int32_t LoginPrompt() = 0;
};
